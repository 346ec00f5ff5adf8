/*
 * Pins down the text helpers with tables of inputs and expected results, most of them edge cases.
 * RemoverAcentos is also compared, character by character, with a folding table kept here, first
 * over a whole range of characters and then over random texts. That table is the shared reference
 * of the three RemoverAcentos tests, so a change in folding has to be made in it as well.
 */
#include "session/text_utils.h"

#include <gtest/gtest.h>

#include <QHash>

#include <random>

using namespace talmo::session;

// Readable failures: gtest finds this through QString's namespace.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Builds a QString from a zero-terminated UTF-16 literal, so a zero character inside the literal
// would cut the text short.
QString u(const char16_t* text)
{
    return QString::fromUtf16(text);
}

TEST(RepetirCaractere, CopiesOrNothing)
{
    // Zero and negative counts are valid input and give an empty text.
    EXPECT_EQ(RepetirCaractere(u' ', -3), "");
    EXPECT_EQ(RepetirCaractere(u' ', 0), "");
    EXPECT_EQ(RepetirCaractere(u'.', 43), QString(43, u'.'));
    EXPECT_EQ(RepetirCaractere(u'*', 10), "**********");
}

TEST(TirarEspacos, RemovesBlanksOnly)
{
    // Only the plain space counts as a blank. Tabs, line ends and the no-break space U+00A0 stay,
    // and they also shelter the spaces further in: " \r\n x \n " loses just its first and last
    // character.
    const struct {
        QString text;
        QString right;
        QString left;
        QString both;
    } cases[] = {
        {"    x", "    x", "x", "x"},
        {"x   ", "x", "x   ", "x"},
        {"  a b  ", "  a b", "a b  ", "a b"},
        {"\tx\t", "\tx\t", "\tx\t", "\tx\t"},
        {" \r\n x \n ", " \r\n x \n", "\r\n x \n ", "\r\n x \n"},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {u(u"\u00A0x\u00A0"), u(u"\u00A0x\u00A0"), u(u"\u00A0x\u00A0"), u(u"\u00A0x\u00A0")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TirarEspacosDireita(c.text), c.right) << c.text.toStdString();
        EXPECT_EQ(TirarEspacosEsquerda(c.text), c.left) << c.text.toStdString();
        EXPECT_EQ(TirarEspacos(c.text), c.both) << c.text.toStdString();
    }
}

TEST(Alinhar, PadsByTheUntrimmedLength)
{
    // The padding is the width minus the full length, outer blanks included. " AB " has length 4,
    // so width 6 adds two blanks to the trimmed "AB", and the result is 4 long, not 6. "  123456
    // " has length 10 and gets no padding. Text longer than the width is not cut.
    const struct {
        QString text;
        int width;
        QString right;
        QString left;
    } cases[] = {
        {"123", 6, "   123", "123   "},
        {"1234567", 6, "1234567", "1234567"},
        {"123456", 6, "123456", "123456"},
        // Outer blanks count for the padding and are then removed.
        {" AB ", 6, "  AB", "AB  "},
        {"  123456  ", 6, "123456", "123456"},
        {"", 3, "   ", "   "},
        {"x", 0, "x", "x"},
        {"x", -5, "x", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AlinharDireita(c.text, c.width), c.right) << '"' << c.text.toStdString() << "\" " << c.width;
        EXPECT_EQ(AlinharEsquerda(c.text, c.width), c.left) << '"' << c.text.toStdString() << "\" " << c.width;
    }
}

// The folding table as the printers define it: each plain result with the
// characters it replaces.
const QHash<QChar, QChar>& foldTable()
{
    // Built on the first call and shared from then on.
    static const QHash<QChar, QChar> table = [] {
        const struct {
            char16_t plain;
            const char16_t* from;
        } groups[] = {
            {u' ', u"\"'\u00A3\u00A4\u00A9\u00AC\u00B1\u00B6\u00BC\u00BD\u00BE\u00BF\u00DE\u00F7\u00FE\u201D\u2020\u2021"},
            {u'a', u"\u00A6\u00AA\u00E0\u00E1\u00E2\u00E3\u00E4\u00E5\u00E6"},
            {u'A', u"\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u00C6"},
            {u'b', u"\u00DF"},
            {u'c', u"\u00A2\u00E7"},
            {u'C', u"\u00C7"},
            {u'D', u"\u00D0"},
            {u'e', u"\u00E8\u00E9\u00EA\u00EB"},
            {u'E', u"\u00C8\u00C9\u00CA\u00CB"},
            {u'f', u"\u0192"},
            {u'i', u"\u00EC\u00ED\u00EE\u00EF"},
            {u'I', u"\u00A1\u00CC\u00CD\u00CE\u00CF"},
            {u'n', u"\u00F1"},
            {u'N', u"\u00D1"},
            {u'o', u"\u00A7\u00B0\u00BA\u00F2\u00F3\u00F4\u00F5\u00F6\u00F8"},
            {u'O', u"\u00D2\u00D3\u00D4\u00D5\u00D6\u00D8"},
            {u'R', u"\u0152"},
            {u'S', u"\u0153\u0160"},
            {u'u', u"\u00B5\u00F9\u00FA\u00FB"},
            {u'U', u"\u00D9\u00DA\u00DB"},
            {u'y', u"\u00A5\u00FD\u00FF"},
            {u'Y', u"\u00DD\u0178"},
            {u'z', u"\u017E"},
            {u'Z', u"\u017D"},
            {u'2', u"\u00B2"},
            {u'3', u"\u00B3"},
        };
        QHash<QChar, QChar> t;
        // Turns each group into one entry per character. A character listed in two groups would
        // keep the later result and make the table smaller, which the size check in the Examples
        // test notices.
        for (const auto& g : groups) {
            for (const char16_t* c = g.from; *c; ++c)
                t.insert(QChar(*c), QChar(g.plain));
        }
        return t;
    }();
    return table;
}

TEST(RemoverAcentos, Examples)
{
    // Catches a character lost from the table or listed twice.
    ASSERT_EQ(foldTable().size(), 93);
    EXPECT_EQ(RemoverAcentos(u(u"S\u00E3o Jo\u00E3o")), "Sao Joao");
    // Each quote becomes a blank instead of vanishing, so the blank before the opening quote and
    // the folded quote make two.
    EXPECT_EQ(RemoverAcentos("diz \"oi\""), "diz  oi ");
    // U+00DC is in no group, though its neighbours U+00D9 to U+00DB fold to U.
    EXPECT_EQ(RemoverAcentos(u(u"\u00DC")), u(u"\u00DC"));
    EXPECT_EQ(RemoverAcentos(""), "");
    EXPECT_EQ(RemoverAcentos("a\r\nb"), "a\r\nb");
    // The dash U+2013 stays, while U+00BD turns into a blank, hence the two blanks at the end.
    EXPECT_EQ(RemoverAcentos(u(u"A\u00C7\u00C3O N\u00BA 5 \u2013 \u00BD")), u(u"ACAO No 5 \u2013  "));
    // Characters the printers' table leaves alone.
    const QString untouched = u(u"\u00DC\u00FC\u00F0\u00D7\u0161\u00AB\u00BB\u00B9\u201C\u2019\u20AC");
    EXPECT_EQ(RemoverAcentos(untouched), untouched);
}

TEST(RemoverAcentos, EveryTableCharacterFoldsAndNothingElseChanges)
{
    // The range reaches past U+2021, the highest character in the table, and stops below the
    // surrogates, so each value is a character by itself.
    for (char16_t c = 0; c < 0x3000; ++c) {
        const QString one(QChar{c});
        // A character that is not in the table is its own expected result.
        const QChar expected = foldTable().value(QChar(c), QChar(c));
        ASSERT_EQ(RemoverAcentos(one), QString(expected)) << "U+" << std::hex << unsigned(c);
    }
}

TEST(RemoverAcentos, RandomTextsKeepLengthAndFoldPerCharacter)
{
    QString alphabet;
    for (char16_t c = 0; c < 0x100; ++c)
        alphabet.append(QChar(c));
    // Adds the table's characters above U+00FF, and with them U+0161, U+201C, U+2013 and U+20AC,
    // which must stay as they are.
    alphabet += u(u"\u0152\u0153\u0160\u0161\u0178\u017D\u017E\u0192\u201C\u201D\u2020\u2021\u2013\u20AC");

    // The fixed seed repeats the same texts on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(2023);
    // Both bounds are inclusive, hence the size minus one.
    std::uniform_int_distribution<qsizetype> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 60);
    for (int i = 0; i < 3000; ++i) {
        QString text;
        for (int n = length(random); n > 0; --n)
            text.append(alphabet.at(pick(random)));
        const QString folded = RemoverAcentos(text);
        // Must hold before the loop, which reads the folded text at each position of the original.
        ASSERT_EQ(folded.size(), text.size());
        for (qsizetype k = 0; k < text.size(); ++k)
            ASSERT_EQ(folded.at(k), foldTable().value(text.at(k), text.at(k)))
                << "U+" << std::hex << unsigned(text.at(k).unicode());
    }
}

TEST(SubstituirTodos, ReplacesLeftToRightWithoutRescanning)
{
    // The search goes on behind each match: in "aaa" the first "aa" becomes "b" and a single "a"
    // is left. Inserted text is not searched again, so "abab" gives "baba" although that contains
    // a new "ab". An empty search text changes nothing, and upper case and accents make a
    // difference.
    const struct {
        QString text;
        QString searched;
        QString replacement;
        QString expected;
    } cases[] = {
        {"aaa", "aa", "b", "ba"},
        {"a\nb\nc\n", "\n", "", "abc"},
        {"abc", "", "x", "abc"},
        {"abc", "d", "x", "abc"},
        {"", "a", "x", ""},
        {"aXa", "a", "aa", "aaXaa"},
        {"abab", "ab", "ba", "baba"},
        {"Abc abc", "abc", "x", "Abc x"},
        {u(u"ação acao"), "acao", "x", u(u"ação x")},
        {"xyz", "xyz", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubstituirTodos(c.text, c.searched, c.replacement), c.expected) << c.text.toStdString();
}

TEST(UnirLinhas, FlattensToOneLine)
{
    // Each line end becomes one blank, with \r\n counting as one and \r\r as two, so an empty line
    // leaves two blanks. Blanks and tabs around a line go, and so do the blanks that line ends
    // would leave at the end. The case with an explicit length of 5 puts a zero character into the
    // text, and the expected result stops in front of it.
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {"  a  \r\nb", "a b"},
        {"a\r\n\r\nb", "a  b"},
        {"a\n\nb", "a  b"},
        {"a\r\rb", "a  b"},
        {"a\rb\nc\r\nd", "a b c d"},
        {"\t a \t", "a"},
        {"a\r\n", "a"},
        {"", ""},
        {"\r\n\r\n", ""},
        {QString::fromLatin1("a\0b\nc", 5), "a"},
        {"  linha um \r\n\tlinha dois\t\r\n", "linha um linha dois"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnirLinhas(c.text), c.expected) << c.text.toStdString();
}

} // namespace

/*
 * Trims, pads, folds, replaces and joins strings, returning a new string each time and sharing
 * only constants. Two kinds of trimming are kept apart: the TirarEspacos functions, and the
 * padding built on them, remove only the blank of code 32, while UnirLinhas goes through
 * trimControls, which also removes tabs and other control characters. Swapping one for the other
 * would change column contents.
 */
#include "session/text_utils.h"

#include <array>

namespace talmo::session {

namespace {

constexpr QChar kBlank = u' ';

bool isControlOrBlank(QChar c)
{
    return c.unicode() <= 32;
}

// Returns a view and copies nothing, so the text passed in must outlive the result. When all
// characters are removable, the first loop runs to the end and the view is empty.
QStringView trimControls(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isControlOrBlank(text.at(begin)))
        ++begin;
    while (end > begin && isControlOrBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// One 16-bit unit replaced by exactly one other, which lets RemoverAcentos work in place without
// shifting columns. The array size below must grow with each entry added, or the table does not
// compile.
struct Fold {
    char16_t from;
    char16_t to;
};

// The character printers' folding table, as the layouts have always used it
// (some choices are odd, e.g. U+0152 to "R"; they are kept on purpose).
constexpr std::array<Fold, 93> kFolds{{
    {0x0022, ' '}, {0x0027, ' '}, {0x00A3, ' '}, {0x00A4, ' '}, {0x00A9, ' '}, {0x00AC, ' '},
    {0x00B1, ' '}, {0x00B6, ' '}, {0x00BC, ' '}, {0x00BD, ' '}, {0x00BE, ' '}, {0x00BF, ' '},
    {0x00DE, ' '}, {0x00F7, ' '}, {0x00FE, ' '}, {0x201D, ' '}, {0x2020, ' '}, {0x2021, ' '},
    {0x00A6, 'a'}, {0x00AA, 'a'}, {0x00E0, 'a'}, {0x00E1, 'a'}, {0x00E2, 'a'}, {0x00E3, 'a'},
    {0x00E4, 'a'}, {0x00E5, 'a'}, {0x00E6, 'a'},
    {0x00C0, 'A'}, {0x00C1, 'A'}, {0x00C2, 'A'}, {0x00C3, 'A'}, {0x00C4, 'A'}, {0x00C5, 'A'},
    {0x00C6, 'A'},
    {0x00DF, 'b'},
    {0x00A2, 'c'}, {0x00E7, 'c'},
    {0x00C7, 'C'},
    {0x00D0, 'D'},
    {0x00E8, 'e'}, {0x00E9, 'e'}, {0x00EA, 'e'}, {0x00EB, 'e'},
    {0x00C8, 'E'}, {0x00C9, 'E'}, {0x00CA, 'E'}, {0x00CB, 'E'},
    {0x0192, 'f'},
    {0x00EC, 'i'}, {0x00ED, 'i'}, {0x00EE, 'i'}, {0x00EF, 'i'},
    {0x00A1, 'I'}, {0x00CC, 'I'}, {0x00CD, 'I'}, {0x00CE, 'I'}, {0x00CF, 'I'},
    {0x00F1, 'n'},
    {0x00D1, 'N'},
    {0x00A7, 'o'}, {0x00B0, 'o'}, {0x00BA, 'o'}, {0x00F2, 'o'}, {0x00F3, 'o'}, {0x00F4, 'o'},
    {0x00F5, 'o'}, {0x00F6, 'o'}, {0x00F8, 'o'},
    {0x00D2, 'O'}, {0x00D3, 'O'}, {0x00D4, 'O'}, {0x00D5, 'O'}, {0x00D6, 'O'}, {0x00D8, 'O'},
    {0x0152, 'R'},
    {0x0153, 'S'}, {0x0160, 'S'},
    {0x00B5, 'u'}, {0x00F9, 'u'}, {0x00FA, 'u'}, {0x00FB, 'u'},
    {0x00D9, 'U'}, {0x00DA, 'U'}, {0x00DB, 'U'},
    {0x00A5, 'y'}, {0x00FD, 'y'}, {0x00FF, 'y'},
    {0x00DD, 'Y'}, {0x0178, 'Y'},
    {0x017E, 'z'},
    {0x017D, 'Z'},
    {0x00B2, '2'},
    {0x00B3, '3'},
}};

// Searches from the front and takes the first match, so a second entry for the same character
// would have no effect. A character that is not listed comes back unchanged.
QChar fold(QChar c)
{
    for (const Fold& f : kFolds) {
        if (f.from == c.unicode())
            return QChar(f.to);
    }
    return c;
}

} // namespace

QString RepetirCaractere(QChar caractere, int quantidade)
{
    // The guard matters to the aligning functions, which pass a negative count when the text is
    // longer than the width.
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

// Stops at the first character that is not a blank: a tab at the end protects the blanks before
// it.
QString TirarEspacosDireita(const QString& texto)
{
    qsizetype end = texto.size();
    while (end > 0 && texto.at(end - 1) == kBlank)
        --end;
    return texto.left(end);
}

QString TirarEspacosEsquerda(const QString& texto)
{
    qsizetype begin = 0;
    while (begin < texto.size() && texto.at(begin) == kBlank)
        ++begin;
    return texto.mid(begin);
}

QString TirarEspacos(const QString& texto)
{
    return TirarEspacosEsquerda(TirarEspacosDireita(texto));
}

// With largura 6 and " ab ", four characters long, the padding is 2 blanks and the trimmed text 2
// characters, so the result is 4 wide, not 6.
QString AlinharDireita(const QString& texto, int largura)
{
    return RepetirCaractere(kBlank, largura - static_cast<int>(texto.size())) + TirarEspacos(texto);
}

// With largura 4 and "abcdef" the count is -2, so no blank is added and the text keeps its six
// characters.
QString AlinharEsquerda(const QString& texto, int largura)
{
    return TirarEspacos(texto) + RepetirCaractere(kBlank, largura - static_cast<int>(texto.size()));
}

QString RemoverAcentos(const QString& texto)
{
    QString result = texto;
    for (QChar& c : result)
        c = fold(c);
    return result;
}

QString SubstituirTodos(const QString& texto, const QString& procurado, const QString& substituto)
{
    // An empty string is found at every position and would never move the search forward, so the
    // loop below would not end.
    if (procurado.isEmpty())
        return texto;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = texto.indexOf(procurado, from, Qt::CaseSensitive); at >= 0;
         at = texto.indexOf(procurado, from, Qt::CaseSensitive)) {
        result.append(QStringView(texto).mid(from, at - from));
        result.append(substituto);
        // The search goes on in the source after the match, so inserted text is not searched
        // again: replacing "aa" by "a" in "aaa" gives "aa".
        from = at + procurado.size();
    }
    result.append(QStringView(texto).mid(from));
    return result;
}

QString UnirLinhas(const QString& texto)
{
    QStringView rest(texto);
    if (const qsizetype nul = rest.indexOf(QChar(0)); nul >= 0)
        rest = rest.left(nul);

    QString result;
    qsizetype start = 0;
    while (start < rest.size()) {
        qsizetype end = start;
        while (end < rest.size() && rest.at(end) != u'\r' && rest.at(end) != u'\n')
            ++end;
        // For "a", an empty line and "b", the pieces add up to "a", two blanks, "b" and one more
        // blank, which the last trim removes.
        result.append(trimControls(rest.mid(start, end - start)));
        result.append(kBlank);
        // Steps onto the LF of a CR LF pair so that the pair counts as one break. LF followed by
        // CR counts as two and yields an empty line between them.
        if (end < rest.size() && rest.at(end) == u'\r' && end + 1 < rest.size() && rest.at(end + 1) == u'\n')
            ++end;
        start = end + 1;
    }
    // toString makes the copy that is returned; the view itself points into result, which ends
    // with this function.
    return trimControls(result).toString();
}

} // namespace talmo::session

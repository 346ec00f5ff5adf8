// The fixed-column text utilities, on any texts and widths.
// Input: one signed byte (width and count), then texto, procurado and
// substituto in UTF-8, separated by 0xFF bytes.

#include "fuzz_input.h"

#include "session/text_utils.h"

#include <algorithm>

namespace talmo::fuzz {

namespace {

using namespace talmo::session;

// Only U+0020 counts as a blank here, so a tab or no-break space fails. An empty view passes,
// which lets the callers accept a result where nothing was removed or padded.
bool allBlanks(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u' '; });
}

// Drops the space as well as the controls, since U+0020 is 32 and only units above it are kept.
QString withoutControls(QStringView s)
{
    QString out;
    for (QChar c : s)
        if (c.unicode() > 32)
            out += c;
    return out;
}

// Gives the UTF-16 units in hex, so blanks and controls stay visible in a failure message: "A b"
// becomes "41 20 62".
QString codes(const QString& text)
{
    QStringList out;
    for (QChar c : text)
        out.append(QString::number(c.unicode(), 16));
    return out.join(u' ');
}

void checkTrims(const QString& texto)
{
    auto fail = [&](const char* what) { return QStringLiteral("[%1] %2").arg(codes(texto), QLatin1String(what)); };
    const QString right = TirarEspacosDireita(texto);
    // The three conditions together allow exactly one result: a prefix of the text, with only
    // blanks cut off, and no blank left at its end. For a text of blanks alone that is the empty
    // string.
    require(texto.startsWith(right) && allBlanks(QStringView(texto).mid(right.size())) && !right.endsWith(u' '),
            [&] { return fail("TirarEspacosDireita removes more or less than the final blanks"); });
    const QString left = TirarEspacosEsquerda(texto);
    require(texto.endsWith(left) && allBlanks(QStringView(texto).left(texto.size() - left.size())) &&
                !left.startsWith(u' '),
            [&] { return fail("TirarEspacosEsquerda removes more or less than the first blanks"); });
    // Trimming the second side must give the same text whichever side went first.
    const QString both = TirarEspacos(texto);
    require(both == TirarEspacosEsquerda(right) && both == TirarEspacosDireita(left),
            [&] { return fail("TirarEspacos is not both trims"); });
}

void checkAlignment(const QString& texto, int largura)
{
    auto fail = [&](const char* what) {
        return QStringLiteral("[%1], %2: %3").arg(codes(texto)).arg(largura).arg(QLatin1String(what));
    };
    // For " ab " and width 6, trimmed has 2 characters and the expected length is 6 - (4 - 2) = 4,
    // so two blanks of padding remain. A negative width, or one below the text's size, leaves just
    // the trimmed text.
    const QString trimmed = TirarEspacos(texto);
    // Padding counts the text before it is trimmed.
    const qsizetype length =
        std::max<qsizetype>(largura, texto.size()) - (texto.size() - trimmed.size());

    const QString right = AlinharDireita(texto, largura);
    require(right.size() == length && right.endsWith(trimmed) && allBlanks(QStringView(right).left(length - trimmed.size())),
            [&] { return fail("AlinharDireita pads wrongly"); });
    const QString left = AlinharEsquerda(texto, largura);
    require(left.size() == length && left.startsWith(trimmed) && allBlanks(QStringView(left).mid(trimmed.size())),
            [&] { return fail("AlinharEsquerda pads wrongly"); });

    // front() needs a non-empty string, so an empty text repeats a blank instead. A negative count
    // must give an empty result.
    const QChar c = texto.isEmpty() ? QChar(u' ') : texto.front();
    const QString repeated = RepetirCaractere(c, largura);
    require(repeated.size() == std::max(largura, 0) && repeated.count(c) == repeated.size(),
            [&] { return fail("RepetirCaractere gives the wrong count"); });
}

void checkFolding(const QString& texto)
{
    const QString folded = RemoverAcentos(texto);
    auto fail = [&](const char* what) {
        return QStringLiteral("[%1] -> [%2]: %3").arg(codes(texto), codes(folded), QLatin1String(what));
    };
    // Checked before the loop, which reads both strings by the same index.
    require(folded.size() == texto.size(), [&] { return fail("RemoverAcentos changes the length"); });
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar from = texto[i];
        const QChar to = folded[i];
        if (from == to)
            continue;
        // Only the quotes among ASCII fold, and everything folds to one plain character.
        const bool foldable = from.unicode() >= 0x80 || from == u'"' || from == u'\'';
        // Unchanged characters were skipped above, so a non-ASCII one that stays as it is passes.
        // A changed one must land in 0x20 to 0x7e.
        require(foldable && to.unicode() >= 0x20 && to.unicode() < 0x7f,
                [&] { return fail("RemoverAcentos folds a character it must keep, or to a non-plain one"); });
    }
    // Folding twice must equal folding once, so no replacement may itself be foldable.
    require(RemoverAcentos(folded) == folded, [&] { return fail("RemoverAcentos leaves something to fold"); });
}

void checkReplace(const QString& texto, const QString& procurado, const QString& substituto)
{
    const QString result = SubstituirTodos(texto, procurado, substituto);
    // QString::replace inserts the substitute around every character when the search text is
    // empty, so that case expects the text unchanged. The copy is needed because replace works in
    // place.
    const QString expected =
        procurado.isEmpty() ? texto : QString(texto).replace(procurado, substituto, Qt::CaseSensitive);
    require(result == expected, [&] {
        return QStringLiteral("SubstituirTodos([%1], [%2], [%3]) gives [%4]")
            .arg(codes(texto), codes(procurado), codes(substituto), codes(result));
    });
}

void checkJoin(const QString& texto)
{
    const QString joined = UnirLinhas(texto);
    auto fail = [&](const char* what) {
        return QStringLiteral("[%1] -> [%2]: %3").arg(codes(texto), codes(joined), QLatin1String(what));
    };
    require(!joined.contains(u'\r') && !joined.contains(u'\n') && !joined.contains(QChar(0)),
            [&] { return fail("UnirLinhas leaves a line break or NUL"); });
    require(joined.isEmpty() || (joined.front().unicode() > 32 && joined.back().unicode() > 32),
            [&] { return fail("UnirLinhas leaves outer blanks"); });
    // Only line breaks, blanks and controls go; all else stays in order, up to a NUL.
    const QStringView beforeNul = QStringView(texto).left(texto.indexOf(QChar(0)) < 0 ? texto.size() : texto.indexOf(QChar(0)));
    // Both sides lose their blanks before comparing, so "a\r\nb" may become "ab" or "a b". Of
    // "ab", NUL, "cd" only "ab" may remain.
    require(withoutControls(joined) == withoutControls(beforeNul), [&] { return fail("UnirLinhas loses or adds text"); });
}

} // namespace

void textUtilsTarget(std::span<const std::uint8_t> input)
{
    FuzzInput in(input);
    // One signed byte keeps the width within -128 to 127, negatives included, and bounds the
    // strings built from it.
    const int largura = in.take<std::int8_t>();
    const QStringList fields = in.fields();
    // value() gives an empty string for an absent field, so short inputs still run every check.
    const QString texto = fields.value(0);
    checkTrims(texto);
    checkAlignment(texto, largura);
    checkFolding(texto);
    checkJoin(texto);
    checkReplace(texto, fields.value(1), fields.value(2));
}

} // namespace talmo::fuzz

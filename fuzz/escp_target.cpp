// Character pages placed through the printer component, encoded to ESC/P.
// Input: a byte of page flags (bit 0 eight lines per inch, bits 1-3 the
// default pitch), the line count (16 bits) and column count (32 bits) of the
// page, then operations: a byte choosing print, print with font or new page;
// for a print, line and column (16 bits each), the font value, a text length
// byte and that many bytes of UTF-8.

#include "fuzz_input.h"

#include "platform/textprint/escp.h"
#include "platform/textprint/rdprint.h"

#include <QStringDecoder>

#include <cstdlib>

namespace talmo::fuzz {

namespace {

using namespace talmo::textprint;

// Drives the printer component with calls decoded from raw input, encodes the resulting pages and
// reads the byte stream back to compare the two. escpTarget builds the pages, parse turns the
// stream into one ParsedPage per form feed, and checkCut and checkCharacters then judge text by
// text. The comparison relies on order: the nth text of a parsed page must belong to the nth
// sorted placement that has something to print. The first mismatch throws PropertyViolation
// through require and ends the run.
constexpr char ESC = 0x1b;

// Starts 16 bytes before `at`, or at the first byte, so a failure message also shows the commands
// leading up to the fault.
QString hex(const QByteArray& bytes, qsizetype at)
{
    return QStringLiteral("byte %1 of [%2]").arg(at).arg(QString::fromLatin1(bytes.mid(std::max<qsizetype>(0, at - 16), 48).toHex(' ')));
}

// What the stream says for one page.
struct ParsedPage {
    int lines = 0;
    // Parallel to texts: each ESC $ adds one entry to both.
    std::vector<int> positions;  // 1/60 inch
    std::vector<QByteArray> texts;
};

// Reads the stream by the commands the encoder may send and nothing else.
std::vector<ParsedPage> parse(const QByteArray& out)
{
    // The back entry is the page being read. Each form feed opens another, so a complete stream
    // leaves one empty page, dropped at the end.
    std::vector<ParsedPage> pages(1);
    qsizetype i = 0;
    const qsizetype n = out.size();
    auto byteAt = [&](qsizetype at) -> unsigned char {
        require(at < n, [&] { return QStringLiteral("stream ends inside a command: %1").arg(hex(out, at)); });
        // Unsigned, so bytes from 0x80 up compare as 128 to 255 and not as negative values.
        return static_cast<unsigned char>(out[at]);
    };
    auto bad = [&](const char* what) { return QStringLiteral("%1 at %2").arg(QLatin1String(what), hex(out, i)); };

    require(out.startsWith("\x1b@"), [&] { return bad("no reset first"); });
    bool placed = false;       // a position and font were sent on this line
    bool textAllowed = false;  // right after a placement's font
    // -1 while nothing is placed on the current line; the form feed check relies on this too.
    int lastPosition = -1;
    while (i < n) {
        const unsigned char c = byteAt(i);
        if (c == ESC) {
            // Any command closes the open text; only a complete placement below opens it again.
            textAllowed = false;
            const unsigned char command = byteAt(i + 1);
            switch (command) {
            case '@': i += 2; break;
            case '(':
                require(byteAt(i + 2) == 't' && byteAt(i + 3) == 3 && byteAt(i + 4) == 0, [&] { return bad("bad ESC ( t"); });
                // ESC ( t, two length bytes saying 3, then three data bytes: 3 + 2 + 3 = 8.
                i += 8;
                break;
            case 't': byteAt(i + 2); i += 3; break;
            case '0':
            case '2': i += 2; break;
            case 'C':
                // A zero here means the length follows in inches in a fourth byte; otherwise this
                // byte is itself the length, in lines.
                if (byteAt(i + 2) == 0) {
                    require(byteAt(i + 3) > 0, [&] { return bad("page length of no inches"); });
                    i += 4;
                } else {
                    i += 3;
                }
                break;
            case '$': {
                // Low byte first: 0x2c 0x01 is 44 + 256 = 300, or 5 inches.
                const int position = byteAt(i + 2) + 256 * byteAt(i + 3);
                require(position >= lastPosition, [&] { return bad("a text positioned left of the one before it"); });
                lastPosition = position;
                placed = false;
                i += 4;
                // Six bytes setting pitch, condensed state and width must follow every position,
                // so no text depends on the font of the one before it.
                require(byteAt(i) == ESC && (byteAt(i + 1) == 'P' || byteAt(i + 1) == 'M') &&
                            (byteAt(i + 2) == 0x0f || byteAt(i + 2) == 0x12) && byteAt(i + 3) == ESC &&
                            byteAt(i + 4) == 'W' && byteAt(i + 5) <= 1,
                        [&] { return bad("position without a pitch and width"); });
                i += 6;
                placed = true;
                textAllowed = true;
                pages.back().positions.push_back(position);
                // Added before any text arrives, so a position sent without text still counts and
                // upsets the number of texts compared in escpTarget.
                pages.back().texts.emplace_back();
                break;
            }
            default: require(false, [&] { return bad("unknown command"); });
            }
            continue;
        }
        if (c == '\r') {
            require(byteAt(i + 1) == '\n', [&] { return bad("CR without LF"); });
            ++pages.back().lines;
            placed = textAllowed = false;
            lastPosition = -1;
            i += 2;
            continue;
        }
        if (c == 0x0c) {
            // CR LF sets lastPosition back to -1, so a page's last line must be ended, and thereby
            // counted, before the page is.
            require(lastPosition < 0, [&] { return bad("form feed inside a line"); });
            pages.emplace_back();
            ++i;
            continue;
        }
        require(c >= 0x20 && c != 0x7f, [&] { return bad("control byte in text"); });
        require(placed && textAllowed, [&] { return bad("text without a position"); });
        pages.back().texts.back() += static_cast<char>(c);
        ++i;
    }
    require(pages.back().lines == 0 && pages.back().texts.empty(), [&] { return bad("text after the last form feed"); });
    pages.pop_back();
    return pages;
}

// Checks the cut at the right edge without trusting printableText: it counts the source characters
// that are not control characters and works out where each would start. A character may run over
// the edge but not start on or past it. With start 0, width 12 and page 960, 80 characters are
// right: the last starts at 948 and the next would start at 960. Only 79 would fail as cut short,
// unless the source had no more.
void checkCut(const Placement& p, const PageSetup& setup, const QString& printable)
{
    qsizetype printableSource = 0;
    for (char32_t c : p.texto.toUcs4())
        if (c >= 0x20 && !(c >= 0x7f && c <= 0x9f))
            ++printableSource;
    const auto count = printable.toUcs4().size();
    const qint64 start = columnStartUnits(p.coluna, setup.defaultPitch);
    const qint64 width = charWidthUnits(p.fonte, setup.defaultPitch);
    const qint64 page = pageWidthUnits(setup);
    // Every character printed starts inside the page, and the first one cut would not.
    require(count == 0 || start + (count - 1) * width < page,
            [&] { return QStringLiteral("text at column %1 runs past the page").arg(p.coluna); });
    require(count == printableSource || start + count * width >= page,
            [&] { return QStringLiteral("text at column %1 cut short of the edge").arg(p.coluna); });
}

// Needs one byte per code point, so that index i means the same character on both sides. Without a
// converter for the code page only this count is checked.
void checkCharacters(const QString& text, const QByteArray& bytes)
{
    const QList<uint> chars = text.toUcs4();
    require(chars.size() == bytes.size(),
            [&] { return QStringLiteral("%1 characters sent as %2 bytes").arg(chars.size()).arg(bytes.size()); });
    // Code page 850 as the system's converter has it, where Qt offers one.
    static QStringDecoder decoder("IBM850");
    if (!decoder.isValid())
        return;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Accepted in place of any character, so a substituted character passes.
        if (bytes[i] == '?')
            continue;
        const QString decoded = decoder.decode(bytes.mid(i, 1));
        require(decoded.toUcs4() == QList<uint>{chars[i]}, [&] {
            return QStringLiteral("U+%1 sent as byte %2, which is U+%3 in code page 850")
                .arg(chars[i], 4, 16, QLatin1Char('0'))
                .arg(static_cast<unsigned char>(bytes[i]), 2, 16, QLatin1Char('0'))
                .arg(decoded.isEmpty() ? 0u : decoded.toUcs4().front(), 4, 16, QLatin1Char('0'));
        });
    }
}

} // namespace

// Fails on any difference between the component's pages and the parsed stream. The numbers are
// read into variables one statement at a time because the order of reads is the input format, and
// the evaluation order of call arguments is not fixed.
void escpTarget(std::span<const std::uint8_t> input)
{
    FuzzInput in(input);
    const auto flags = in.take<std::uint8_t>();
    RDprint printer;
    try {
        printer.setTamanhoQteLPP((flags & 1) ? Oito : Seis);
        // Three bits give 0 to 7, and the remainder keeps the cast within 0 to 4: flags 0x0d gives
        // 6, then pitch 1.
        printer.setFonteTamanhoPadrao(static_cast<Pitch>((flags >> 1 & 7) % 5));
        printer.setTamanhoQteLinhas(in.take<std::int16_t>());
        printer.setTamanhoQteColunas(in.take<std::int32_t>());
    } catch (const PrintError&) {
        // Only the page setup may be refused; an exception from the calls below leaves the target
        // and counts as a failure.
        return; // a page the component refuses
    }
    printer.Abrir();
    while (!in.empty()) {
        // Each pass takes at least this byte, so the loop ends. An operation cut off by the end of
        // the input runs with zeros and a shorter text.
        const auto op = in.take<std::uint8_t>() % 3;
        if (op == 2) {
            printer.NovaPagina();
            continue;
        }
        const int linha = in.take<std::int16_t>();
        const int coluna = in.take<std::int16_t>();
        // Read for a plain print too, which keeps both kinds of print the same length in the
        // input.
        const int fonte = in.take<std::uint8_t>();
        const QString texto = in.text(in.take<std::uint8_t>());
        if (op == 0)
            printer.Imp(linha, coluna, texto);
        else
            printer.ImpF(linha, coluna, texto, fonte);
    }

    const std::vector<Page>& pages = printer.pages();
    const PageSetup& setup = printer.pageSetup();
    const QByteArray out = escpBytes(pages, setup);
    const std::vector<ParsedPage> parsed = parse(out);
    // Must hold before the loop uses one index for both lists.
    require(parsed.size() == pages.size(),
            [&] { return QStringLiteral("%1 pages sent as %2").arg(pages.size()).arg(parsed.size()); });
    for (std::size_t p = 0; p < pages.size(); ++p) {
        require(parsed[p].lines == pages[p].lastLine(), [&] {
            return QStringLiteral("page %1: %2 lines sent for %3").arg(p + 1).arg(parsed[p].lines).arg(pages[p].lastLine());
        });
        std::vector<const Placement*> expected;
        std::vector<QString> printed;
        for (const Placement* placement : sortedPlacements(pages[p])) {
            const QString printable = printableText(*placement, setup);
            checkCut(*placement, setup, printable);
            // A placement with nothing left to print must send no position either, so it is not
            // expected in the stream.
            if (!printable.isEmpty()) {
                expected.push_back(placement);
                printed.push_back(printable);
            }
        }
        require(parsed[p].texts.size() == expected.size(), [&] {
            return QStringLiteral("page %1: %2 texts sent for %3").arg(p + 1).arg(parsed[p].texts.size()).arg(expected.size());
        });
        for (std::size_t t = 0; t < expected.size(); ++t) {
            const int start = columnStartUnits(expected[t]->coluna, setup.defaultPitch);
            // Columns are in 1/120 inch and the stream in 1/60, so an odd start may round either
            // way: 15 accepts 7 or 8, while 16 accepts only 8.
            require(std::abs(2 * parsed[p].positions[t] - start) <= 1, [&] {
                return QStringLiteral("column %1 sent at %2/60 inch").arg(expected[t]->coluna).arg(parsed[p].positions[t]);
            });
            checkCharacters(printed[t], parsed[p].texts[t]);
        }
    }
}

} // namespace talmo::fuzz

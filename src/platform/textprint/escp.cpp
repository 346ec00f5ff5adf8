/*
 * Turns laid-out pages into one ESC/P byte stream for a dot-matrix printer. A preamble resets the
 * printer and sets code page, line spacing and form length; then each page is walked line by line,
 * its placements positioned, styled and encoded in code page 850. The helpers append to a shared
 * buffer, so the order of calls is the order the printer obeys.
 */
#include "platform/textprint/escp.h"

#include <algorithm>
#include <array>

namespace talmo::textprint {

namespace {

// Code page 850, bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kCp850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0, // F8
};

// Below 0x80 the code point is the byte; otherwise the table index plus 0x80 is, so U+00E9 at
// index 2 gives 0x82. A character the table lacks prints as '?'.
char cp850Byte(char32_t c)
{
    if (c < 0x80)
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kCp850High.size(); ++i) {
        if (kCp850High[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

constexpr char ESC = 0x1b;

// Writes base pitch, condensed and double width every time, even when off, so nothing carries over
// from the previous placement. 17 cpi is condensed 10, 20 cpi condensed 12, and 5 cpi double-width
// 10.
void appendPitch(QByteArray& out, const Font& font, Pitch defaultPitch)
{
    const Pitch pitch = font.pitch.value_or(defaultPitch);
    const bool twelveBase = pitch == S12cpp || pitch == S20cpp;
    const bool condensed = pitch == S17cpp || pitch == S20cpp;
    out += ESC;
    out += twelveBase ? 'M' : 'P';
    out += condensed ? '\x0f' : '\x12';
    out += ESC;
    out += 'W';
    out += (font.expanded || pitch == S05cpp) ? '\x01' : '\x00';
}

// ESC $ counts in 1/60 inch from the left margin, low byte first. Halves round up: 5 units become
// 3, and 720 become 360, sent as 104 and 1.
void appendPosition(QByteArray& out, int units120)
{
    const int sixtieths = (units120 + 1) / 2;
    out += ESC;
    out += '$';
    out += static_cast<char>(sixtieths % 256);
    out += static_cast<char>(sixtieths / 256);
}

} // namespace

QByteArray toCp850(const QString& text)
{
    QByteArray out;
    // Going through UCS-4 makes a surrogate pair one '?' instead of two, keeping the column count.
    for (char32_t c : text.toUcs4())
        out += cp850Byte(c);
    return out;
}

QByteArray escpBytes(const std::vector<Page>& pages, const PageSetup& setup)
{
    QByteArray out;
    out += ESC;
    out += '@';
    // The explicit length is needed because the command contains NUL bytes.
    out += QByteArray("\x1b(t\x03\x00\x01\x03\x00", 8);
    out += QByteArray("\x1bt\x01", 3);
    out += ESC;
    // Must precede ESC C, which measures a length in lines at the current spacing.
    out += setup.lpp == Oito ? '0' : '2';
    out += ESC;
    out += 'C';
    if (setup.linhas <= 127) {
        out += static_cast<char>(std::max(1, setup.linhas));
    } else {
        // ESC C takes at most 127 lines, so longer forms are given in whole inches, rounded up:
        // 132 lines at 6 per inch give 22.
        const qint64 perInch = setup.lpp == Oito ? 8 : 6;
        out += '\x00';
        out += static_cast<char>(std::min<qint64>(255, (qint64(setup.linhas) + perInch - 1) / perInch));
    }

    for (const Page& page : pages) {
        const auto sorted = sortedPlacements(page);
        auto next = sorted.begin();
        const int last = page.lastLine();
        for (int line = 1; line <= last; ++line) {
            // Relies on placements sorted by line, starting at 1 or later; one that never matched
            // would hold back all after it.
            for (; next != sorted.end() && (*next)->linha == line; ++next) {
                const Placement& p = **next;
                const QString text = printableText(p, setup);
                if (text.isEmpty())
                    continue;
                appendPosition(out, columnStartUnits(p.coluna, setup.defaultPitch));
                appendPitch(out, p.fonte, setup.defaultPitch);
                out += toCp850(text);
            }
            out += "\r\n";
        }
        out += '\x0c';
    }
    return out;
}

} // namespace talmo::textprint

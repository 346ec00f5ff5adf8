/*
 * Decodes font values and works out, in whole units of 1/120 inch, where text falls on a page and
 * how much of it prints. Columns and the page edge are measured in cells of the default pitch,
 * while characters advance by the width of their own font. printableText brings the two together
 * to cut a text at the edge, and printedWidthUnits builds on it to find the width a page needs.
 */
#include "platform/textprint/page_model.h"

#include <algorithm>

namespace talmo::textprint {

PrintError::PrintError(const QString& message) : std::runtime_error(message.toStdString()) {}

Font Font::fromValue(int fonte)
{
    const bool expanded = (fonte & 8) != 0;
    std::optional<Pitch> pitch;
    switch (fonte & (32 | 64 | 128)) {
    case 32: pitch = S12cpp; break;
    case 64: pitch = S17cpp; break;
    case 128: pitch = S20cpp; break;
    case 0:
        if (expanded)
            pitch = S10cpp;
        break;
    default: // contradictory pitch flags
        // A value of 96 sets both 32 and 64 and ends here; the expanded flag is dropped as well,
        // so 104 gives the same plain default font.
        return Font{};
    }
    return Font{pitch, expanded};
}

int Page::lastLine() const
{
    int last = 0;
    for (const Placement& p : placements)
        last = std::max(last, p.linha);
    return last;
}

namespace {

int pitchWidthUnits(Pitch pitch)
{
    // Each width is 120 divided by the pitch; condensed type at 120/7 cpi gives exactly 7.
    switch (pitch) {
    case S05cpp: return 24;
    case S10cpp: return 12;
    case S12cpp: return 10;
    case S17cpp: return 7;
    case S20cpp: return 6;
    }
    return 12;
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

} // namespace

int charWidthUnits(const Font& font, Pitch defaultPitch)
{
    const Pitch pitch = font.pitch.value_or(defaultPitch);
    // 5 cpi is already the expanded width of 10 cpi; a printer cannot widen it further.
    if (font.expanded && pitch != S05cpp)
        return 2 * pitchWidthUnits(pitch);
    return pitchWidthUnits(pitch);
}

int columnStartUnits(int coluna, Pitch defaultPitch)
{
    // Columns count from 1: at 10 cpi column 11 starts at 10 * 12 = 120 units, one inch from the
    // left.
    return (coluna - 1) * pitchWidthUnits(defaultPitch);
}

int pageWidthUnits(const PageSetup& setup)
{
    return setup.colunas * pitchWidthUnits(setup.defaultPitch);
}

int lineHeightUnits(Lpp lpp)
{
    return lpp == Oito ? kUnitsPerInch / 8 : kUnitsPerInch / 6;
}

int pageLines(const Page& page, const PageSetup& setup)
{
    return std::max(setup.linhas, page.lastLine());
}

QString printableText(const Placement& placement, const PageSetup& setup)
{
    // A character goes on paper when its cell starts inside the page: the last
    // one may reach past the edge, as on the printer's carriage.
    const int room = pageWidthUnits(setup) - columnStartUnits(placement.coluna, setup.defaultPitch);
    const int width = charWidthUnits(placement.fonte, setup.defaultPitch);
    // Rounds up so that a cell cut by the edge still counts. On 80 columns at 10 cpi, column 80
    // leaves 12 units; an expanded character needs 24, and (12 + 23) / 24 gives 1. The lower bound
    // of 0 matters because the loop stops on equality, which a negative limit would never meet.
    const int fits = std::max(0, (room + width - 1) / width);
    QString out;
    int count = 0;
    for (char32_t c : placement.texto.toUcs4()) {
        if (isControl(c))
            continue;
        if (count == fits)
            break;
        out += QString::fromUcs4(&c, 1);
        ++count;
    }
    return out;
}

int printedWidthUnits(const Page& page, const PageSetup& setup)
{
    int width = pageWidthUnits(setup);
    for (const Placement& p : page.placements) {
        // Counts code points, as printableText does; the length of a QString counts a character
        // outside the basic plane twice.
        const auto length = static_cast<int>(printableText(p, setup).toUcs4().size());
        width = std::max(width, columnStartUnits(p.coluna, setup.defaultPitch) +
                                    length * charWidthUnits(p.fonte, setup.defaultPitch));
    }
    return width;
}

std::vector<const Placement*> sortedPlacements(const Page& page)
{
    std::vector<const Placement*> sorted;
    sorted.reserve(page.placements.size());
    for (const Placement& p : page.placements)
        sorted.push_back(&p);
    // The sort must be stable: texts at the same line and column keep the order they were placed
    // in. The pointers refer into the page and hold only while its placements are not changed.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Placement* a, const Placement* b) {
        return a->linha != b->linha ? a->linha < b->linha : a->coluna < b->coluna;
    });
    return sorted;
}

} // namespace talmo::textprint

/*
 * Turns recorded pages into plain text, one line per placement, in the order sortedPlacements
 * gives. Each line joins the position, the font tag and the text with its control characters made
 * visible, so the result depends on the page model alone and not on the page setup.
 */
#include "platform/textprint/page_dump.h"

namespace talmo::textprint {

namespace {

QString pitchTag(Pitch pitch)
{
    switch (pitch) {
    case S05cpp: return QStringLiteral("5cpi");
    case S10cpp: return QStringLiteral("10cpi");
    case S12cpp: return QStringLiteral("12cpi");
    case S17cpp: return QStringLiteral("17cpi");
    case S20cpp: return QStringLiteral("20cpi");
    }
    return {};
}

QString visible(const QString& text)
{
    QString out;
    for (char32_t c : text.toUcs4()) {
        // Unicode keeps the control pictures at U+2400 plus the control code, so a line feed
        // (0x0A) becomes U+240A. Delete lies outside that run and needs its own case.
        if (c < 0x20)
            c += 0x2400;
        else if (c == 0x7f)
            c = 0x2421;
        out += QString::fromUcs4(&c, 1);
    }
    return out;
}

} // namespace

QString fontTag(const Font& font)
{
    if (!font.pitch)
        return font.expanded ? QStringLiteral("expdefault") : QStringLiteral("default");
    if (font.expanded)
        return *font.pitch == S10cpp ? QStringLiteral("expanded") : QStringLiteral("exp") + pitchTag(*font.pitch);
    return pitchTag(*font.pitch);
}

QString pageDump(const std::vector<Page>& pages)
{
    QString out;
    int number = 0;
    for (const Page& page : pages) {
        out += QStringLiteral("=== page %1 ===\n").arg(++number);
        for (const Placement* p : sortedPlacements(page)) {
            // The tag is padded to eight characters but not cut, so a longer one such as
            // "expdefault" moves the bar to the right.
            out += QString::asprintf("L%03d C%03d %-8s|", p->linha, p->coluna, qPrintable(fontTag(p->fonte)));
            out += visible(p->texto);
            out += QStringLiteral("|\n");
        }
    }
    return out;
}

} // namespace talmo::textprint

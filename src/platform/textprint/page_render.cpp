/*
 * Paints the page model with QPainter, either into a PDF or on a system printer. renderPage does
 * the drawing for both and takes the resolution, which turns the 1/120 inch geometry into device
 * pixels. Both outputs set the first page's layout before painting begins and ask for a new page
 * before each page but the first. They differ in size: the PDF gives each page its own, while the
 * printer keeps the first layout and shrinks what does not fit.
 */
#include "platform/textprint/page_render.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace talmo::textprint {

namespace {

QFont pageFont(double pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("Courier New"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Qt accepts only pixel sizes above zero, so a very small zoom is held at 1.
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    return font;
}

QPageLayout pageLayout(const Page& page, const PageSetup& setup)
{
    return QPageLayout(QPageSize(pageSizeInches(page, setup), QPageSize::Inch), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

} // namespace

QSizeF pageSizeInches(const Page& page, const PageSetup& setup)
{
    // With 80 columns at 10 cpi and 66 lines at six per inch, this is 960 / 120 = 8 by 66 * 20 /
    // 120 = 11 inches.
    return QSizeF(double(printedWidthUnits(page, setup)) / kUnitsPerInch,
                  double(pageLines(page, setup)) * lineHeightUnits(setup.lpp) / kUnitsPerInch);
}

void renderPage(QPainter& painter, const Page& page, const PageSetup& setup, double dotsPerInch)
{
    const double scale = dotsPerInch / kUnitsPerInch;
    const double lineHeight = lineHeightUnits(setup.lpp) * scale;
    painter.save();
    painter.setPen(Qt::black);
    // The font takes four fifths of the line: at 1200 dpi and six lines per inch a line is 200
    // pixels and the font 160.
    painter.setFont(pageFont(lineHeight * 0.8));
    const QFontMetricsF metrics = painter.fontMetrics();
    const double advance = metrics.horizontalAdvance(QLatin1Char('0'));
    // drawText places text by its baseline, so the font's height is centred in the line and the
    // ascent added.
    const double baselineOffset = (lineHeight - metrics.height()) / 2 + metrics.ascent();

    for (const Placement& p : page.placements) {
        const QString text = printableText(p, setup);
        if (text.isEmpty())
            continue;
        const double cell = charWidthUnits(p.fonte, setup.defaultPitch) * scale;
        painter.save();
        painter.translate(columnStartUnits(p.coluna, setup.defaultPitch) * scale,
                          (p.linha - 1) * lineHeight + baselineOffset);
        // Stretches sideways only, and after the translation, so the column itself does not move.
        // A 10 cpi cell at 1200 dpi is 120 pixels; if the font advances by 96, the factor is 1.25.
        painter.scale(cell / advance, 1.0);
        painter.drawText(QPointF(0, 0), text);
        painter.restore();
    }
    painter.restore();
}

void writePdf(QIODevice& device, const std::vector<Page>& pages, const PageSetup& setup)
{
    QPdfWriter writer(&device);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("talmo-reports"));
    if (pages.empty())
        return;
    writer.setPageLayout(pageLayout(pages.front(), setup));
    QPainter painter;
    if (!painter.begin(&writer))
        throw PrintError(QStringLiteral("Não foi possível gerar o PDF."));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // The layout has to be set before newPage, because it applies to the page that call
            // starts.
            writer.setPageLayout(pageLayout(pages[i], setup));
            writer.newPage();
        }
        renderPage(painter, pages[i], setup, writer.resolution());
    }
    if (!painter.end())
        throw PrintError(QStringLiteral("Não foi possível gerar o PDF."));
}

void printPages(QPrinter& printer, const std::vector<Page>& pages, const PageSetup& setup)
{
    if (pages.empty())
        return;
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(pages.front(), setup));
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(QStringLiteral("Não foi possível iniciar a impressão em %1.").arg(printer.printerName()));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage())
            throw PrintError(QStringLiteral("A impressora %1 recusou uma nova página.").arg(printer.printerName()));
        const QSizeF inches = pageSizeInches(pages[i], setup);
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        const double dpi = printer.resolution();
        // One factor serves both directions, so the proportions stay. A page 13.6 inches wide on
        // paper 8 inches wide is drawn at about 0.59; the 1.0 in the list keeps smaller pages from
        // being enlarged.
        const double fit = std::min({1.0, paper.width() / (inches.width() * dpi),
                                     paper.height() / (inches.height() * dpi)});
        // Restored after each page, or the factors of successive pages would multiply.
        painter.save();
        painter.scale(fit, fit);
        renderPage(painter, pages[i], setup, dpi);
        painter.restore();
    }
    painter.end();
}

} // namespace talmo::textprint

#pragma once

#include "platform/textprint/page_model.h"

#include <QSizeF>

class QIODevice;
class QPainter;
class QPrinter;

namespace talmo::textprint {

/// Size of a page in inches: the grid at the default pitch and line spacing,
/// grown to hold text placed below the last line or reaching past the edge.
QSizeF pageSizeInches(const Page& page, const PageSetup& setup);

/// Paints one page with its top left corner at the painter's origin, at the
/// given resolution. Each text is drawn in a monospaced font stretched to the
/// true width of its pitch, so columns land where the printer puts them.
void renderPage(QPainter& painter, const Page& page, const PageSetup& setup, double dotsPerInch);

/// Writes the pages as a PDF, one PDF page per page of the job.
void writePdf(QIODevice& device, const std::vector<Page>& pages, const PageSetup& setup);

/// Paints the pages on a system printer, shrunk to the paper when larger.
void printPages(QPrinter& printer, const std::vector<Page>& pages, const PageSetup& setup);

} // namespace talmo::textprint

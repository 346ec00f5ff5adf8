#pragma once

#include "platform/textprint/page_model.h"

namespace talmo::textprint {

/// Plain-text listing of the page model, for comparing print runs.
///
/// Every page starts with "=== page N ===" (N from 1), then one line per
/// placement in line, column and placement order:
///     L%03d C%03d %-8s|text|
/// The tag is the font: default, expanded (10 cpi doubled), 12cpi, 17cpi, 20cpi,
/// and for a pitch flag with the expanded flag exp12cpi, exp17cpi, exp20cpi.
/// The text is the whole text as placed (not clipped at the page edge); only
/// control characters are shown as their Unicode control pictures (CR as U+240D)
/// so that every placement stays on one line.
QString pageDump(const std::vector<Page>& pages);

/// The tag of a font in the page dump.
QString fontTag(const Font& font);

} // namespace talmo::textprint

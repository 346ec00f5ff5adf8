#pragma once

#include "platform/report/document.h"

#include <QFont>
#include <optional>
#include <vector>

class QPainter;

namespace talmo::report {

/// Draws finished pages; knows nothing of bands or data.
class PagePainter {
public:
    explicit PagePainter(const Document& document);

    /// Draws page `index` (0-based) with the page's top left at the painter's
    /// origin, `dotsPerMm` device pixels to the millimetre.
    void paint(QPainter& painter, int index, double dotsPerMm) const;

private:
    const Document& m_document;
    mutable std::vector<std::optional<QFont>> m_fonts;
};

} // namespace talmo::report

#pragma once

#include "platform/report/document.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <vector>

namespace talmo::report {

/// Dots per inch of the unit fonts are sized and measured in; every device
/// draws in it, scaled to its own resolution, so measuring and drawing agree.
inline constexpr double kDotsPerInch = 1200;
inline constexpr double kDotsPerMm = kDotsPerInch / kMmPerInch;

/// The font of a text style, sized in dots.
QFont fontOf(const TextStyle& style);

/// Measures texts of a document's styles, in millimetres.
class TextMetrics {
public:
    explicit TextMetrics(const Document& document) : m_document(document) {}

    double lineHeightMm(quint16 style);
    /// The width a text takes on one line.
    double widthMm(const QString& text, quint16 style);
    /// Breaks a text into the lines it takes in `widthMm`: at line breaks
    /// (empty lines kept), then between words, and inside a word too long for
    /// a line. An empty text has no line.
    QStringList wrap(const QString& text, double widthMm, quint16 style);

private:
    const QFontMetricsF& metrics(quint16 style);
    const Document& m_document;
    std::vector<std::unique_ptr<QFontMetricsF>> m_metrics;
};

} // namespace talmo::report

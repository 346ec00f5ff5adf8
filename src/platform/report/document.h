#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

namespace talmo::report {

/// Raised for a report that cannot be generated or output (setup, file, printer).
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

/// Millimetres in one inch; the unit of every position of a report.
inline constexpr double kMmPerInch = 25.4;

/// How a text looks. Sizes in points.
struct TextStyle {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// How a line or a box is drawn. A width of 0 draws no outline; an invalid
/// fill colour leaves the box empty.
struct PenStyle {
    double widthMm = 0.2;
    QColor color = Qt::black;
    QColor fill;
    friend bool operator==(const PenStyle&, const PenStyle&) = default;
};

/// One drawing operation of a finished page, in millimetres from the page's top
/// left corner (inside a layout block: from the block's top left).
struct DrawOp {
    enum Kind : quint8 { Text, Line, Box, Image };
    enum Flag : quint8 {
        Hidden = 1,          // a repeated value: not drawn...
        RevealAtPageTop = 2, // ...unless it lands on the first detail line of a page
        PageNumbers = 4,     // the text holds the page number and count markers below
        Clipped = 8,         // a text cut at its box instead of running over its neighbours
    };
    // Markers in the text of a PageNumbers op, replaced when the page is drawn.
    static constexpr QChar kPageNo = QChar(0xE000);
    static constexpr QChar kPageCount = QChar(0xE001);

    float x = 0, y = 0, w = 0, h = 0; // Line: from (x, y) to (x + w, y + h)
    QString text;
    quint16 style = 0; // Text: index of a TextStyle; Line, Box: of a PenStyle; Image: of an image
    quint16 align = 0; // Text: Qt::Alignment (horizontal part)
    Kind kind = Text;
    quint8 flags = 0;

    double bottom() const { return double(y) + double(h); }
};

struct Page {
    std::vector<DrawOp> ops;
};

/// The finished pages of one generation, ready for any device: style tables
/// shared by the pages, page size in millimetres.
class Document {
public:
    QSizeF pageSizeMm{210, 297};
    QString title;
    std::vector<Page> pages;
    // False while a generation is still adding pages: the page count is not
    // known yet, and page texts show "..." in its place.
    bool finished = true;

    int pageCount() const { return int(pages.size()); }

    quint16 addTextStyle(const TextStyle& style);
    quint16 addPenStyle(const PenStyle& style);
    quint16 addImage(const QImage& image);
    const TextStyle& textStyle(quint16 index) const { return m_textStyles.at(index); }
    const PenStyle& penStyle(quint16 index) const { return m_penStyles.at(index); }
    const QImage& image(quint16 index) const { return m_images.at(index); }

    /// The text an op shows on page `pageIndex` (0-based), page markers replaced.
    QString textOf(const DrawOp& op, int pageIndex) const;
    /// Every shown text of a page, top to bottom then left to right, one per entry.
    QStringList pageTexts(int pageIndex) const;

private:
    std::vector<TextStyle> m_textStyles;
    std::vector<PenStyle> m_penStyles;
    std::vector<QImage> m_images;
};

using DocumentPtr = std::shared_ptr<const Document>;

} // namespace talmo::report

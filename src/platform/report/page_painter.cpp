/*
 * Replays a page's list of drawing operations onto a QPainter, in the order they stand. paint()
 * scales the painter once, so that millimetres become layout dots and layout dots become device
 * pixels, then sets font, pen and brush as the operations call for them. Fonts are made on first
 * use and kept for later pages in a table indexed by text style.
 */
#include "platform/report/page_painter.h"

#include "platform/report/text_metrics.h"

#include <QPainter>

namespace talmo::report {

PagePainter::PagePainter(const Document& document) : m_document(document) {}

void PagePainter::paint(QPainter& painter, int index, double dotsPerMm) const
{
    const Page& page = m_document.pages.at(std::size_t(index));
    // The table is mutable, so this const method fills it: one PagePainter must not paint from two
    // threads at once.
    auto& fonts = m_fonts;
    painter.save();
    // Fonts are sized in the layout's dots, so texts measure as they were laid out.
    painter.scale(dotsPerMm / kDotsPerMm, dotsPerMm / kDotsPerMm);
    painter.setRenderHint(QPainter::Antialiasing, true);
    constexpr double k = kDotsPerMm;
    // -1 matches no style, so the first text sets its font.
    int currentFont = -1;
    QColor currentColor;
    for (const DrawOp& op : page.ops) {
        const QRectF rect(op.x * k, op.y * k, op.w * k, op.h * k);
        switch (op.kind) {
        case DrawOp::Text: {
            if (op.style != currentFont) {
                const TextStyle& style = m_document.textStyle(op.style);
                // A style's number is its slot: style 7 grows the table to 8 slots, and slots not
                // used yet stay empty.
                if (fonts.size() <= op.style)
                    fonts.resize(std::size_t(op.style) + 1);
                if (!fonts[op.style])
                    fonts[op.style] = fontOf(style);
                painter.setFont(*fonts[op.style]);
                if (style.color != currentColor) {
                    painter.setPen(style.color);
                    currentColor = style.color;
                }
                currentFont = op.style;
            }
            if (op.flags & DrawOp::Clipped) {
                painter.save();
                painter.setClipRect(rect, Qt::IntersectClip);
                painter.drawText(rect, int(op.align) | Qt::AlignTop | Qt::TextSingleLine, m_document.textOf(op, index));
                painter.restore();
            } else {
                painter.drawText(rect, int(op.align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                                 m_document.textOf(op, index));
            }
            break;
        }
        case DrawOp::Line:
        case DrawOp::Box: {
            const PenStyle& pen = m_document.penStyle(op.style);
            painter.setPen(pen.widthMm > 0 ? QPen(pen.color, pen.widthMm * k, Qt::SolidLine, Qt::FlatCap) : QPen(Qt::NoPen));
            // The pen now belongs to the line or box, so the next text must set its font and
            // colour again, even in the style of the text before.
            currentColor = QColor();
            currentFont = -1;
            if (op.kind == DrawOp::Line) {
                painter.drawLine(QLineF(rect.topLeft(), rect.bottomRight()));
            } else {
                painter.setBrush(pen.fill.isValid() ? QBrush(pen.fill) : QBrush(Qt::NoBrush));
                painter.drawRect(rect);
                painter.setBrush(Qt::NoBrush);
            }
            break;
        }
        case DrawOp::Image:
            painter.drawImage(rect, m_document.image(op.style));
            break;
        }
    }
    painter.restore();
}

} // namespace talmo::report

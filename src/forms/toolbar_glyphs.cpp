/*
 * Draws the toolbar icons in code and assigns them to buttons by object name. toolbarGlyph makes
 * an icon from four pixmaps: two sizes, each in colour for the normal state and in grey for the
 * disabled one. For each pixmap, render scales the painter to the grid and draw composes the
 * glyph, partly from the shared shapes sheet, lines, lens and arrowRight. The shapes take their
 * colours from an Ink, so both states have the same outline.
 */
#include "forms/toolbar_glyphs.h"

#include "platform/widgets/speed_button.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace talmo::forms {

namespace {

// Drawn on a 16-pixel grid; the toolbars show them at 12.
constexpr int kGrid = 16;

// toolbarGlyph fills this by position, and the members share one type: reordering them would swap
// colours without a compile error.
struct Ink {
    QColor line;   // outlines
    QColor paper;  // sheets and bodies
    QColor accent; // arrows, lenses, bars
    QColor accent2;
};

void sheet(QPainter& p, const Ink& ink, QRectF r)
{
    p.setPen(QPen(ink.line, 1));
    p.setBrush(ink.paper);
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.drawPath(path);
}

// Rows lie 2 units apart: y = 3.5 with a count of 3 draws at 3.5, 5.5 and 7.5.
void lines(QPainter& p, const Ink& ink, qreal x, qreal y, qreal w, int count)
{
    p.setPen(QPen(ink.line, 1));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(x, y + 2 * i), QPointF(x + w, y + 2 * i));
}

// The factor 0.7 is about the cosine of 45 degrees, so the handle starts at the rim. With centre
// 6.5 and radius 4.5 it runs from 9.65 to 13.15 on both axes. It is drawn first, so that the
// circle covers its rounded start.
void lens(QPainter& p, const Ink& ink, QPointF centre, qreal radius)
{
    p.setPen(QPen(ink.line, 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF handle = centre + QPointF(radius * 0.7, radius * 0.7);
    p.drawLine(handle, handle + QPointF(3.5, 3.5));
    p.setPen(QPen(ink.line, 1.5));
    p.setBrush(ink.accent);
    p.drawEllipse(centre, radius, radius);
}

// The point (x, y) is the middle of the tail, not a corner. The arrow reaches 8 units to the right
// and 4 up and down: from (7, 8.5) it covers x 7 to 15 and y 4.5 to 12.5.
void arrowRight(QPainter& p, const Ink& ink, qreal x, qreal y)
{
    p.setPen(QPen(ink.line, 1));
    p.setBrush(ink.accent2);
    QPainterPath a;
    a.moveTo(x, y - 1.5);
    a.lineTo(x + 4, y - 1.5);
    a.lineTo(x + 4, y - 4);
    a.lineTo(x + 8, y);
    a.lineTo(x + 4, y + 4);
    a.lineTo(x + 4, y + 1.5);
    a.lineTo(x, y + 1.5);
    a.closeSubpath();
    p.drawPath(a);
}

// Coordinates are grid units, and later shapes cover earlier ones, so the order of the calls
// matters. Pen and brush carry over from one shape to the next within a case. A Glyph value
// without a case here gives an empty picture.
void draw(QPainter& p, Glyph glyph, const Ink& ink)
{
    switch (glyph) {
    case Glyph::Sair:
        p.setPen(QPen(ink.line, 1));
        p.setBrush(ink.paper);
        p.drawRect(QRectF(2.5, 1.5, 7, 13));
        p.setBrush(ink.accent);
        p.drawEllipse(QPointF(8, 8.5), 0.8, 0.8);
        arrowRight(p, ink, 7, 8.5);
        break;
    case Glyph::Visualiza:
        sheet(p, ink, QRectF(1.5, 0.5, 10, 13));
        lines(p, ink, 3.5, 3.5, 5, 3);
        lens(p, ink, QPointF(9, 9), 3.2);
        break;
    case Glyph::Imprime:
        p.setPen(QPen(ink.line, 1));
        p.setBrush(ink.paper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(ink.accent);
        p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
        // Drawn after the body, so that this sheet lies over its lower edge.
        p.setBrush(ink.paper);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        p.setBrush(ink.accent2);
        p.drawRect(QRectF(11.5, 8.5, 1, 1));
        break;
    case Glyph::Exportar:
        sheet(p, ink, QRectF(1.5, 0.5, 9, 14));
        lines(p, ink, 3.5, 3.5, 4, 2);
        arrowRight(p, ink, 6.5, 10);
        break;
    case Glyph::Envia:
        p.setPen(QPen(ink.line, 1));
        p.setBrush(ink.paper);
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)}));
        break;
    case Glyph::Localiza:
        lens(p, ink, QPointF(6.5, 6.5), 4.5);
        break;
    case Glyph::Detalhe:
        sheet(p, ink, QRectF(2.5, 0.5, 11, 14));
        p.setPen(Qt::NoPen);
        p.setBrush(ink.accent);
        // The squares start at y = 3.5, 6, 8.5 and 11. Their step of 2.5 differs from the step of
        // 2 in lines, so each row beside them is a call of its own, near the middle of its square.
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(4.5, 3.5 + 2.5 * i, 1.5, 1.5));
        lines(p, ink, 7, 4.2, 4.5, 1);
        lines(p, ink, 7, 6.7, 4.5, 1);
        lines(p, ink, 7, 9.2, 4.5, 1);
        lines(p, ink, 7, 11.7, 4.5, 1);
        break;
    case Glyph::Grafico:
        p.setPen(QPen(ink.line, 1));
        p.drawLine(QPointF(1.5, 0.5), QPointF(1.5, 14.5));
        p.drawLine(QPointF(1.5, 14.5), QPointF(15, 14.5));
        p.setBrush(ink.accent);
        // The three bars share the base line at 14.5: the top and the height of each must add up
        // to it, as in 8.5 + 6.
        p.drawRect(QRectF(3.5, 8.5, 3, 6));
        p.setBrush(ink.accent2);
        p.drawRect(QRectF(7.5, 3.5, 3, 11));
        p.setBrush(ink.paper);
        p.drawRect(QRectF(11.5, 6.5, 3, 8));
        break;
    case Glyph::Layout:
        sheet(p, ink, QRectF(2.5, 0.5, 11, 14));
        // The brush is still the paper colour that sheet left, so just the outline of this box
        // takes the accent.
        p.setPen(QPen(ink.accent, 1));
        p.drawRect(QRectF(4.5, 2.5, 7, 3));
        lines(p, ink, 4.5, 8.5, 7, 3);
        break;
    case Glyph::Salvar:
        p.setPen(QPen(ink.line, 1));
        p.setBrush(ink.accent);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(ink.paper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
        break;
    case Glyph::Pasta: {
        p.setPen(QPen(ink.line, 1));
        p.setBrush(ink.accent2);
        QPainterPath folder;
        folder.moveTo(1.5, 3.5);
        folder.lineTo(6, 3.5);
        folder.lineTo(7.5, 5.5);
        folder.lineTo(14.5, 5.5);
        folder.lineTo(14.5, 13.5);
        folder.lineTo(1.5, 13.5);
        folder.closeSubpath();
        p.drawPath(folder);
        break;
    }
    }
}

QPixmap render(Glyph glyph, const Ink& ink, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents; without this fill the area around the glyph would show
    // them.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the grid to the asked size: at 12 pixels each unit becomes 0.75 pixel.
    p.scale(qreal(size) / kGrid, qreal(size) / kGrid);
    draw(p, glyph, ink);
    return pixmap;
}

} // namespace

QIcon toolbarGlyph(Glyph glyph)
{
    static const Ink colour{QColor(0x20, 0x2c, 0x5a), QColor(0xfb, 0xfb, 0xf4), QColor(0x5b, 0x8f, 0xd6),
                            QColor(0x3c, 0xa0, 0x45)};
    static const Ink grey{QColor(0x9a, 0x9a, 0x9a), QColor(0xf0, 0xf0, 0xf0), QColor(0xc8, 0xc8, 0xc8),
                          QColor(0xb4, 0xb4, 0xb4)};
    QIcon icon;
    // The toolbar size is drawn separately, so at 12 pixels the icon need not be shrunk from the
    // larger pixmap.
    for (int size : {12, kGrid}) {
        icon.addPixmap(render(glyph, colour, size), QIcon::Normal);
        icon.addPixmap(render(glyph, grey, size), QIcon::Disabled);
    }
    return icon;
}

// Searches nested children too, and leaves buttons with other names as they are. Names match by
// case, hence the two entries for the print button. An icon set earlier on a listed button is
// replaced, so one that needs another glyph, such as B_Localiza used for saving, must get it after
// this call.
void drawToolBarGlyphs(QWidget* toolBar)
{
    static const QHash<QString, Glyph> byName{
        {QStringLiteral("B_Sair"), Glyph::Sair},          {QStringLiteral("B_Visualiza"), Glyph::Visualiza},
        {QStringLiteral("B_Imprime"), Glyph::Imprime},    {QStringLiteral("b_imprime"), Glyph::Imprime},
        {QStringLiteral("B_Exportar"), Glyph::Exportar},  {QStringLiteral("B_Envia"), Glyph::Envia},
        {QStringLiteral("B_Localiza"), Glyph::Localiza},  {QStringLiteral("b_detalhe"), Glyph::Detalhe},
        {QStringLiteral("b_grafico"), Glyph::Grafico},    {QStringLiteral("b_layout_arquivo"), Glyph::Layout},
        {QStringLiteral("B_Salvar"), Glyph::Salvar},      {QStringLiteral("B_Cancelar"), Glyph::Sair},
    };
    const auto buttons = toolBar->findChildren<widgets::SpeedButton*>();
    for (widgets::SpeedButton* b : buttons) {
        const auto it = byName.constFind(b->objectName());
        if (it != byName.constEnd())
            b->setIcon(toolbarGlyph(*it));
    }
}

} // namespace talmo::forms

/*
 * Draws a flat tool button with its glyph packed tightly over the caption, and passes clicks to a
 * handler that can be replaced at run time. Painting takes the panel from the style and the
 * positions from a static layout function that depends only on its arguments.
 */
#include "platform/widgets/speed_button.h"

#include "platform/app/exception_guard.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace talmo::widgets {

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [this] {
        app::guarded(this, [this] {
            // A copy: the handler may rebind OnClick or free the window.
            if (app::NotifyEvent handler = OnClick)
                handler(this);
        });
    });
}

SpeedButton::GlyphLayout SpeedButton::glyphOverCaption(const QRect& button, const QSize& glyph,
                                                       const QFontMetrics& metrics)
{
    const int textHeight = metrics.height();
    // A 26-pixel button with a 12-pixel glyph and a 13-pixel text line has 1 pixel free: the glyph
    // starts at 0 and the caption at 12. When both do not fit, the clamp to 0 keeps the glyph at
    // the top edge and the caption runs over the bottom.
    const int free = std::max(0, button.height() - glyph.height() - textHeight);
    const int top = button.top() + free / 2;
    GlyphLayout layout;
    layout.glyph = QRect(button.left() + (button.width() - glyph.width()) / 2, top, glyph.width(), glyph.height());
    layout.caption = QRect(button.left(), top + glyph.height(), button.width(), textHeight);
    return layout;
}

// The style's own layout keeps a margin around the glyph that pushes an
// 8-point caption out of a 26-pixel button; the panel is still the style's.
void SpeedButton::paintEvent(QPaintEvent* event)
{
    if (toolButtonStyle() != Qt::ToolButtonTextUnderIcon || icon().isNull() || text().isEmpty()) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    const QIcon glyph = option.icon;
    // Emptied after the copies are taken, so the style draws the panel alone and not a second
    // glyph and caption.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const GlyphLayout layout = glyphOverCaption(rect(), iconSize(), fontMetrics());
    const bool enabled = isEnabled();
    const QPixmap pixmap = glyph.pixmap(iconSize(), devicePixelRatioF(), enabled ? QIcon::Normal : QIcon::Disabled);
    painter.drawPixmap(layout.glyph.topLeft(), pixmap);
    int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic;
    // The ampersand of a mnemonic is never drawn literally; this only drops the underline where
    // the style hides it.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    painter.drawItemText(layout.caption, flags, palette(), enabled, caption, QPalette::ButtonText);
}

} // namespace talmo::widgets

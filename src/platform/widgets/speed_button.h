#pragma once

#include "platform/app/notify_event.h"

#include <QRect>
#include <QToolButton>

class QFontMetrics;

namespace talmo::widgets {

// A flat toolbar button that never takes the focus, so clicking it leaves the
// field being edited active. A click runs the handler bound to OnClick inside
// the exception guard; a window rebinds it by assignment.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);

    app::NotifyEvent OnClick;

    // Where a glyph over its caption go in a button of the given size: both
    // centred, packed from the top, so a 26-pixel button holds a 12-pixel
    // glyph and an 8-point caption whole.
    struct GlyphLayout {
        QRect glyph;
        QRect caption;
    };
    static GlyphLayout glyphOverCaption(const QRect& button, const QSize& glyph, const QFontMetrics& metrics);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace talmo::widgets

#include "platform/widgets/speed_button.h"

#include "platform/app/exception_guard.h"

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

} // namespace talmo::widgets

#pragma once

#include "platform/app/notify_event.h"

#include <QToolButton>

namespace talmo::widgets {

// A flat toolbar button that never takes the focus, so clicking it leaves the
// field being edited active. A click runs the handler bound to OnClick inside
// the exception guard; a window rebinds it by assignment.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);

    app::NotifyEvent OnClick;
};

} // namespace talmo::widgets

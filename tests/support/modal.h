#pragma once

#include "support/printers.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace talmo::test {

// Acts on the next modal window as a person would, once it is on screen:
// `action` reads it, types or clicks, and should close it. The returned
// flag tells whether a modal window ever appeared.
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QWidget*)> action, int pollMs = 20)
        : m_action(std::move(action))
    {
        m_timer.setInterval(pollMs);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || m_handled.contains(w))
                return;
            m_handled.append(w);
            ++m_count;
            m_action(w);
        });
        m_timer.start();
    }
    int count() const { return m_count; }
    bool appeared() const { return m_count > 0; }

private:
    std::function<void(QWidget*)> m_action;
    QTimer m_timer;
    QList<QWidget*> m_handled;
    int m_count = 0;
};

// The texts of every label, text edit and button inside a window, joined.
QString visibleText(QWidget* w);

} // namespace talmo::test

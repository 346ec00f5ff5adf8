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
        static int drivers = 0;
        m_id = ++drivers;
        m_timer.setInterval(pollMs);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            QWidget* w = QApplication::activeModalWidget();
            // Marked on the window itself: a message box shown after another
            // one often lives at the address the first one had.
            const char* mark = "talmoModalDriverHandled";
            if (!w || !w->isVisible() || w->property(mark).toInt() == m_id)
                return;
            w->setProperty(mark, m_id);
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
    int m_id = 0;
    int m_count = 0;
};

// The texts of every label, text edit and button inside a window, joined.
QString visibleText(QWidget* w);

} // namespace talmo::test

/*
 * Turns key presses into single characters and offers them to a handler before the focused control
 * gets them. The filter sits on the application object, so events of other windows pass through it
 * too and are let go untouched.
 */
#include "platform/widgets/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace talmo::widgets {

QChar characterOf(const QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return (mods & Qt::ControlModifier) ? QChar() : QChar(13);
    if (key == Qt::Key_Backspace)
        return QChar(8);
    // Key_C - Key_A + 1 gives 3, for example. With Alt also held, as AltGr is reported on Windows,
    // the press falls through to its text.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(key - Qt::Key_A + 1);
    const QString text = event->text();
    if (text.size() == 1 && text[0].isPrint())
        return text[0];
    if (key == Qt::Key_Escape)
        return QChar(27);
    return QChar();
}

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), m_window(window), m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    // qApp is null once the application object is gone, and there is nothing left to detach from.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_window || !watched->isWidgetType())
        return false;
    // A key the focused control leaves travels on to its parents: the window
    // sees it once, when it reaches the focused control.
    QWidget* target = m_window->focusWidget() ? m_window->focusWidget() : m_window.data();
    if (watched != target || static_cast<QWidget*>(watched)->window() != m_window)
        return false;
    QChar key = characterOf(static_cast<QKeyEvent*>(event));
    if (key.isNull())
        return false;
    m_handler(key);
    return key.isNull();
}

} // namespace talmo::widgets

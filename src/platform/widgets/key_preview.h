#pragma once

#include <QChar>
#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace talmo::widgets {

// The character a key press types, as a character-key handler sees it:
// Enter 13, Backspace 8, Ctrl+letter its control code (Ctrl+C 3, Ctrl+V 22,
// Ctrl+X 24), printable keys their text; null for keys that type nothing
// (arrows, Delete, function keys).
QChar characterOf(const QKeyEvent* event);

// Lets a window see every character key typed in any of its controls before
// the control does. The handler may change the character; setting it to null
// swallows the key.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(QChar& key)>;
    KeyPreview(QWidget* window, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    Handler m_handler;
};

} // namespace talmo::widgets

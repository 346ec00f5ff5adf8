#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace talmo::app {

enum class MsgType { Warning, Error, Information, Confirmation };
enum class MsgButtons { Ok, YesNo };
enum class MsgResult { Ok, Yes, No };

// A modal message box with the icon and buttons of its kind.
MsgResult messageDlg(const QString& text, MsgType type, MsgButtons buttons = MsgButtons::Ok, QWidget* parent = nullptr);
// The same under a title of the caller's.
MsgResult messageBox(const QString& text, const QString& title, MsgType type, MsgButtons buttons = MsgButtons::Ok,
                     QWidget* parent = nullptr);

// The texts of the message boxes shown while it lives, in order: what a
// window told the user, for a caller that drives it without one and must
// pass the words on. Lives on the user-interface thread.
class ShownMessages {
public:
    ShownMessages();
    ~ShownMessages();
    ShownMessages(const ShownMessages&) = delete;
    ShownMessages& operator=(const ShownMessages&) = delete;

    const QStringList& texts() const { return m_texts; }
    // The last text shown; empty when none was.
    QString last() const { return m_texts.isEmpty() ? QString() : m_texts.constLast(); }

private:
    friend MsgResult messageBox(const QString&, const QString&, MsgType, MsgButtons, QWidget*);
    QStringList m_texts;
    ShownMessages* m_outer;
};

inline void showWarning(const QString& text) { messageDlg(text, MsgType::Warning); }
inline void showInformation(const QString& text) { messageDlg(text, MsgType::Information); }
inline void showError(const QString& text) { messageDlg(text, MsgType::Error); }
inline bool askYesNo(const QString& text)
{
    return messageDlg(text, MsgType::Confirmation, MsgButtons::YesNo) == MsgResult::Yes;
}

} // namespace talmo::app

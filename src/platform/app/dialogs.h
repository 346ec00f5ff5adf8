#pragma once

#include <QString>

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

inline void showWarning(const QString& text) { messageDlg(text, MsgType::Warning); }
inline void showInformation(const QString& text) { messageDlg(text, MsgType::Information); }
inline void showError(const QString& text) { messageDlg(text, MsgType::Error); }
inline bool askYesNo(const QString& text)
{
    return messageDlg(text, MsgType::Confirmation, MsgButtons::YesNo) == MsgResult::Yes;
}

} // namespace talmo::app

/*
 * Shows modal message boxes with Portuguese captions and copies their texts to the active
 * recorders. messageDlg() picks a title and passes on to messageBox(), which does the recording,
 * so a text is captured once by either route. Recorders form a stack linked through m_outer, with
 * innermost as its top.
 */
#include "platform/app/dialogs.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace talmo::app {

namespace {
ShownMessages* innermost = nullptr;
}

ShownMessages::ShownMessages() : m_outer(innermost)
{
    innermost = this;
}

ShownMessages::~ShownMessages()
{
    // Recorders must end in reverse order of creation, as local variables do; otherwise innermost
    // would point at the wrong one.
    innermost = m_outer;
}

MsgResult messageDlg(const QString& text, MsgType type, MsgButtons buttons, QWidget* parent)
{
    QString title;
    switch (type) {
    case MsgType::Warning:
        title = QStringLiteral("Aviso");
        break;
    case MsgType::Error:
        title = QStringLiteral("Erro");
        break;
    case MsgType::Information:
        title = QStringLiteral("Informação");
        break;
    case MsgType::Confirmation:
        title = QStringLiteral("Confirmação");
        break;
    }
    return messageBox(text, title, type, buttons, parent);
}

MsgResult messageBox(const QString& text, const QString& title, MsgType type, MsgButtons buttons, QWidget* parent)
{
    // Nested recorders all get the text, and before the box opens, so it is already there while
    // the user decides.
    for (ShownMessages* m = innermost; m; m = m->m_outer)
        m->m_texts << text;
    QMessageBox::Icon icon = QMessageBox::Warning;
    switch (type) {
    case MsgType::Warning:
        icon = QMessageBox::Warning;
        break;
    case MsgType::Error:
        icon = QMessageBox::Critical;
        break;
    case MsgType::Information:
        icon = QMessageBox::Information;
        break;
    case MsgType::Confirmation:
        icon = QMessageBox::Question;
        break;
    }
    QMessageBox box(icon, title, text,
                    buttons == MsgButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageDlg"));
    box.button(buttons == MsgButtons::YesNo ? QMessageBox::Yes : QMessageBox::Ok)->setText(
        buttons == MsgButtons::YesNo ? QStringLiteral("&Sim") : QStringLiteral("OK"));
    if (buttons == MsgButtons::YesNo)
        box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    const int r = box.exec();
    // An OK box gives Ok however it was closed; in a Yes/No box anything but Yes counts as No.
    if (buttons == MsgButtons::Ok)
        return MsgResult::Ok;
    return r == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
}

} // namespace talmo::app

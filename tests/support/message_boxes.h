#pragma once

#include "support/modal.h"

#include <QAbstractButton>
#include <QList>
#include <QMessageBox>
#include <QString>

namespace talmo::test {

// Answers the message boxes that come up, in turn, with the buttons given
// (OK, or No once the answers run out), and keeps what each one said.
// Another modal window is recorded by its object name and closed.
class MessageBoxes {
public:
    struct Shown {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    explicit MessageBoxes(QList<QMessageBox::StandardButton> answers = {})
        : m_answers(std::move(answers)), m_driver([this](QWidget* w) { answer(w); })
    {
    }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const
    {
        QStringList out;
        for (const Shown& s : m_shown)
            out << s.text;
        return out;
    }

private:
    void answer(QWidget* w)
    {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            m_shown.append({w->objectName(), QString(), QMessageBox::NoIcon});
            w->close();
            return;
        }
        m_shown.append({box->windowTitle(), box->text(), box->icon()});
        QMessageBox::StandardButton choice = QMessageBox::Ok;
        if (box->button(QMessageBox::Yes))
            choice = m_answers.isEmpty() ? QMessageBox::No : m_answers.takeFirst();
        box->button(choice)->click();
    }

    QList<QMessageBox::StandardButton> m_answers;
    QList<Shown> m_shown;
    ModalDriver m_driver;
};

} // namespace talmo::test

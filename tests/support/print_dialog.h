#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QString>

namespace talmo::test {

// In a print dialog on screen, chooses "Print to File (PDF)" in the printer
// list, types the file name and presses Print, as a person does. False, with
// the dialog left open, when the list offers no printing to a file.
inline bool printToFile(QPrintDialog* dialog, const QString& path)
{
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    if (!printers || !name || !buttons)
        return false;
    int file = -1;
    for (int i = 0; i < printers->count(); ++i)
        if (printers->itemText(i).contains(QStringLiteral("(PDF)")))
            file = i;
    if (file < 0)
        return false;
    printers->setCurrentIndex(file);
    name->setText(path);
    buttons->button(QDialogButtonBox::Ok)->click();
    return true;
}

// Whether the printer list of a print dialog on screen offers printing to a file.
inline bool offersPrintToFile(QPrintDialog* dialog)
{
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    if (!printers)
        return false;
    for (int i = 0; i < printers->count(); ++i)
        if (printers->itemText(i).contains(QStringLiteral("(PDF)")))
            return true;
    return false;
}

} // namespace talmo::test

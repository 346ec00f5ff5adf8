#include "platform/textprint/print_dialog.h"

#include "platform/textprint/raw_print.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace talmo::textprint {

PrintDialog::PrintDialog(QObject* parent) : QObject(parent) {}

bool PrintDialog::Execute()
{
    QPrinter printer;
    if (!currentPrinterName().isEmpty())
        printer.setPrinterName(currentPrinterName());
    auto* owner = qobject_cast<QWidget*>(parent());
    QPrintDialog dialog(&printer, owner ? owner->window() : nullptr);
    if (m_pageNumbers)
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    setCurrentPrinterName(printer.printerName());
    return true;
}

} // namespace talmo::textprint

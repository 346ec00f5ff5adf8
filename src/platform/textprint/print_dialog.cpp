/*
 * Asks the user for a printer or a file and records the choice without printing anything. Execute
 * starts from the process-wide printer name and stores a newly accepted printer there, so the next
 * dialog opens on it.
 */
#include "platform/textprint/print_dialog.h"

#include "platform/textprint/raw_print.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace talmo::textprint {

QString chosenOutputFile(const QPrinter& printer)
{
    // The format is tested first, so a file name counts only when the output is a PDF.
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
}

PrintDialog::PrintDialog(QObject* parent) : QObject(parent) {}

bool PrintDialog::Execute()
{
    QPrinter printer;
    if (!currentPrinterName().isEmpty())
        printer.setPrinterName(currentPrinterName());
    auto* owner = qobject_cast<QWidget*>(parent());
    QPrintDialog dialog(&printer, owner ? owner->window() : nullptr);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (m_pageNumbers)
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_outputFileName = chosenOutputFile(printer);
    // Both members are set on each accepted dialog, so an earlier file or printer does not linger
    // beside the new choice.
    if (m_outputFileName.isEmpty()) {
        m_printerName = printer.printerName();
        setCurrentPrinterName(m_printerName);
    } else {
        m_printerName.clear();
    }
    return true;
}

} // namespace talmo::textprint

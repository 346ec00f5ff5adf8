#pragma once

#include <QObject>
#include <QString>

class QPrinter;

namespace talmo::textprint {

/// Printer-choice component of a window. A printer chosen becomes the
/// process-wide current printer that raw printing uses; "Print to File"
/// chooses a file for the next job instead and leaves the current printer as
/// it was.
class PrintDialog : public QObject {
    Q_OBJECT

public:
    explicit PrintDialog(QObject* parent = nullptr);

    /// Shows the system print dialog modally over the owning window.
    /// Returns false when the user cancels; the choice is then unchanged.
    bool Execute();

    /// Makes sure the dialog offers the choice of a page range.
    bool pageNumbers() const { return m_pageNumbers; }
    void setPageNumbers(bool on) { m_pageNumbers = on; }

    /// What the last accepted Execute chose: a printer queue (empty: the
    /// system's default), or a file to write the job to (empty: a printer).
    QString printerName() const { return m_printerName; }
    QString outputFileName() const { return m_outputFileName; }

private:
    bool m_pageNumbers = false;
    QString m_printerName;
    QString m_outputFileName;
};

/// The file a print dialog's "Print to File" chose on `printer`; empty when it chose a printer.
QString chosenOutputFile(const QPrinter& printer);

} // namespace talmo::textprint

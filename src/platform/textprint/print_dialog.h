#pragma once

#include <QObject>

namespace talmo::textprint {

/// Printer-choice component of a window. The printer chosen becomes the
/// process-wide current printer that raw printing uses.
class PrintDialog : public QObject {
    Q_OBJECT

public:
    explicit PrintDialog(QObject* parent = nullptr);

    /// Shows the system print dialog modally over the owning window.
    /// Returns false when the user cancels; the current printer is then unchanged.
    bool Execute();

    /// Makes sure the dialog offers the choice of a page range.
    bool pageNumbers() const { return m_pageNumbers; }
    void setPageNumbers(bool on) { m_pageNumbers = on; }

private:
    bool m_pageNumbers = false;
};

} // namespace talmo::textprint

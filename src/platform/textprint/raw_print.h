#pragma once

#include <QByteArray>
#include <QString>

namespace talmo::textprint {

/// The printer chosen last in a print dialog, for the whole process.
/// Empty means the system's default printer.
QString currentPrinterName();
void setCurrentPrinterName(const QString& name);

/// Hands the bytes unchanged to a print queue (lp -o raw, the bytes on stdin).
/// An empty queue name lets lp pick the default destination.
/// Throws PrintError with lp's own message when lp is missing or fails.
void sendRaw(const QByteArray& bytes, const QString& queue);

} // namespace talmo::textprint

#pragma once

#include <QString>
#include <QStringList>

namespace talmo::test {

// Whether pdftotext is installed.
bool hasPdfToText();

// The pages of a PDF as `pdftotext -layout` reads them; one entry naming the
// failure when it cannot read the file.
QStringList pdfPages(const QString& pdf);

} // namespace talmo::test

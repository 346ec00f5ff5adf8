#pragma once

#include <QString>
#include <QStringList>

namespace talmo::test {

// Whether pdftotext is installed.
bool havePdfToText();
// The pages of a PDF as `pdftotext -layout` reads them; one entry saying why
// when it fails, none when pdftotext is missing.
QStringList pdfPages(const QString& pdf);

} // namespace talmo::test

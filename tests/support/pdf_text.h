#pragma once

#include <QString>
#include <QStringList>

namespace talmo::test {

// Whether pdftotext is installed.
bool hasPdfToText();

// The pages of a PDF as `pdftotext -layout` reads them; one entry naming the
// failure when it cannot read the file.
QStringList pdfPages(const QString& pdf);

// A word of a PDF page and its box, in points from the page's top left.
struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The words of each page as `pdftotext -bbox` places them; empty when the
// file cannot be read.
QList<QList<PdfWord>> pdfWords(const QString& pdf);

} // namespace talmo::test

/*
 * Runs pdftotext as a child process and turns its standard output into pages of text or pages of
 * placed words. Each reader finds the program itself and waits for it without a time limit. On
 * failure the text reader returns one entry with the reason, the word reader an empty list.
 */
#include "support/pdf_text.h"

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace talmo::test {

bool hasPdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QStringList pdfPages(const QString& pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {QStringLiteral("pdftotext is not installed")};
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return {QStringLiteral("pdftotext failed: ") + QString::fromUtf8(process.readAllStandardError())};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so two pages split into three pieces, the last
    // one empty. Just one piece is dropped, so a blank last page still counts.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QList<QList<PdfWord>> pdfWords(const QString& pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {};
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return {};
    QList<QList<PdfWord>> pages;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            // Words are nested in their page element, so the last list belongs to the current
            // page.
            pages.append(QList<PdfWord>());
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const QXmlStreamAttributes a = xml.attributes();
            PdfWord w;
            w.xMin = a.value(QLatin1String("xMin")).toDouble();
            w.yMin = a.value(QLatin1String("yMin")).toDouble();
            w.xMax = a.value(QLatin1String("xMax")).toDouble();
            w.yMax = a.value(QLatin1String("yMax")).toDouble();
            // Read after the attributes, because this call moves the reader on to the end tag.
            w.text = xml.readElementText();
            pages.back().append(w);
        }
    }
    // A malformed document gives nothing rather than the pages read before the error.
    return xml.hasError() ? QList<QList<PdfWord>>{} : pages;
}

} // namespace talmo::test

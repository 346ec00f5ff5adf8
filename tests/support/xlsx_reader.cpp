/*
 * Unpacks single parts of a workbook with unzip and parses their XML into cells, column widths and
 * frozen rows. The constructor does all the reading: sheet names first, then styles and shared
 * strings, and last the sheet, whose cells refer to both by index. A workbook or sheet part that
 * cannot be unpacked sets the error and ends the reading, while styles and shared strings may be
 * absent. The lookups afterwards work on the stored maps alone.
 */
#include "support/xlsx_reader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace talmo::test {

namespace {

// Built-in number formats a writer may use without declaring them.
QString builtinFormat(int id)
{
    switch (id) {
    case 0:
        return QStringLiteral("General");
    case 14:
        return QStringLiteral("mm-dd-yy");
    case 22:
        return QStringLiteral("m/d/yy h:mm");
    default:
        // Keeps the id visible in a test's failure message: id 9 gives "builtin 9".
        return QStringLiteral("builtin %1").arg(id);
    }
}

// Two parallel lists, both indexed by the style number in a cell's s attribute.
struct Styles {
    QList<QString> formats; // per cell style
    QList<bool> bold;
};

// Collects formats, fonts and cell styles separately and joins them after the loop, since a cell
// style names its format and font by id.
Styles readStyles(const QByteArray& xml)
{
    QMap<int, QString> numFmts;
    // One entry per font, in file order, because fontId is a position. It starts as false; a b
    // element makes it true, also without a val attribute, but not with val 0.
    QList<bool> fontsBold;
    QList<std::pair<int, int>> xfs; // numFmtId, fontId
    QXmlStreamReader r(xml);
    // The list the reader is in. Both cellStyleXfs and cellXfs hold xf elements, and cells index
    // the second alone; font elements can also occur outside fonts and would shift the font
    // positions.
    QString section;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto name = r.name();
            if (name == u"fonts" || name == u"cellXfs" || name == u"cellStyleXfs")
                section = name.toString();
            else if (name == u"numFmt")
                numFmts[r.attributes().value(QLatin1String("numFmtId")).toInt()] = r.attributes().value(QLatin1String("formatCode")).toString();
            else if (name == u"font" && section == u"fonts")
                fontsBold.append(false);
            else if (name == u"b" && section == u"fonts" && !fontsBold.isEmpty())
                fontsBold.last() = r.attributes().value(QLatin1String("val")) != u"0";
            else if (name == u"xf" && section == u"cellXfs")
                xfs.append(std::make_pair(r.attributes().value(QLatin1String("numFmtId")).toInt(), r.attributes().value(QLatin1String("fontId")).toInt()));
        } else if (r.isEndElement()) {
            const auto name = r.name();
            if (name == u"fonts" || name == u"cellXfs" || name == u"cellStyleXfs")
                section.clear();
        }
    }
    Styles s;
    for (const auto& [fmt, font] : xfs) {
        // A code declared in the file wins over the built-in one with the same id.
        s.formats.append(numFmts.contains(fmt) ? numFmts.value(fmt) : builtinFormat(fmt));
        s.bold.append(font >= 0 && font < fontsBold.size() && fontsBold.at(font));
    }
    return s;
}

// Joins the text pieces of each item, so an item with the runs "ab" and "cd" becomes the one entry
// "abcd". An item without text still adds an empty entry, because cells refer to the strings by
// position.
QStringList readSharedStrings(const QByteArray& xml)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    QString current;
    bool inItem = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si") {
            inItem = true;
            current.clear();
        } else if (r.isStartElement() && r.name() == u"t" && inItem) {
            current += r.readElementText();
        } else if (r.isEndElement() && r.name() == u"si") {
            strings.append(current);
            inItem = false;
        }
    }
    return strings;
}

// The row is the run of digits at the end: "AB12" gives 12. A reference without digits gives 0.
int rowOf(const QString& ref)
{
    static const QRegularExpression digits(QStringLiteral("(\\d+)$"));
    return digits.match(ref).captured(1).toInt();
}

} // namespace

QDateTime XlsxReader::Cell::dateTime() const
{
    const double serial = number();
    // A day has 86,400,000 ms, so serial 1.5 is 129,600,000 ms, noon on 31/12/1899. Rounding
    // matters because most times of day have no exact binary fraction.
    const qint64 ms = qRound64(serial * 86400000.0);
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(ms);
}

// With -p unzip writes the part to standard output. The error text is touched on failure alone, so
// it tells a failed call from an empty part, which the returned bytes cannot.
QByteArray XlsxReader::part(const QString& path, const QString& name, QString* error)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    if (!unzip.waitForFinished(60000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("unzip -p %1 %2: %3 %4")
                         .arg(path, name, unzip.errorString(), QString::fromLocal8Bit(unzip.readAllStandardError()));
        return {};
    }
    return unzip.readAllStandardOutput();
}

// Letters count from 1 to 26 with no zero, hence the n - 1 in each step. Index 27 starts with n =
// 28: 27 % 26 = 1 gives B, then n = 1 gives A, so "AB". A negative index gives an empty name.
QString XlsxReader::columnName(int index)
{
    QString name;
    for (int n = index + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

XlsxReader::XlsxReader(const QString& path)
{
    const QByteArray workbook = part(path, QStringLiteral("xl/workbook.xml"), &m_error);
    if (!m_error.isEmpty())
        return;
    for (QXmlStreamReader r(workbook); !r.atEnd();)
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"sheet")
            m_sheets.append(r.attributes().value(QLatin1String("name")).toString());

    // No error is asked for here: without styles both lists stay empty, and each cell falls back
    // to "General" and not bold.
    const Styles styles = readStyles(part(path, QStringLiteral("xl/styles.xml")));
    QStringList shared;
    if (const QByteArray sst = part(path, QStringLiteral("xl/sharedStrings.xml")); !sst.isEmpty())
        shared = readSharedStrings(sst);
    const QByteArray sheet = part(path, QStringLiteral("xl/worksheets/sheet1.xml"), &m_error);
    if (!m_error.isEmpty())
        return;

    QXmlStreamReader r(sheet);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto name = r.name();
        if (name == u"col") {
            const int min = r.attributes().value(QLatin1String("min")).toInt();
            const int max = r.attributes().value(QLatin1String("max")).toInt();
            // One col element can cover several columns, counted from 1: min 2 and max 4 set the
            // indices 1 to 3.
            for (int c = min; c <= max; ++c)
                m_widths[c - 1] = r.attributes().value(QLatin1String("width")).toDouble();
        } else if (name == u"pane" && r.attributes().value(QLatin1String("state")) == u"frozen") {
            m_frozenRows = r.attributes().value(QLatin1String("ySplit")).toInt();
        } else if (name == u"c") {
            const QString ref = r.attributes().value(QLatin1String("r")).toString();
            const QString type = r.attributes().value(QLatin1String("t")).toString();
            // A missing s attribute reads as 0, the first cell style.
            const int style = r.attributes().value(QLatin1String("s")).toInt();
            Cell cell;
            cell.format = style < styles.formats.size() ? styles.formats.at(style) : QStringLiteral("General");
            cell.bold = style < styles.bold.size() && styles.bold.at(style);
            QString value;
            bool hasValue = false;
            // Walks the direct children of the cell and stops at its end tag. Other children, such
            // as a formula, must be skipped whole, or the loop would end at their end tag instead.
            while (r.readNextStartElement()) {
                if (r.name() == u"v") {
                    value = r.readElementText();
                    hasValue = true;
                } else if (r.name() == u"is") {
                    while (r.readNextStartElement()) {
                        if (r.name() == u"t")
                            value += r.readElementText();
                        else
                            r.skipCurrentElement();
                    }
                    hasValue = true;
                } else {
                    r.skipCurrentElement();
                }
            }
            // A cell with a style but no value is left out, so cell() returns null for it and it
            // does not raise the row count.
            if (!hasValue)
                continue;
            if (type == u"s") {
                cell.kind = Cell::Text;
                // The value is a position in the shared strings; one outside the list gives an
                // empty text.
                cell.value = shared.value(value.toInt());
            } else if (type == u"inlineStr" || type == u"str") {
                cell.kind = Cell::Text;
                cell.value = value;
            } else if (type == u"b") {
                cell.kind = Cell::Boolean;
                cell.value = value;
            } else if (type == u"e") {
                cell.kind = Cell::Error;
                cell.value = value;
            } else {
                // Dates land here too: the file stores them as serial numbers, and the format
                // alone tells them apart.
                cell.kind = Cell::Number;
                cell.value = value;
            }
            m_cells.insert(ref, cell);
            m_rows = std::max(m_rows, rowOf(ref));
        }
    }
    // Cells read before a parsing error stay in the map, so check error() before relying on them.
    if (r.hasError())
        m_error = r.errorString();
}

// The pointer leads into the reader's own map and must not outlive the reader.
const XlsxReader::Cell* XlsxReader::cell(const QString& ref) const
{
    const auto it = m_cells.constFind(ref);
    return it == m_cells.constEnd() ? nullptr : &*it;
}

// Rows count from 1, as in references: row(2, 3) looks up A2, B2 and C2.
QStringList XlsxReader::row(int number, int columns) const
{
    QStringList texts;
    for (int c = 0; c < columns; ++c) {
        const Cell* found = cell(columnName(c) + QString::number(number));
        texts << (found ? found->value : QString());
    }
    return texts;
}

} // namespace talmo::test

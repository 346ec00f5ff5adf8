/*
 * Turns report items into what gets printed: the text() methods here yield a string for the
 * current row or page, a line yields its end points, and a sub-report creates its own nested
 * report. Database text resolves its pipeline, then its field through a remembered position, then
 * applies its display format. Totals and variables only format a value that was stored in them
 * beforehand. Page values come out as markers, so those strings are not final when text() returns.
 */
#include "platform/report/report_items.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/format/date_time.h"
#include "platform/format/formatter.h"
#include "platform/report/data_pipeline.h"
#include "platform/report/report.h"

namespace talmo::report {

namespace {

// A Bool, or a string that holds digits, is not among these types and so skips the numeric mask.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A null value gives an empty string. Numbers go to formatFloat even when the format is empty,
// while dates need a non-empty format and otherwise fall back to QVariant's own text.
QString formatValue(const QVariant& value, const QString& format)
{
    if (value.isNull())
        return {};
    if (isNumber(value))
        return format::formatFloat(format, value.toDouble());
    if (!format.isEmpty()) {
        if (value.typeId() == QMetaType::QDateTime)
            return format::formatDateTime(format, value.toDateTime());
        if (value.typeId() == QMetaType::QDate)
            return format::formatDateTime(format, value.toDate().startOfDay());
    }
    return value.toString();
}

} // namespace

// The caller keeps the position between calls, so the search by name runs only when that position
// is out of range, as the initial -1 is, or holds another field. Comparing the name keeps the
// cache valid when columns move: if TOTAL goes from 2 to 3, position 2 fails the comparison and 3
// is stored.
db::Field& DataPipeline::fieldOf(db::Query& q, const QString& name, int& position)
{
    if (position >= 0 && position < q.fieldCount()) {
        db::Field& f = q.field(position);
        if (f.fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    db::Field& f = q.fieldByName(name);
    position = f.index();
    return f;
}

ReportItem::ReportItem(Kind kind, Band* band) : QObject(band), m_kind(kind) {}

Band* ReportItem::band() const
{
    // The cast relies on the constructor having made the band the QObject parent; an item moved
    // under another kind of parent would break it.
    return static_cast<Band*>(parent());
}

void TextItem::setFont(double pointSize, bool bold, bool italic)
{
    m_style.pointSize = pointSize;
    m_style.bold = bold;
    m_style.italic = italic;
}

DBText::DBText(Band* band) : TextItem(band) {}

DataPipeline* DBText::dataPipeline() const
{
    // A QPointer turns null when its object is destroyed, so the item then falls back to the
    // report's pipeline.
    if (m_pipeline)
        return m_pipeline;
    return band()->report()->dataPipeline();
}

void DBText::setSuppressRepeatedValues(bool on, Group* within)
{
    m_suppress = on;
    m_suppressGroup = within;
}

QString DBText::text() const
{
    const DataPipeline* pipeline = dataPipeline();
    if (!pipeline || !pipeline->dataSet() || !pipeline->dataSet()->isActive() || m_field.isEmpty())
        return {};
    const db::Field& f = pipeline->field(m_field, m_position);
    if (f.isNull())
        return {};
    if (m_format.isEmpty())
        return f.asString();
    switch (f.dataType()) {
    case db::FieldType::Integer:
    case db::FieldType::Float:
        return format::formatFloat(m_format, f.asFloat());
    case db::FieldType::DateTime:
        return format::formatDateTime(m_format, f.asDateTime());
    // Here the variant's own type decides, so a QDate value still gets the date pattern.
    default:
        return formatValue(f.value(), m_format);
    }
}

QString DBCalc::text() const
{
    return format::formatFloat(m_format, m_value);
}

QString Variable::text() const
{
    return formatValue(m_value, m_format);
}

QString SystemVariable::text() const
{
    switch (m_type) {
    case PageNo:
    case PageCount:
    case PageNoDesc: {
        QString pattern = m_format;
        if (pattern.isEmpty())
            pattern = m_type == PageNo ? QStringLiteral("%1")
                    : m_type == PageCount ? QStringLiteral("%2")
                                          : QStringLiteral("Página %1 de %2");
        // The markers are replaced when the page is drawn and the count is known.
        pattern.replace(QLatin1String("%1"), QString(DrawOp::kPageNo));
        pattern.replace(QLatin1String("%2"), QString(DrawOp::kPageCount));
        return pattern;
    }
    case PrintDate:
        return format::formatDateTime(m_format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : m_format, m_printTime);
    case PrintTime:
        return format::formatDateTime(m_format.isEmpty() ? QStringLiteral("hh:nn") : m_format, m_printTime);
    case PrintDateTime:
        return format::formatDateTime(m_format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : m_format, m_printTime);
    }
    return {};
}

QLineF Line::line() const
{
    const QRectF g = geometry();
    return m_flipped ? QLineF(g.bottomLeft(), g.topRight()) : QLineF(g.topLeft(), g.bottomRight());
}

// The box alone cannot tell which diagonal was meant, so m_flipped records it for line(). From
// (0,10) to (20,0), dx is 20 and dy is -10: the signs differ, and line() returns the same points.
// Horizontal and vertical lines are never flipped. The direction is not kept: (20,0) to (0,10)
// reads back as (0,10) to (20,0).
void Line::setLine(const QLineF& mm)
{
    const QRectF box = QRectF(mm.p1(), mm.p2()).normalized();
    // A rising line runs from the bottom left to the top right of its box.
    m_flipped = (mm.dx() >= 0) != (mm.dy() >= 0) && mm.dx() != 0 && mm.dy() != 0;
    setGeometry(box);
}

SubReport::SubReport(Band* band) : ReportItem(SubReportKind, band), m_report(new Report(this))
{
    m_report->m_subReport = true;
}

} // namespace talmo::report

/*
 * Takes rows out of a query as plain values, so they stay readable after the query is reopened for
 * something else. The column names and types go into one shape that all rows of a read share, with
 * the values kept in the same field order. The accessors find their column through indexOf(), and
 * the typed ones then convert the value with db::Field.
 */
#include "printing/mirror_invoice/invoice_record.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"

namespace talmo::printing {

std::shared_ptr<const RecordRow::Shape> RecordRow::shapeOf(db::Query& query)
{
    auto shape = std::make_shared<Shape>();
    shape->source = query.objectName().isEmpty() ? QStringLiteral("Query") : query.objectName();
    for (int i = 0; i < query.fieldCount(); ++i) {
        shape->names << query.field(i).fieldName();
        shape->types << query.field(i).dataType();
    }
    return shape;
}

RecordRow RecordRow::currentWith(db::Query& query, std::shared_ptr<const Shape> shape)
{
    RecordRow row;
    row.m_shape = std::move(shape);
    row.m_values.reserve(query.fieldCount());
    for (int i = 0; i < query.fieldCount(); ++i)
        row.m_values << query.field(i).value();
    return row;
}

RecordRow RecordRow::current(db::Query& query)
{
    return currentWith(query, shapeOf(query));
}

std::vector<RecordRow> RecordRow::all(db::Query& query)
{
    std::vector<RecordRow> rows;
    const auto shape = shapeOf(query);
    // Rewinds first, so the caller's position in the query is lost.
    for (query.first(); !query.eof(); query.next())
        rows.push_back(currentWith(query, shape));
    return rows;
}

int RecordRow::indexOf(const QString& column) const
{
    // A default-constructed row has no shape, so asking it for any column raises the error below.
    // A row read from an empty query does have its shape and answers with nulls instead.
    if (m_shape) {
        for (int i = 0; i < m_shape->names.size(); ++i)
            if (m_shape->names[i].compare(column, Qt::CaseInsensitive) == 0)
                return i;
    }
    throw db::DatabaseError(
        QStringLiteral("%1: Field '%2' not found").arg(m_shape ? m_shape->source : QStringLiteral("Query"), column));
}

QVariant RecordRow::value(const QString& column) const
{
    return m_values[indexOf(column)];
}

bool RecordRow::isNull(const QString& column) const
{
    return value(column).isNull();
}

QString RecordRow::text(const QString& column) const
{
    const int i = indexOf(column);
    return db::Field::textOf(m_values[i], m_shape->types[i]);
}

double RecordRow::number(const QString& column) const
{
    return db::Field::floatOf(value(column));
}

qint64 RecordRow::integer(const QString& column) const
{
    return db::Field::largeIntOf(value(column));
}

QDateTime RecordRow::dateTime(const QString& column) const
{
    return db::Field::dateTimeOf(value(column));
}

} // namespace talmo::printing

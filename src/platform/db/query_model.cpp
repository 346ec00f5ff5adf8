/*
 * Relays a query's signals and fetched rows to a Qt view. The constructor ties the query's paired
 * before and after signals to the model's begin and end calls, while the read methods ask the
 * query afresh and keep no cell values. Captions and masks are the model's own state, keyed by
 * upper-cased field name, and are merged in when a header or cell is asked for. A destroyed query
 * leaves a null pointer, which then reads as an empty table.
 */
#include "platform/db/query_model.h"

#include "platform/app/exception_guard.h"
#include "platform/db/query.h"
#include "platform/format/formatter.h"

namespace talmo::db {

QueryModel::QueryModel(Query* query, QObject* parent) : QAbstractTableModel(parent), m_query(query)
{
    // Qt wants each begin call before the rows change and its end call after, so the query must
    // emit these signals in matching pairs around the change.
    connect(query, &Query::rowsAboutToBeReset, this, [this] { beginResetModel(); });
    connect(query, &Query::rowsReset, this, [this] { endResetModel(); });
    connect(query, &Query::rowsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(query, &Query::rowsInserted, this, [this] { endInsertRows(); });
    connect(query, &Query::rowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(query, &Query::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(query, &Query::valueChanged, this, [this](int row, int column) {
        const QModelIndex cell = index(row, column);
        emit dataChanged(cell, cell);
    });
    connect(query, &Query::fieldTypeChanged, this, [this](int column) {
        // Without rows there is no valid bottom index, so nothing is announced.
        if (rowCount() > 0)
            emit dataChanged(index(0, column), index(rowCount() - 1, column));
    });
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    // A flat table has no child rows, so a valid parent gives 0. Rows not yet fetched are left out
    // of the count.
    return parent.isValid() || !m_query || !m_query->isActive() ? 0 : m_query->fetchedCount();
}

bool QueryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_query && m_query->isActive() && m_query->fetchPending();
}

void QueryModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        app::guarded(this, [this] { m_query->fetchMore(); });
}

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_query || !m_query->isActive() ? 0 : m_query->fieldCount();
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!m_query || !index.isValid() || index.column() >= m_query->fieldCount())
        return QVariant();
    const Field& field = m_query->field(index.column());
    const bool numeric = field.dataType() == FieldType::Integer || field.dataType() == FieldType::Float;
    switch (role) {
    case Qt::EditRole:
        return m_query->value(index.row(), index.column());
    case Qt::DisplayRole: {
        const QVariant v = m_query->value(index.row(), index.column());
        const QString mask = m_formats.value(field.fieldName().toUpper());
        // A null value or a missing or empty mask falls through to the plain text form, so a null
        // is not formatted as 0.
        if (numeric && !mask.isEmpty() && !v.isNull())
            return format::formatFloat(mask, v.toDouble());
        return Field::textOf(v, field.dataType());
    }
    case Qt::TextAlignmentRole:
        return numeric ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return QVariant();
    }
}

void QueryModel::setCaption(const QString& fieldName, const QString& caption)
{
    m_captions.insert(fieldName.toUpper(), caption);
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void QueryModel::setDisplayFormat(const QString& fieldName, const QString& mask)
{
    m_formats.insert(fieldName.toUpper(), mask);
    // The mask's column is not looked up; the whole grid is announced as changed.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !m_query || section >= m_query->fieldCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Field& field = m_query->field(section);
    // A stored caption wins even when it is empty; the display name serves only where none was
    // set.
    return m_captions.value(field.fieldName().toUpper(), field.displayName());
}

} // namespace talmo::db

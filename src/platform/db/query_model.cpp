#include "platform/db/query_model.h"

#include "platform/db/query.h"

namespace talmo::db {

QueryModel::QueryModel(Query* query, QObject* parent) : QAbstractTableModel(parent), m_query(query)
{
    auto reset = [this] {
        beginResetModel();
        endResetModel();
    };
    connect(query, &Query::opened, this, reset);
    connect(query, &Query::closed, this, reset);
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_query || !m_query->isActive() ? 0 : m_query->recordCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_query || !m_query->isActive() ? 0 : m_query->fieldCount();
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!m_query || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return m_query->value(index.row(), index.column());
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !m_query || section >= m_query->fieldCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_query->field(section).displayName();
}

} // namespace talmo::db

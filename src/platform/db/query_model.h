#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

namespace talmo::db {

class Query;

// Read-only grid model over a query's rows. It shows the rows fetched so
// far and fetches more as the view reaches them; every change of the query's
// rows (opening, closing, fetching, cached edits) reaches the view.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryModel(Query* query, QObject* parent = nullptr);

    // The data set whose rows the model shows.
    Query* query() const { return m_query; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Column captions and number masks by field name; they outlive reopening.
    void setCaption(const QString& fieldName, const QString& caption);
    void setDisplayFormat(const QString& fieldName, const QString& mask);

private:
    QPointer<Query> m_query;
    QHash<QString, QString> m_captions;
    QHash<QString, QString> m_formats;
};

} // namespace talmo::db

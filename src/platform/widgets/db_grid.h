#pragma once

#include <QPointer>
#include <QTableView>

namespace talmo::db {
class Query;
class QueryModel;
} // namespace talmo::db

namespace talmo::widgets {

// A read-only data grid: one row a record of the data source's query, the
// grid's current row and the query's current record kept in step, a row
// indicator on the left, bold column titles that can be clicked, row and
// column lines. Rows are fetched as the grid reaches them; Ctrl+End goes to
// the last record (fetching the rest under the wait cursor), Ctrl+Home to
// the first. Each time the query opens, the columns fit their titles and the
// rows fetched (none wider than two thirds of the grid) and the last visible
// one takes the rest of the width.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    void setDataSource(db::QueryModel* source);
    db::QueryModel* dataSource() const;
    db::Query* dataSet() const;

    // The record row the grid shows as current, or -1 without rows.
    int currentRecord() const;

signals:
    // A click on the title of a column (a field of the data set).
    void titleClick(int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void followDataSet();
    void fitColumns();
    int firstVisibleColumn() const;

    QPointer<db::QueryModel> m_source;
    QMetaObject::Connection m_rowChanged;
    QMetaObject::Connection m_reset;
    bool m_syncing = false;
};

} // namespace talmo::widgets

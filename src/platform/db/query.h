#pragma once

#include "platform/db/field.h"
#include "platform/db/params.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <climits>
#include <deque>
#include <memory>
#include <vector>

namespace talmo::db {

class Database;

// A data set over one statement: the statement text is a list of lines with
// named parameters. Rows are fetched as they are needed: opening fetches the
// first batch, navigation and grids fetch further batches, and recordCount
// and last fetch the rest. The statement is finished once its last row is
// fetched, when the query closes and before its database unbinds. With
// cached updates every row is fetched at once; edits stay in memory, are
// never written to the database and can be cancelled.
class Query : public QObject {
    Q_OBJECT
public:
    // Rows fetched at a time: small results are read whole when opened, so
    // their statement never stays pending on the connection.
    static constexpr int kFetchBatch = 256;

    explicit Query(QObject* parent = nullptr);
    ~Query() override;

    // Where the statement runs: a database alias (default "Data_Base") or a
    // database object given directly.
    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& alias);
    void setDatabase(Database* database);
    Database* database() const;

    // Statement text.
    QStringList sql() const { return m_sql; }
    QString sqlText() const { return m_sql.join(u'\n'); }
    void setSql(const QString& text);
    void setSql(const QStringList& lines);
    void addSql(const QString& line);
    void clearSql();

    Params& params() { return m_params; }
    Param& paramByName(const QString& name) { return m_params.byName(name); }

    void open();
    void close();
    void execSql();
    bool isActive() const { return m_active; }

    // Navigation.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return !hasAtLeast(1); }
    int recordCount() const; // fetches every row
    int recNo() const { return rowCount() == 0 ? 0 : m_row + 1; }
    void moveTo(int row); // 0-based

    // Fetching.
    int fetchedCount() const { return rowCount(); }
    // Whether the statement may still give rows (false once a fetch failed).
    bool fetchPending() const { return bool(m_cursor); }
    bool allFetched() const { return !m_cursor && m_fetchError.isEmpty(); }
    // Whether the result holds at least `rows` rows; fetches no more than that.
    bool hasAtLeast(int rows) const;
    // Fetches up to `rows` more rows; the number fetched. Fetching after a
    // failed fetch raises its error again.
    int fetchMore(int rows = kFetchBatch);

    // Fields of the current row.
    int fieldCount() const { return int(m_fields.size()); }
    Field& field(int index); // IndexError past the end
    Field& fieldByName(const QString& name); // DatabaseError when absent
    Field* findField(const QString& name);
    QVariant value(int row, int column) const;

    // Cached updates: edits of the buffered rows, never written.
    bool cachedUpdates() const { return m_cachedUpdates; }
    void setCachedUpdates(bool on);
    void append(const QVector<QVariant>& row = {});
    void deleteRow();
    void cancelUpdates();

signals:
    void opened();
    void closed();
    void rowChanged();
    // For views over the rows: every change of the buffered rows is told
    // before and after it happens.
    void rowsAboutToBeReset();
    void rowsReset();
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    void valueChanged(int row, int column);
    // A column's type was settled by rows fetched later: its texts change.
    void fieldTypeChanged(int column);

private:
    friend class Field;
    friend class Database;
    struct Cursor;
    // How far a column's type is known: texts are looked at only until it is.
    struct ColumnTyping {
        bool settled = true;
        bool sawValue = false;
    };

    int rowCount() const { return m_columns ? int(m_cells.size() / size_t(m_columns)) : 0; }
    QVariant currentValue(int column) const;
    void setCurrentValue(int column, const QVariant& value);
    Database* resolveDatabase() const;
    void run(bool fetch);
    QString name() const;
    // Reads up to `rows` rows of the pending statement into `cells` and
    // finishes the statement at its end; the message of a failure, if any.
    template <class Cells>
    QString readRows(int rows, Cells& cells, std::vector<int>* retyped);
    bool observe(int column, const QVariant& value);
    int fetchRows(int rows);
    void fetchTo(int rows) const;
    void fetchAll() const { fetchTo(INT_MAX); }
    void releaseCursor();
    void requireEditable() const;

    QString m_databaseName = QStringLiteral("Data_Base");
    QPointer<Database> m_database;
    QStringList m_sql;
    Params m_params;
    bool m_active = false;
    bool m_cachedUpdates = false;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<ColumnTyping> m_typing;
    int m_columns = 0;
    // Row after row, m_columns cells each: one copy of the result.
    std::deque<QVariant> m_cells;
    // What cached updates changed, to undo in reverse order: the rows as
    // fetched cost no second copy.
    struct Edit {
        enum Kind { Set, Insert, Remove } kind;
        int row;
        int column;
        std::vector<QVariant> cells; // the value set over, or the row removed
    };
    std::vector<Edit> m_edits;
    std::unique_ptr<Cursor> m_cursor;
    QString m_fetchError; // a failed fetch: the rows after it are unknown
    int m_row = 0;
    bool m_eof = true;
    bool m_bof = true;
};

} // namespace talmo::db

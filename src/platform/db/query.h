#pragma once

#include "platform/db/field.h"
#include "platform/db/params.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

namespace talmo::db {

class Database;

// A buffered data set over one statement: the statement text is a list of
// lines with named parameters; opening fetches every row, so navigation in
// both directions and the record count are exact. With cached updates, edits
// stay in memory and are never written to the database.
class Query : public QObject {
    Q_OBJECT
public:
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
    bool isEmpty() const { return m_rows.empty(); }
    int recordCount() const { return int(m_rows.size()); }
    int recNo() const { return m_rows.empty() ? 0 : m_row + 1; }
    void moveTo(int row); // 0-based

    // Fields of the current row.
    int fieldCount() const { return int(m_fields.size()); }
    Field& field(int index); // IndexError past the end
    Field& fieldByName(const QString& name); // DatabaseError when absent
    Field* findField(const QString& name);
    QVariant value(int row, int column) const;

    // Cached updates: edits of the buffered rows, never written.
    bool cachedUpdates() const { return m_cachedUpdates; }
    void setCachedUpdates(bool on) { m_cachedUpdates = on; }
    void append(const QVector<QVariant>& row = {});
    void deleteRow();
    void cancelUpdates();

signals:
    void opened();
    void closed();
    void rowChanged();

private:
    friend class Field;
    friend class Database;
    QVariant currentValue(int column) const;
    void setCurrentValue(int column, const QVariant& value);
    Database* resolveDatabase() const;
    void run(bool fetch);
    QString name() const;

    QString m_databaseName = QStringLiteral("Data_Base");
    QPointer<Database> m_database;
    QStringList m_sql;
    Params m_params;
    bool m_active = false;
    bool m_cachedUpdates = false;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<QVector<QVariant>> m_rows;
    std::vector<QVector<QVariant>> m_originalRows;
    int m_row = 0;
    bool m_eof = true;
    bool m_bof = true;
};

} // namespace talmo::db

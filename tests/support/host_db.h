#pragma once

#include <QSqlDatabase>
#include "platform/db/server_address.h"
#include "support/printers.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace talmo::test {

// The engine of the host database the suites run on: SQLite, or with
// TALMO_TEST_ENGINE=postgres the throwaway server that scripts/pg.sh starts.
enum class Engine { Sqlite, Postgres };
Engine testEngine();
// The throwaway server's administrator, from scripts/pg.sh's environment; a
// test that needs the server fails without it.
db::ServerAddress testServer();

// A fresh host database per test, built by the same schema code as the
// sample (a folder on SQLite, a database of its own on PostgreSQL);
// optionally filled with the sample data.
class HostDb {
public:
    explicit HostDb(bool withSample = true, const QString& user = QStringLiteral("FATURAMENTO"));
    HostDb(Engine engine, bool withSample, const QString& user = QStringLiteral("FATURAMENTO"));
    ~HostDb();

    QSqlDatabase& db() { return m_db; }
    Engine engine() const { return m_engine; }
    // The folder of a SQLite host database.
    QString folder() const { return m_dir.path(); }
    // The database of a PostgreSQL host database.
    QString databaseName() const { return m_database; }
    // Another session on the same folder (another user's connection).
    QSqlDatabase openSecondSession(const QString& connectionName, const QString& user = QStringLiteral("OUTRO"));
    void exec(const QString& sql, const QVariantList& values = {});
    // As the database's owner: what the clerk's login may not do (change a
    // table, make a trigger). The same session on SQLite.
    void execAsOwner(const QString& sql);
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    static QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

private:
    Engine m_engine;
    QTemporaryDir m_dir;
    QString m_database;
    QString m_name;
    QSqlDatabase m_db;
    QStringList m_extra;
};

// Starts the library as the host's load does, and shuts it down at the end
// of the scope; DBSync binds it to the given session.
class LibraryScope {
public:
    LibraryScope();
    ~LibraryScope();
    void dbSync(QSqlDatabase& db);
};

} // namespace talmo::test

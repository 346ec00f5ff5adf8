#pragma once

#include <QSqlDatabase>
#include <QString>

#include "platform/db/server_address.h"

// The reference host's database session under the user's login: a complete
// host database folder opened as it is, or the sample generated into a new
// or empty folder. A folder with schema files missing or empty is refused.
// On a PostgreSQL server the database plays the folder: the sample goes into
// a database without the host's schemas, one that has them is used as it is.
class HostSession {
public:
    enum class Engine { Sqlite, Postgres };
    struct Options {
        Engine engine = Engine::Sqlite;
        QString folder;
        talmo::db::ServerAddress server; // the administrator's address, on PostgreSQL
        QString user = QStringLiteral("FATURAMENTO");
        quint32 seed = 20261215;
        int scale = 1;
        int language = 1;
        int company = 1;
    };

    explicit HostSession(const Options& options);
    ~HostSession();

    QSqlDatabase& database() { return m_db; }
    const Options& options() const { return m_options; }

    // The connection parameters for the library, written uncommitted in this
    // session as the plug-in expects them.
    void writeSessionParameters();
    void commit();

private:
    void openSqlite();
    void openPostgres();
    void createSample();
    void closeConnection();

    Options m_options;
    QString m_connectionName;
    QSqlDatabase m_db;
};

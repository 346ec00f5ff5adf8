#pragma once

// A host database with the sample on the PostgreSQL server of scripts/pg.sh
// (TALMO_PG_*), made for one benchmark run and dropped after it; the clerk
// FATURAMENTO logs in with a password of the run.

#include "hostdb/host_database.h"
#include "hostdb/postgres_host.h"
#include "hostdb/sample.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <stdexcept>

namespace talmo::bench {

class ServerDatabase {
public:
    explicit ServerDatabase(int scale)
    {
        const auto server = hostdb::scriptServer();
        if (!server)
            throw std::runtime_error("run it under bash scripts/pg.sh: it needs the PostgreSQL server");
        m_server = *server;
        m_server.database = QStringLiteral("talmo_bench_%1").arg(QCoreApplication::applicationPid());
        password = QString::number(QRandomGenerator::system()->generate64(), 36);
        hostdb::dropPostgresDatabase(m_server, m_server.database);
        hostdb::createPostgresDatabase(m_server, m_server.database);
        {
            QSqlDatabase admin = hostdb::openPostgresAdmin(m_server, QStringLiteral("bench-admin"));
            admin.transaction();
            hostdb::createSchema(admin);
            hostdb::SampleOptions options;
            options.scale = scale;
            hostdb::generateSample(admin, options);
            admin.commit();
            // Fresh statistics, as a server that has run for a while has them.
            hostdb::exec(admin, QStringLiteral("ANALYZE"));
            hostdb::ensurePostgresLogin(admin, QStringLiteral("FATURAMENTO"), password);
            admin.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-admin"));
    }
    ~ServerDatabase()
    {
        try {
            hostdb::dropPostgresDatabase(m_server, m_server.database);
        } catch (const std::exception&) {
        }
    }
    // The clerk's session, over the socket.
    QSqlDatabase open(const QString& connectionName) const
    {
        return hostdb::openPostgresSession(m_server, connectionName, QStringLiteral("FATURAMENTO"), password);
    }
    const db::ServerAddress& server() const { return m_server; }

    QString password;

private:
    db::ServerAddress m_server;
};

} // namespace talmo::bench

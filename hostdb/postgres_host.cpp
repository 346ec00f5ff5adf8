// Sessions, databases and logins of the reference host database on PostgreSQL.
#include "hostdb/postgres_host.h"

#include "hostdb/host_database.h"
#include "platform/db/database.h"
#include "platform/db/dialect_postgres.h"
#include "platform/db/errors.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>

namespace talmo::hostdb {

namespace {

QString serverText(const PgServer& s)
{
    return QStringLiteral("'%1' at %2 port %3").arg(s.database, s.host.isEmpty() ? QStringLiteral("localhost") : s.host).arg(s.port);
}

QString quoteIdentifier(const QSqlDatabase& db, const QString& name)
{
    return db.driver()->escapeIdentifier(name, QSqlDriver::TableName);
}

QString quoteLiteral(const QSqlDatabase& db, const QString& text)
{
    QSqlField field(QStringLiteral("value"), QMetaType(QMetaType::QString));
    field.setValue(text);
    return db.driver()->formatValue(field);
}

// A maintenance session of the administrator, closed with its scope.
class AdminSession {
public:
    explicit AdminSession(const PgServer& server)
        : m_name(QStringLiteral("talmo-pg-admin-%1").arg(++s_serial)),
          m_db(openPostgresAdmin(server, m_name))
    {
    }
    ~AdminSession()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    const QSqlDatabase& db() const { return m_db; }

private:
    static inline std::atomic<int> s_serial{0};
    QString m_name;
    QSqlDatabase m_db;
};

} // namespace

void ensureClerkRole(const QSqlDatabase& admin)
{
    exec(admin, QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'talmo_user') THEN "
                               "CREATE ROLE talmo_user NOLOGIN; END IF; END $$"));
}

PgServer PgServer::fromUri(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres")))
        throw db::DatabaseError(QStringLiteral("Not a PostgreSQL address: %1 (postgresql://user@host:port/database)")
                                    .arg(QUrl(text).toDisplayString(QUrl::RemovePassword)));
    PgServer s;
    s.host = url.host();
    s.port = url.port(5432);
    s.database = url.path().mid(1);
    s.user = url.userName();
    s.password = url.password();
    const QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("host")))
        s.host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    return s;
}

QString PgServer::uri() const
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(user);
    url.setPort(port);
    url.setPath(u'/' + database);
    if (host.startsWith(u'/')) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("host"), host);
        url.setQuery(query);
    } else {
        url.setHost(host);
    }
    return url.toString();
}

PgServer PgServer::withDatabase(const QString& name) const
{
    PgServer s = *this;
    s.database = name;
    return s;
}

namespace {

QSqlDatabase connect(const PgServer& server, const QString& connectionName, const QString& login,
                     const QString& password, bool prepared)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        throw db::DatabaseError(QStringLiteral("Qt's PostgreSQL driver (QPSQL, Debian's libqt6sql6-psql) is not installed"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setDatabaseName(server.database);
    db.setUserName(login.toLower());
    db.setPassword(password);
    db.setConnectOptions(
        QStringLiteral("connect_timeout=10;application_name=talmo-reports;options='-c client_min_messages=warning'"));
    auto fail = [&](const QString& message) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw db::DatabaseError(message);
    };
    if (!db.open())
        fail(QStringLiteral("Cannot connect to the PostgreSQL database %1 as %2: %3")
                 .arg(serverText(server), login.toLower(),
                      db::OracleOnPostgres::serverMessage(db.lastError().databaseText() + u'\n'
                                                          + db.lastError().driverText())));
    if (!prepared)
        return db;
    try {
        db::prepareHostConnection(db, login);
    } catch (const std::exception& e) {
        db.close();
        fail(QString::fromUtf8(e.what()));
    }
    return db;
}

} // namespace

QSqlDatabase openPostgresSession(const PgServer& server, const QString& connectionName, const QString& login,
                                 const QString& password)
{
    return connect(server, connectionName, login, password, true);
}

QSqlDatabase openPostgresAdmin(const PgServer& server, const QString& connectionName)
{
    return connect(server, connectionName, server.user, server.password, false);
}

bool hasPostgresHostSchema(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = 'talmo'")) || !q.next())
        throw db::DatabaseError(db::OracleOnPostgres::serverMessage(q.lastError().databaseText()));
    return q.value(0).toInt() > 0;
}

void createPostgresDatabase(const PgServer& admin, const QString& name, const QString& templateDatabase)
{
    AdminSession session(admin.withDatabase(QStringLiteral("postgres")));
    const QSqlDatabase& db = session.db();
    const QString sql = templateDatabase.isEmpty()
        ? QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C.UTF-8'")
              .arg(quoteIdentifier(db, name))
        : QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(quoteIdentifier(db, name), quoteIdentifier(db, templateDatabase));
    exec(db, sql);
    if (templateDatabase.isEmpty()) {
        AdminSession fresh(admin.withDatabase(name));
        exec(fresh.db(), QStringLiteral("CREATE EXTENSION IF NOT EXISTS orafce"));
    }
}

void dropPostgresDatabase(const PgServer& admin, const QString& name)
{
    AdminSession session(admin.withDatabase(QStringLiteral("postgres")));
    exec(session.db(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoteIdentifier(session.db(), name)));
}

void ensurePostgresLogin(const QSqlDatabase& admin, const QString& user, const QString& password)
{
    const QString role = user.toLower();
    // Two sessions may ask for the same login at once: one creates it.
    struct Lock {
        const QSqlDatabase& db;
        explicit Lock(const QSqlDatabase& d) : db(d) { exec(db, QStringLiteral("SELECT pg_advisory_lock(20261215)")); }
        ~Lock() { QSqlQuery(db).exec(QStringLiteral("SELECT pg_advisory_unlock(20261215)")); }
    } lock(admin);
    ensureClerkRole(admin);
    QSqlQuery q(admin);
    q.prepare(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"));
    q.addBindValue(role);
    if (!q.exec() || !q.next())
        throw db::DatabaseError(db::OracleOnPostgres::serverMessage(q.lastError().databaseText()));
    const QString name = quoteIdentifier(admin, role);
    if (q.value(0).toInt() == 0)
        exec(admin, QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE talmo_user").arg(name));
    else
        exec(admin, QStringLiteral("GRANT talmo_user TO %1").arg(name));
    // Role statements take no parameters: the password goes in as a quoted literal.
    if (!password.isEmpty())
        exec(admin, QStringLiteral("ALTER ROLE %1 PASSWORD %2").arg(name, quoteLiteral(admin, password)));
}

} // namespace talmo::hostdb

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

// Names built into statements go through here, since SQL parameters can stand only for values.
// Quoting keeps upper and lower case as written, so a role name must already be in its stored
// case.
QString quoteIdentifier(const QSqlDatabase& db, const QString& name)
{
    return db.driver()->escapeIdentifier(name, QSqlDriver::TableName);
}

// The field is typed as a string so that the driver formats it as text: it adds the surrounding
// quotes and doubles inner ones, so ab'c becomes 'ab''c'. Callers must not add quotes of their
// own.
QString quoteLiteral(const QSqlDatabase& db, const QString& text)
{
    QSqlField field(QStringLiteral("value"), QMetaType(QMetaType::QString));
    field.setValue(text);
    return db.driver()->formatValue(field);
}

// A maintenance session of the administrator, closed with its scope.
class AdminSession {
public:
    // Qt finds connections by name, so the counter gives each session its own: talmo-pg-admin-1,
    // then talmo-pg-admin-2. m_name must stay declared before m_db, because members initialise in
    // that order and opening m_db uses the name.
    explicit AdminSession(const PgServer& server)
        : m_name(QStringLiteral("talmo-pg-admin-%1").arg(++s_serial)),
          m_db(openPostgresAdmin(server, m_name))
    {
    }
    ~AdminSession()
    {
        m_db.close();
        // Qt expects no live handle when a connection is removed, so the member is replaced by an
        // empty one first.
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

// CREATE ROLE has no IF NOT EXISTS form, hence the catalogue check inside a DO block. The role is
// NOLOGIN: it only groups the logins that are made members of it.
void ensureClerkRole(const QSqlDatabase& admin)
{
    exec(admin, QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'talmo_user') THEN "
                               "CREATE ROLE talmo_user NOLOGIN; END IF; END $$"));
}

QSqlDatabase openPostgresSession(const PgServer& server, const QString& connectionName, const QString& login,
                                 const QString& password)
{
    return db::openPostgresConnection(server, connectionName, login, password, true);
}

QSqlDatabase openPostgresAdmin(const PgServer& server, const QString& connectionName)
{
    return db::openPostgresConnection(server, connectionName, server.user, server.password, false);
}

bool hasPostgresHostSchema(const QSqlDatabase& db)
{
    // A count returns one row even when it is zero, so a missing row is treated as an error like a
    // failed query. Only the schema's presence is tested, not its tables.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = 'talmo'")) || !q.next())
        throw db::DatabaseError(db::OracleOnPostgres::serverMessage(q.lastError().databaseText()));
    return q.value(0).toInt() > 0;
}

// Without a template the database starts from template0, which accepts an encoding and locale
// different from the server's defaults. With one, it is a copy that brings the template's
// extensions along, so the orafce step is skipped. PostgreSQL refuses to copy a template while
// other sessions are connected to it.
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
        // Extensions belong to a single database, so this needs a second session connected to the
        // new one.
        AdminSession fresh(admin.withDatabase(name));
        exec(fresh.db(), QStringLiteral("CREATE EXTENSION IF NOT EXISTS orafce"));
    }
}

void dropPostgresDatabase(const PgServer& admin, const QString& name)
{
    // A session cannot drop the database it is connected to, so this one connects to postgres.
    // FORCE ends other sessions still using the target, and a missing database is no error.
    AdminSession session(admin.withDatabase(QStringLiteral("postgres")));
    exec(session.db(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoteIdentifier(session.db(), name)));
}

void ensurePostgresLogin(const QSqlDatabase& admin, const QString& user, const QString& password)
{
    // Lower-casing makes the lookup and the quoted name agree: Maria and MARIA both become the
    // role maria.
    const QString role = user.toLower();
    // Two sessions may ask for the same login at once: one creates it.
    struct Lock {
        const QSqlDatabase& db;
        explicit Lock(const QSqlDatabase& d) : db(d) { exec(db, QStringLiteral("SELECT pg_advisory_lock(20261215)")); }
        // Runs on every way out of the function, exceptions included. The result is ignored, so a
        // failed unlock does not throw from the destructor.
        ~Lock() { QSqlQuery(db).exec(QStringLiteral("SELECT pg_advisory_unlock(20261215)")); }
    } lock(admin);
    ensureClerkRole(admin);
    QSqlQuery q(admin);
    q.prepare(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"));
    q.addBindValue(role);
    if (!q.exec() || !q.next())
        throw db::DatabaseError(db::OracleOnPostgres::serverMessage(q.lastError().databaseText()));
    const QString name = quoteIdentifier(admin, role);
    // An existing role only gains the membership, and repeating that grant is harmless. An empty
    // password leaves the role's current one unchanged.
    if (q.value(0).toInt() == 0)
        exec(admin, QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE talmo_user").arg(name));
    else
        exec(admin, QStringLiteral("GRANT talmo_user TO %1").arg(name));
    // Role statements take no parameters: the password goes in as a quoted literal.
    if (!password.isEmpty())
        exec(admin, QStringLiteral("ALTER ROLE %1 PASSWORD %2").arg(name, quoteLiteral(admin, password)));
}

// Host and port are both required: if either is unset or empty there is no server. The fallbacks
// for database and user apply only when the variable is unset, so one set to empty stays empty.
std::optional<PgServer> scriptServer()
{
    if (qEnvironmentVariableIsEmpty("TALMO_PG_HOST") || qEnvironmentVariableIsEmpty("TALMO_PG_PORT"))
        return std::nullopt;
    PgServer s;
    s.host = qEnvironmentVariable("TALMO_PG_HOST");
    s.port = qEnvironmentVariable("TALMO_PG_PORT").toInt();
    s.database = qEnvironmentVariable("TALMO_PG_DATABASE", QStringLiteral("talmo"));
    s.user = qEnvironmentVariable("TALMO_PG_USER", QStringLiteral("postgres"));
    s.password = qEnvironmentVariable("TALMO_PG_PASSWORD");
    return s;
}

} // namespace talmo::hostdb

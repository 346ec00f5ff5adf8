/*
 * Gives a test its own host database, on SQLite in a temporary folder or on a PostgreSQL server.
 * For PostgreSQL a template is built once under a server-wide lock and then copied, while SQLite
 * gets its sample generated anew. Every connection has a name in Qt's registry, and its handles
 * are closed and dropped before that name is removed. LibraryScope separately brackets the use of
 * the host library.
 */
#include "support/host_db.h"

#include "host/library.h"
#include "hostdb/host_database.h"
#include "hostdb/postgres_host.h"
#include "hostdb/sample.h"
#include "platform/db/database.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace talmo::test {

namespace {

// Shared by connection and database names, so that no two made in this process collide.
int g_serial = 0;

// The administrator's session on the server's maintenance database.
class AdminConnection {
public:
    AdminConnection() : m_name(QStringLiteral("test-admin-%1").arg(++g_serial))
    {
        m_db = hostdb::openPostgresAdmin(testServer().withDatabase(QStringLiteral("postgres")), m_name);
    }
    ~AdminConnection()
    {
        m_db.close();
        // Qt expects no live handle when a connection is removed, and the member would outlive
        // this body, so it is emptied by hand.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    const QSqlDatabase& db() const { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

// A database made once per server and copied for each test: the host's
// schema alone, or with the sample of `user` too. Several test processes
// may want it at once: the first makes it, the others wait.
QString templateDatabase(bool withSample, const QString& user)
{
    const db::ServerAddress server = testServer();
    // PostgreSQL folds unquoted names to lower case while the datname lookup is exact, hence
    // toLower(): user "Ana" gives talmo_modelo_amostra_ana. Without the sample the user plays no
    // part, and one template serves all.
    const QString name = withSample ? QStringLiteral("talmo_modelo_amostra_%1").arg(user.toLower())
                                    : QStringLiteral("talmo_modelo_vazio");
    AdminConnection admin;
    // The lock belongs to this session and blocks other processes here until it is released.
    hostdb::exec(admin.db(), QStringLiteral("SELECT pg_advisory_lock(4242)"));
    // Declared after admin and so destroyed before it: the unlock runs while the session is still
    // open, on an early return or an exception too.
    struct Unlock {
        const QSqlDatabase& db;
        ~Unlock() { QSqlQuery(db).exec(QStringLiteral("SELECT pg_advisory_unlock(4242)")); }
    } unlock{admin.db()};
    // Looked up only under the lock, so a process that waited finds the template the first one
    // finished.
    if (HostDb::scalar(admin.db(), QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?"), {name}).toInt() > 0)
        return name;
    const QString building = name + QStringLiteral("_em_obra");
    // A build that broke off earlier may have left a database under this name.
    hostdb::dropPostgresDatabase(server, building);
    hostdb::createPostgresDatabase(server, building);
    {
        const QString connection = QStringLiteral("test-template-%1").arg(++g_serial);
        QSqlDatabase db = hostdb::openPostgresSession(server.withDatabase(building), connection, server.user, server.password);
        hostdb::createPostgresSchema(db);
        if (withSample) {
            hostdb::SampleOptions options;
            options.user = user;
            db.transaction();
            hostdb::generateSample(db, options);
            db.commit();
        }
        // The tests' own tables are made by the clerk's login.
        for (const QString& schema : talmo::db::hostSchemaNames())
            hostdb::exec(db, QStringLiteral("GRANT CREATE ON SCHEMA %1 TO talmo_user").arg(schema));
        // PostgreSQL refuses to rename a database that has sessions, so this one ends first.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }
    // Renamed only when complete: a half-made copy is never taken for one.
    hostdb::exec(admin.db(), QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
    return name;
}

} // namespace

// An unset or empty variable means SQLite. Any other unknown value throws, so that a typo does not
// quietly run the tests on the wrong engine.
Engine testEngine()
{
    const QByteArray engine = qgetenv("TALMO_TEST_ENGINE");
    if (engine.isEmpty() || engine == "sqlite")
        return Engine::Sqlite;
    if (engine == "postgres")
        return Engine::Postgres;
    throw std::runtime_error("TALMO_TEST_ENGINE is neither sqlite nor postgres: " + engine.toStdString());
}

db::ServerAddress testServer()
{
    const auto s = hostdb::scriptServer();
    if (!s)
        throw std::runtime_error("This test needs the throwaway PostgreSQL server: run it under bash scripts/pg.sh "
                                 "(TALMO_PG_HOST and TALMO_PG_PORT are not set)");
    return *s;
}

HostDb::HostDb(bool withSample, const QString& user) : HostDb(testEngine(), withSample, user) {}

HostDb::HostDb(Engine engine, bool withSample, const QString& user)
    : m_engine(engine), m_name(QStringLiteral("test-host-%1").arg(++g_serial))
{
    if (engine == Engine::Postgres) {
        const db::ServerAddress server = testServer();
        const QString model = templateDatabase(withSample, user);
        // The process id keeps parallel test processes apart. The serial has moved on since m_name
        // was set: with the template already there, the first HostDb of process 1234 is
        // test-host-1 on talmo_teste_1234_2.
        m_database = QStringLiteral("talmo_teste_%1_%2").arg(QCoreApplication::applicationPid()).arg(g_serial);
        // Process ids come round again, so an earlier run may have left this name.
        hostdb::dropPostgresDatabase(server, m_database);
        hostdb::createPostgresDatabase(server, m_database, model);
        {
            AdminConnection admin;
            // Logins belong to the server and do not come with the copied database, so the user's
            // is seen to before the session opens.
            hostdb::ensurePostgresLogin(admin.db(), user);
        }
        m_db = hostdb::openPostgresSession(server.withDatabase(m_database), m_name, user);
    } else {
        if (!m_dir.isValid())
            throw std::runtime_error("cannot create a temporary folder");
        m_db = hostdb::openHostDatabase(m_dir.path(), m_name, user);
        if (withSample) {
            hostdb::SampleOptions options;
            options.user = user;
            m_db.transaction();
            hostdb::generateSample(m_db, options);
            m_db.commit();
        }
    }
    hostdb::setSessionCompany(m_db, 1);
}

HostDb::~HostDb()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    // Second sessions are closed before the drop, since PostgreSQL by default refuses to drop a
    // database in use. The false keeps database() from reopening one just to close it.
    for (const QString& name : m_extra) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    if (m_engine == Engine::Postgres) {
        // An exception leaving a destructor would end the whole test process.
        try {
            hostdb::dropPostgresDatabase(testServer(), m_database);
        } catch (const std::exception&) {
            // The server may be gone with the test; its folder goes with pg.sh.
        }
    }
}

QSqlDatabase HostDb::openSecondSession(const QString& connectionName, const QString& user)
{
    // Noted before opening, so the destructor removes the connection even when the opening throws.
    m_extra << connectionName;
    if (m_engine == Engine::Postgres) {
        {
            AdminConnection admin;
            hostdb::ensurePostgresLogin(admin.db(), user);
        }
        return hostdb::openPostgresSession(testServer().withDatabase(m_database), connectionName, user);
    }
    return hostdb::openHostDatabase(m_dir.path(), connectionName, user);
}

void HostDb::exec(const QString& sql, const QVariantList& values)
{
    hostdb::exec(m_db, sql, values);
}

// Runs one statement over a short-lived administrator's connection to the test database. SQLite
// takes the ordinary session instead.
void HostDb::execAsOwner(const QString& sql)
{
    if (m_engine != Engine::Postgres) {
        exec(sql);
        return;
    }
    // Cleans up in its destructor, so the connection goes even when the opening or the statement
    // throws.
    struct Owner {
        QString name;
        QSqlDatabase db;
        ~Owner()
        {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
    } owner{m_name + QStringLiteral("-owner"), {}};
    owner.db = hostdb::openPostgresAdmin(testServer().withDatabase(m_database), owner.name);
    hostdb::exec(owner.db, sql);
}

QVariant HostDb::scalar(const QString& sql, const QVariantList& values)
{
    return scalar(m_db, sql, values);
}

// Values bind to the placeholders in order, and the first column of the first row is returned. A
// query without rows throws just like a failed one, so callers need SQL that yields a row, such as
// a count.
QVariant HostDb::scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        throw std::runtime_error((q.lastError().text() + QLatin1String(" [") + sql + u']').toStdString());
    return q.value(0);
}

LibraryScope::LibraryScope()
{
    host::startUp();
}

// Runs when the scope ends, also while an exception unwinds the test, with LibExit ahead of
// shutDown.
LibraryScope::~LibraryScope()
{
    host::LibExit();
    host::shutDown();
}

void LibraryScope::dbSync(QSqlDatabase& db)
{
    host::DBSync(&db);
}

} // namespace talmo::test

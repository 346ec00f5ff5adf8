/*
 * Gives queries a connection found by alias, either borrowed from an outside owner or opened on
 * first use from the parameter list. connection() is the entry point: when nothing is live it
 * picks a back end, opens it and runs the after-connect handler. The m_bound and m_own flags
 * record who owns the connection, and so whether disconnect() closes it or just lets go. The
 * folder functions build a host database from one SQLite file per schema, attached to an in-memory
 * connection, then run the dialect setup and the initializers registered by that time.
 */
#include "platform/db/database.h"

#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/server_address.h"
#include "platform/db/sqlite_session.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QThread>
#include <QUrl>

namespace talmo::db {

namespace {

QList<QPointer<Database>>& aliasRegistry()
{
    static QList<QPointer<Database>> list;
    return list;
}

const QString kOpenDatabase = QStringLiteral("Cannot perform this operation on an open database");

QString connectionErrorText(const QSqlError& e)
{
    return sqlErrorText(e, QStringLiteral("The database refused the connection"));
}

} // namespace

Database::Database(QObject* parent) : QObject(parent)
{
    aliasRegistry().append(this);
}

Database::~Database()
{
    aliasRegistry().removeAll(this);
    disconnect();
}

void Database::setAliasName(const QString& alias)
{
    m_alias = alias;
}

Database* Database::findByAlias(const QString& alias)
{
    // Objects without an alias are skipped, so an empty alias finds nothing. When two share an
    // alias, the one created first wins.
    for (const auto& db : aliasRegistry())
        if (db && !db->m_alias.isEmpty() && db->m_alias.compare(alias, Qt::CaseInsensitive) == 0)
            return db;
    return nullptr;
}

QString Database::paramsText() const
{
    QString text;
    for (const QString& line : m_params)
        text += line + QLatin1String("\r\n");
    return text;
}

void Database::setParams(const QString& text)
{
    // CRLF stands first in the pattern so that it counts as one break, not two. The text
    // "A=1\r\nB=2\r\n" splits into "A=1", "B=2" and an empty piece; dropping that last piece lets
    // the output of paramsText() come back as the same list.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    setParams(lines);
}

void Database::setParams(const QStringList& lines)
{
    if (connected())
        throw DatabaseError(kOpenDatabase);
    m_params = lines;
}

QString Database::paramValue(const QString& name) const
{
    for (const QString& line : m_params) {
        // The split is at the first '=', so "SERVER NAME=a=b" yields "a=b". A line without '=' is
        // a name with an empty value, which looks the same as a missing name here; hasParam()
        // tells the two apart.
        const qsizetype eq = line.indexOf(u'=');
        const QString key = eq < 0 ? line : line.left(eq);
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return QString();
}

bool Database::hasParam(const QString& name) const
{
    for (const QString& line : m_params) {
        const qsizetype eq = line.indexOf(u'=');
        if ((eq < 0 ? line : line.left(eq)).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void Database::bindHandle(QSqlDatabase* handle)
{
    if (!handle || !handle->isValid() || !handle->driver())
        throw DatabaseError(QStringLiteral("Invalid database handle"));
    // Qt allows a connection to be used only from the thread that owns it.
    if (handle->driver()->thread() != QThread::currentThread())
        throw DatabaseError(QStringLiteral("Database handle owned by a different session"));
    if (!handle->isOpen())
        throw DatabaseError(QStringLiteral("Database handle is not open"));
    if (connected())
        throw DatabaseError(kOpenDatabase);
    // Preparation comes before any member changes, so if it throws the object stays unbound.
    const Dialect& d = Dialect::forDriver(handle->driverName());
    d.prepareConnection(*handle);
    m_connection = *handle;
    m_bound = true;
}

void Database::unbindHandle()
{
    if (!m_bound)
        return;
    // No statement of ours may stay pending on the owner's connection: open
    // data sets read their remaining rows now.
    const auto sets = m_dataSets;
    // The loop walks a copy, so a data set that attaches or detaches meanwhile cannot upset the
    // iteration.
    for (const auto& q : sets)
        if (q && q->fetchPending())
            q->fetchAll();
    // Only our copy goes: the owner's connection stays open.
    m_connection = QSqlDatabase();
    m_bound = false;
}

void Database::attach(Query* q)
{
    if (!m_dataSets.contains(q))
        m_dataSets.append(q);
}

void Database::detach(Query* q)
{
    m_dataSets.removeAll(q);
}

void Database::closeDataSets()
{
    // Closing may change m_dataSets, hence the copy. Entries whose query was already destroyed are
    // null and are cleared out at the end.
    const auto sets = m_dataSets;
    for (const auto& q : sets)
        if (q)
            q->close();
    m_dataSets.removeAll(nullptr);
}

void Database::disconnect()
{
    // Data sets close while the connection is still live. Done before unbindHandle(), this also
    // spares it from fetching the remaining rows of sets that are going away.
    closeDataSets();
    if (m_bound)
        unbindHandle();
    if (m_own) {
        m_connection.close();
        // Our copy must be released before removeDatabase(), since Qt expects no live copy of a
        // connection that is being removed.
        m_connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_ownConnectionName);
        m_own = false;
    }
}

QSqlDatabase Database::connection()
{
    if (!connected())
        openOwnConnection();
    return m_connection;
}

const Dialect& Database::dialect()
{
    // Asking for the dialect can open the connection, and so can throw the same errors.
    return Dialect::forDriver(connection().driverName());
}

void Database::openOwnConnection()
{
    // The serial keeps names unique even for equal or empty aliases; addDatabase() with a name
    // already in use would replace that other connection.
    static int serial = 0;
    m_ownConnectionName = QStringLiteral("talmo-db-%1-%2").arg(m_alias).arg(++serial);
    const QString server = paramValue(QStringLiteral("SERVER NAME"));
    const QString user = paramValue(QStringLiteral("USER NAME"));
    // The server value decides before the driver name does: an existing folder opens as SQLite
    // files even though m_driver starts as "ORACLE". A server URI is tried next, and the Oracle
    // branch also needs its Qt plug-in, otherwise the error below is thrown.
    if (!server.isEmpty() && QFileInfo(server).isDir()) {
        // Its own connection opens the host's files; it never makes a database.
        m_connection = openHostDatabaseFolder(server, m_ownConnectionName, user, HostFolderMode::ExistingOnly);
    } else if (ServerAddress::isServerUri(server)) {
        // The host database on a PostgreSQL server, under the configured login.
        const ServerAddress address = ServerAddress::fromUri(server);
        m_connection = openPostgresConnection(address, m_ownConnectionName, user.isEmpty() ? address.user : user,
                                              paramValue(QStringLiteral("PASSWORD")));
    } else if (m_driver.compare(QLatin1String("ORACLE"), Qt::CaseInsensitive) == 0
               && QSqlDatabase::isDriverAvailable(QStringLiteral("QOCI"))) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QOCI"), m_ownConnectionName);
        db.setDatabaseName(server);
        db.setUserName(user);
        db.setPassword(paramValue(QStringLiteral("PASSWORD")));
        if (!db.open()) {
            const QString msg = connectionErrorText(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_ownConnectionName);
            throw DatabaseError(msg);
        }
        m_connection = db;
    } else {
        throw DatabaseError(QStringLiteral("Unable to connect to database server '%1'").arg(server));
    }
    // Set before the handler runs: connected() is then true, so a handler calling connection()
    // gets this one instead of opening another, and disconnect() in the catch block knows it has
    // something to close.
    m_own = true;
    if (m_afterConnect) {
        try {
            m_afterConnect(this);
        } catch (...) {
            disconnect();
            throw;
        }
    }
}

// ---- host database folders ------------------------------------------------

QStringList hostSchemaNames()
{
    // These names serve as file names, as attached schema names and as the completeness check, so
    // adding one makes existing folders without its file count as incomplete.
    return {QStringLiteral("talmo"),     QStringLiteral("talmo_fis"), QStringLiteral("talmo_fin"),
            QStringLiteral("talmo_ven"), QStringLiteral("talmo_mat"), QStringLiteral("talmo_rh"),
            QStringLiteral("talmo_nfe")};
}

namespace {
std::vector<ConnectionInitializer>& initializers()
{
    static std::vector<ConnectionInitializer> list;
    return list;
}
} // namespace

void addConnectionInitializer(ConnectionInitializer init)
{
    // Connections prepared earlier are not revisited; only later calls of prepareHostConnection()
    // run the new initializer.
    initializers().push_back(std::move(init));
}

void prepareHostConnection(const QSqlDatabase& db, const QString& user)
{
    const Dialect& d = Dialect::forDriver(db.driverName());
    d.prepareConnection(db);
    // The user is stored in the SQLite session before the initializers run, so they can already
    // read it.
    if (sqliteHandle(db))
        sqliteSession(db).user = user;
    for (const auto& init : initializers())
        init(db);
}

QStringList hostDatabaseFolderDefects(const QString& folder)
{
    QStringList defects;
    const QDir dir(folder);
    for (const QString& schema : hostSchemaNames()) {
        const QString file = schema + QLatin1String(".sqlite");
        const QFileInfo info(dir.filePath(file));
        if (!info.exists())
            defects << file + QLatin1String(" is missing");
        else if (!info.isFile())
            defects << file + QLatin1String(" is not a file");
        else if (info.size() == 0)
            defects << file + QLatin1String(" is empty");
    }
    return defects;
}

QSqlDatabase openHostDatabaseFolder(const QString& folder, const QString& connectionName, const QString& user,
                                    HostFolderMode mode)
{
    const QString absolute = QDir(folder).absolutePath();
    if (mode == HostFolderMode::CreateMissing) {
        if (!QDir().mkpath(absolute))
            throw DatabaseError(QStringLiteral("Cannot create the database folder '%1'").arg(absolute));
    } else {
        if (!QFileInfo(absolute).isDir())
            throw DatabaseError(QStringLiteral("Host database folder '%1' does not exist").arg(absolute));
        const QStringList defects = hostDatabaseFolderDefects(absolute);
        if (!defects.isEmpty())
            throw DatabaseError(
                QStringLiteral("Host database folder '%1' is incomplete: %2").arg(absolute, defects.join(QLatin1String(", "))));
    }
    // The main database is in memory and stays apart from the host data; the schema files are
    // attached to it by name.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(QStringLiteral(":memory:"));
    // URI names let the attach itself refuse to create a file that went missing meanwhile.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_URI"));
    // It throws on each call, so the code after a fail() is reached only when the step succeeded.
    auto fail = [&](const QString& msg) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw DatabaseError(msg);
    };
    if (!db.open())
        fail(connectionErrorText(db.lastError()));
    // With "rw" SQLite opens only a file that exists; "rwc" also creates it.
    const QString openMode = mode == HostFolderMode::CreateMissing ? QStringLiteral("rwc") : QStringLiteral("rw");
    for (const QString& schema : hostSchemaNames()) {
        const QString file = QDir(absolute).filePath(schema + QLatin1String(".sqlite"));
        QUrl uri = QUrl::fromLocalFile(file);
        uri.setQuery(QStringLiteral("mode=") + openMode);
        QSqlQuery q(db);
        // The schema name comes from the fixed list above; the file is bound.
        q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema));
        q.addBindValue(uri.toString(QUrl::FullyEncoded));
        if (!q.exec())
            fail(QStringLiteral("Host database file '%1': %2").arg(file, connectionErrorText(q.lastError())));
        // A damaged first page shows only when the schema is read.
        if (!q.exec(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(schema)))
            fail(QStringLiteral("Host database file '%1': %2").arg(file, connectionErrorText(q.lastError())));
        // The engine leaves a new file empty until a table is written; writing
        // the header now keeps an empty file meaning a damaged database.
        if (mode == HostFolderMode::CreateMissing && QFileInfo(file).size() == 0
            && !q.exec(QStringLiteral("PRAGMA %1.user_version = 0").arg(schema)))
            fail(QStringLiteral("Host database file '%1': %2").arg(file, connectionErrorText(q.lastError())));
    }
    try {
        // Dialect and initializer errors also go through fail(), so a half-prepared connection
        // does not stay registered, and callers get a DatabaseError.
        prepareHostConnection(db, user);
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
    }
    return db;
}

void checkHostDatabasePages(const QSqlDatabase& db)
{
    QSqlQuery files(db);
    if (!files.exec(QStringLiteral("PRAGMA database_list")))
        throw DatabaseError(connectionErrorText(files.lastError()));
    // Column 1 is the schema name and column 2 its file. The in-memory main database has no file
    // name and is left out. The list is read to its end before the checks start.
    QList<std::pair<QString, QString>> schemas;
    while (files.next())
        if (!files.value(2).toString().isEmpty())
            schemas.append({files.value(1).toString(), files.value(2).toString()});
    for (const auto& [schema, file] : schemas) {
        QSqlQuery check(db);
        // The name comes from the engine's own list of attached schemas.
        const QString sql = QStringLiteral("PRAGMA \"%1\".quick_check").arg(QString(schema).replace(u'"', QLatin1String("\"\"")));
        if (!check.exec(sql))
            throw DatabaseError(QStringLiteral("Host database file '%1' is damaged: %2").arg(file, connectionErrorText(check.lastError())));
        QStringList problems;
        while (check.next())
            problems << check.value(0).toString();
        // A sound file gives exactly one row, "ok". Other rows describe problems, of which the
        // first is reported; no rows at all also counts as damage, with an empty description.
        if (problems != QStringList{QStringLiteral("ok")})
            throw DatabaseError(QStringLiteral("Host database file '%1' is damaged: %2").arg(file, problems.value(0)));
    }
}

} // namespace talmo::db

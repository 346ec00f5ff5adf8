/*
 * Converts PostgreSQL addresses between URI text and separate parts, and opens Qt connections from
 * them. Reading and writing a URI mirror each other except for the password, which is read but not
 * written back. Opening registers a named connection, sets its options, opens it and, if asked,
 * prepares it. A failed open or preparation removes the name again and surfaces as a
 * DatabaseError.
 */
#include "platform/db/server_address.h"

#include "platform/db/database.h"
#include "platform/db/dialect_postgres.h"
#include "platform/db/errors.h"

#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>

namespace talmo::db {

bool ServerAddress::isServerUri(const QString& text)
{
    return text.startsWith(QLatin1String("postgresql://")) || text.startsWith(QLatin1String("postgres://"));
}

ServerAddress ServerAddress::fromUri(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    // The strict parse decides; the message parses the text a second time so that it can be shown
    // without its password.
    if (!url.isValid() || !isServerUri(text))
        throw DatabaseError(QStringLiteral("Not a PostgreSQL address: %1 (postgresql://user@host:port/database)")
                                .arg(QUrl(text).toDisplayString(QUrl::RemovePassword)));
    ServerAddress s;
    s.host = url.host();
    s.port = url.port(5432);
    // The path starts with a slash: "/talmo" becomes "talmo", and an empty path stays empty.
    s.database = url.path().mid(1);
    s.user = url.userName();
    s.password = url.password();
    const QUrlQuery query(url);
    // A socket folder does not fit a URI's host part, so it arrives as a query item and replaces
    // the host read above.
    if (query.hasQueryItem(QStringLiteral("host")))
        s.host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    return s;
}

QString ServerAddress::uri() const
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
        // This host is a placeholder: "/run/pg" is written as "localhost" plus "?host=/run/pg",
        // and fromUri lets the query item win.
        url.setHost(QStringLiteral("localhost"));
    } else {
        url.setHost(host);
    }
    return url.toString();
}

ServerAddress ServerAddress::withDatabase(const QString& name) const
{
    ServerAddress s = *this;
    s.database = name;
    return s;
}

QString ServerAddress::description() const
{
    return QStringLiteral("'%1' at %2 port %3").arg(database, host.isEmpty() ? QStringLiteral("localhost") : host).arg(port);
}

QSqlDatabase openPostgresConnection(const ServerAddress& server, const QString& connectionName, const QString& login,
                                    const QString& password, bool prepared)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        throw DatabaseError(QStringLiteral("Qt's PostgreSQL driver (QPSQL, Debian's libqt6sql6-psql) is not installed"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setDatabaseName(server.database);
    // PostgreSQL folds unquoted role names to lower case, so "CLERK" connects as the role "clerk".
    db.setUserName(login.toLower());
    db.setPassword(password);
    // A server that does not answer is given up after ten seconds, and its
    // notices stay out of the clerk's terminal.
    db.setConnectOptions(
        QStringLiteral("connect_timeout=10;application_name=talmo-reports;options='-c client_min_messages=warning'"));
    auto fail = [&](const QString& message) {
        // Qt expects no live handle when a connection is removed, so the local one is emptied
        // first. The throw means that fail does not return to its caller.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw DatabaseError(message);
    };
    if (!db.open())
        fail(QStringLiteral("Cannot connect to the PostgreSQL database %1 as %2: %3")
                 .arg(server.description(), login.toLower(),
                      OracleOnPostgres::serverMessage(db.lastError().databaseText() + u'\n' + db.lastError().driverText())));
    if (!prepared)
        return db;
    try {
        prepareHostConnection(db, login);
    } catch (const std::exception& e) {
        db.close();
        fail(QString::fromUtf8(e.what()));
    }
    return db;
}

} // namespace talmo::db

#pragma once

#include <QSqlDatabase>
#include <QString>

namespace talmo::db {

// Where a PostgreSQL database lives: a server (a host name, an address, or
// the folder of the server's Unix socket), its port and a database, with the
// login that connects when none other is given.
struct ServerAddress {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;

    // Whether a setting names a server rather than a host database folder.
    static bool isServerUri(const QString& text);
    // "postgresql://[user[:password]@][host][:port]/database[?host=/socket/folder]"
    // (libpq's form); a missing part is left empty, the port 5432.
    static ServerAddress fromUri(const QString& uri);
    // The same without the password, for messages and stored settings.
    QString uri() const;
    ServerAddress withDatabase(const QString& name) const;
    // "'talmo' at host port 5432", as errors name the database.
    QString description() const;
};

// Opens a session on the database under `login` (with `password` where the
// server asks for one). A prepared session runs the dialect's preparation and
// the host's connection initializers (prepareHostConnection); a plain one is
// for administering databases and logins. Errors name the database.
QSqlDatabase openPostgresConnection(const ServerAddress& server, const QString& connectionName, const QString& login,
                                    const QString& password, bool prepared = true);

} // namespace talmo::db

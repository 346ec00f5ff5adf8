#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "platform/db/server_address.h"

// The reference host database on a PostgreSQL server: the host's schemas in
// one database, the host's routines as PL/pgSQL functions, and a login per
// clerk, each a member of the role talmo_user that holds the rights.
namespace talmo::hostdb {

// Where the database lives and who administers it (the login that creates
// databases and clerks' logins).
using PgServer = db::ServerAddress;

// The throwaway server scripts/pg.sh started for this process (TALMO_PG_HOST,
// TALMO_PG_PORT, TALMO_PG_DATABASE, TALMO_PG_USER, TALMO_PG_PASSWORD); none
// outside it.
std::optional<PgServer> scriptServer();

// Opens a session on the server's database under `login` (with `password`
// where the server asks for one), prepared for the library's dialect. The
// connection's errors name the server and the database.
QSqlDatabase openPostgresSession(const PgServer& server, const QString& connectionName, const QString& login,
                                 const QString& password = QString());

// The administrator's plain session (for databases and logins; nothing of
// the dialect is set up on it).
QSqlDatabase openPostgresAdmin(const PgServer& server, const QString& connectionName);

// Whether the database holds the host's schemas already.
bool hasPostgresHostSchema(const QSqlDatabase& db);

// Creates the host's schemas, tables, views, routines and the role
// talmo_user on an empty database, as its owner, in one transaction: the
// tables and columns are those the SQLite host database has (read from its
// own schema), money and quantities NUMERIC with their scales, dates
// orafce's DATE (timestamp(0)), texts in byte order with '' stored as no value.
void createPostgresSchema(const QSqlDatabase& db);
// The PL/pgSQL routines alone (createPostgresSchema installs them).
void installPostgresRoutines(const QSqlDatabase& db);

// A database of its own for the host: created (UTF-8, texts in byte order,
// orafce installed) from `templateDatabase` when one is given, else empty.
void createPostgresDatabase(const PgServer& admin, const QString& name, const QString& templateDatabase = QString());
void dropPostgresDatabase(const PgServer& admin, const QString& name);

// The role talmo_user that holds the clerks' rights (roles are the server's,
// not one database's).
void ensureClerkRole(const QSqlDatabase& admin);
// A clerk's login: a role named after the user (lower case), member of
// talmo_user; the password is set when one is given.
void ensurePostgresLogin(const QSqlDatabase& admin, const QString& user, const QString& password = QString());

} // namespace talmo::hostdb

#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace talmo::hostdb {

// Server-side routines of the host database, installed on every SQLite
// connection opened through the platform's folder helper from now on.
void registerRoutines();
// Installs them on one connection; their names are known on that connection only.
void installRoutines(const QSqlDatabase& connection);

// Creates every table the library and the reference host use (idempotent).
void createSchema(const QSqlDatabase& db);

// Opens (creating when missing) a host database folder as the given user.
QSqlDatabase openHostDatabase(const QString& folder, const QString& connectionName, const QString& user);

// Opens a complete host database as it is, creating and changing nothing:
// missing or empty schema files are refused by name, and every page of every
// file is read first, so that a damaged file is named before it is used.
QSqlDatabase openExistingHostDatabase(const QString& folder, const QString& connectionName, const QString& user);

// Moves the server clock (SYSDATE) of one session away from the computer's.
void setServerClockOffset(const QSqlDatabase& db, qint64 seconds);

// Runs one statement, throwing the database's message on failure.
void exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

} // namespace talmo::hostdb

#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <span>

namespace talmo::hostdb {

// What talmo.pkg_erro.mensagem_erro shows for an error message: the text of
// the first rule whose pattern (a regular expression of the subset that
// PCRE and PostgreSQL share) matches, its "%1" taking the first group that
// matched; else the text of an application error (ORA-20xxx) after its code;
// else the message itself. Both engines' routines read these rules.
struct MessageRule {
    const char* pattern;
    const char* text;
};
std::span<const MessageRule> errorMessageRules();
inline constexpr char kApplicationErrorPattern[] = "ORA-20\\d{3}:\\s*([^\\n]*)";

// Server-side routines of the host database, installed on every SQLite
// connection opened through the platform's folder helper from now on.
void registerRoutines();
// Installs them on one connection; their names are known on that connection only.
void installRoutines(const QSqlDatabase& connection);

// Creates every table the library and the reference host use (idempotent),
// on SQLite or, for a PostgreSQL connection, through createPostgresSchema.
void createSchema(const QSqlDatabase& db);

// Opens (creating when missing) a host database folder as the given user.
QSqlDatabase openHostDatabase(const QString& folder, const QString& connectionName, const QString& user);

// Opens a complete host database as it is, creating and changing nothing:
// missing or empty schema files are refused by name, and every page of every
// file is read first, so that a damaged file is named before it is used.
QSqlDatabase openExistingHostDatabase(const QString& folder, const QString& connectionName, const QString& user);

// Moves the server clock (SYSDATE) of one session away from the computer's.
void setServerClockOffset(const QSqlDatabase& db, qint64 seconds);

// Makes `company` the session's current company, as the ERP does at login.
void setSessionCompany(const QSqlDatabase& db, const QVariant& company);

// Whether a host database connection is on PostgreSQL (else SQLite).
bool isPostgres(const QSqlDatabase& db);

// Runs one statement, throwing the database's message on failure.
void exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

} // namespace talmo::hostdb

#pragma once

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

struct sqlite3;

namespace talmo::db {

// State that an Oracle session keeps on the server (the login, package
// variables), kept per SQLite connection and freed with it.
struct SqliteSession {
    QString user;
    qint64 clockOffsetSeconds = 0;
    QHash<QString, QVariant> values;
    // Server routines callable in expressions on this connection (qualified, upper case).
    QSet<QString> routines;
};

// The native handle of a SQLite connection, or null for any other driver.
sqlite3* sqliteHandle(const QSqlDatabase& db);

// The session state of a native connection, created on first use.
SqliteSession& sqliteSession(sqlite3* handle);
SqliteSession& sqliteSession(const QSqlDatabase& db);
// The session state of a native connection, or null when it has none yet.
SqliteSession* findSqliteSession(sqlite3* handle);

} // namespace talmo::db

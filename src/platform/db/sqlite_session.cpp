/*
 * Keeps Oracle-like session state for each SQLite connection in one map keyed by the native
 * handle. The first request for a session creates it and registers a dummy SQL function, whose
 * destructor SQLite runs on closing, and that removes the entry. References handed out are
 * therefore valid until the connection closes.
 */
#include "platform/db/sqlite_session.h"

#include "platform/db/errors.h"

#include <QSqlDriver>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace talmo::db {

namespace {

std::map<sqlite3*, std::unique_ptr<SqliteSession>>& sessions()
{
    static std::map<sqlite3*, std::unique_ptr<SqliteSession>> map;
    return map;
}

struct SessionKey {
    sqlite3* handle;
};

// SQLite calls this when the connection closes: the session goes with it.
void dropSession(void* p)
{
    std::unique_ptr<SessionKey> key(static_cast<SessionKey*>(p));
    // A later connection may get the same address, and would inherit this login and these values
    // if the entry stayed.
    sessions().erase(key->handle);
}

void noop(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_null(ctx);
}

} // namespace

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    // Qt hands the handle over in a QVariant; the type name must be checked before the cast below
    // reads it as a sqlite3 pointer.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

SqliteSession& sqliteSession(sqlite3* handle)
{
    auto& map = sessions();
    auto it = map.find(handle);
    if (it != map.end())
        return *it->second;
    auto key = std::make_unique<SessionKey>(SessionKey{handle});
    // A function whose destructor tells us the connection is gone.
    if (sqlite3_create_function_v2(handle, "ORA_SESSION_ANCHOR", 0, SQLITE_UTF8, key.get(), noop, nullptr,
                                   nullptr, dropSession)
        != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)));
    key.release();
    return *map.emplace(handle, std::make_unique<SqliteSession>()).first->second;
}

SqliteSession* findSqliteSession(sqlite3* handle)
{
    if (!handle)
        return nullptr;
    auto& map = sessions();
    const auto it = map.find(handle);
    return it == map.end() ? nullptr : it->second.get();
}

SqliteSession& sqliteSession(const QSqlDatabase& db)
{
    sqlite3* handle = sqliteHandle(db);
    if (!handle)
        throw DatabaseError(QStringLiteral("Not a SQLite connection"));
    return sqliteSession(handle);
}

} // namespace talmo::db

/*
 * Picks the message text for a failed call, trimming each candidate first so that one made only of
 * spaces counts as absent.
 */
#include "platform/db/errors.h"

#include <QSqlError>
#include <sqlite3.h>

namespace talmo::db {

QString sqlErrorText(const QSqlError& error, const QString& fallback)
{
    const QString database = error.databaseText().trimmed();
    if (!database.isEmpty() && database != QLatin1String(sqlite3_errstr(SQLITE_OK)))
        return database;
    const QString driver = error.driverText().trimmed();
    return driver.isEmpty() ? fallback : driver;
}

} // namespace talmo::db

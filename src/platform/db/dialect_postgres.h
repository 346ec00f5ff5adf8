#pragma once

#include "platform/db/dialect.h"

namespace talmo::db {

// Oracle SQL on PostgreSQL with the orafce extension. orafce and PostgreSQL
// run most of it as written (DUAL, DECODE, TO_CHAR, TO_DATE, TRUNC of dates,
// ADD_MONTHS, date arithmetic on orafce's DATE); the rest is translated:
// anonymous blocks run statement by statement, package routines
// ("OWNER.PACKAGE.ROUTINE") are the server functions OWNER.PACKAGE_ROUTINE,
// SYSDATE is orafce's, USER the login, NVL takes mixed number types, a
// division never truncates, '' is no value, a derived table gets the alias
// PostgreSQL requires, ROWID is the row's address and sequences are called.
class OracleOnPostgres final : public Dialect {
public:
    using Dialect::translate;
    QString name() const override { return QStringLiteral("Oracle on PostgreSQL"); }
    QStringList translate(const QString& sql, const QSqlDatabase& connection) const override;
    // Puts orafce's schema first on the session's search path (its DATE
    // operators and functions), runs SYSDATE on the server's zone and reads
    // the names of the server's routines.
    void prepareConnection(const QSqlDatabase& db) const override;
    QVariant parameterValue(const QVariant& value) const override;
    QString placeholder(const QVariant& value) const override;
    QVariant resultValue(QVariant value) const override;
    QString errorText(const QSqlError& error, const QSqlDatabase& connection, const QString& fallback) const override;
    // A connection has one pending result at a time: the next statement
    // would discard the rows not yet read.
    bool readsResultsLazily() const override { return false; }

    // Translation with the given server functions ("SCHEMA.NAME", upper case).
    static QStringList translateWith(const QString& sql, const QSet<QString>& routines);
    // The server functions a prepared connection knows.
    static QSet<QString> routines(const QSqlDatabase& connection);
    // The server's own message in a driver's error text: its first line,
    // without the severity, the statement excerpt, hints and the SQLSTATE.
    static QString serverMessage(const QString& driverText);
    // Whether an error says the session with the server is gone.
    static bool isConnectionLost(const QSqlError& error);
};

} // namespace talmo::db

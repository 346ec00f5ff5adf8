#pragma once

#include <QSqlDatabase>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlError;
class QSqlQuery;

namespace talmo::db {

// The library writes Oracle SQL. A dialect turns one statement text (an
// anonymous block included) into the statements the connected engine runs.
class Dialect {
public:
    virtual ~Dialect() = default;
    virtual QString name() const = 0;
    // The statements for one connection: what it runs depends on the server
    // routines registered on it, and on nothing else.
    virtual QStringList translate(const QString& sql, const QSqlDatabase& connection) const = 0;
    // Without a connection no server routine is known.
    QStringList translate(const QString& sql) const { return translate(sql, QSqlDatabase()); }
    // Registers what the engine lacks on a fresh connection.
    virtual void prepareConnection(const QSqlDatabase&) const {}
    // Converts a parameter value to what the engine stores.
    virtual QVariant parameterValue(const QVariant& value) const { return value; }
    // Where a value binds in the statement: an engine that infers a
    // parameter's type from the place it stands needs the type spelled out.
    virtual QString placeholder(const QVariant& /*value*/) const { return QStringLiteral("?"); }
    // A value of a result as the library reads it.
    virtual QVariant resultValue(QVariant value) const { return value; }
    // What a failure says (see sqlErrorText); a lost connection is named.
    virtual QString errorText(const QSqlError& error, const QSqlDatabase& connection, const QString& fallback) const;
    // Whether a result column was declared as a date, where the driver's own
    // column type cannot tell (SQLite stores dates as text). `statement` is
    // an executed QSqlQuery on a connection of this dialect.
    virtual bool declaresDate(const QSqlQuery&, int /*column*/) const { return false; }
    // A result column's name as the statement gave it, where the driver
    // reports it otherwise (`driverName`).
    virtual QString columnName(const QSqlQuery&, int /*column*/, const QString& driverName) const
    {
        return driverName;
    }

    // Whether a result may be read row by row from the engine while other
    // statements run on its connection; otherwise the driver takes the whole
    // result when the statement runs.
    virtual bool readsResultsLazily() const { return true; }

    static const Dialect& forDriver(const QString& qtDriverName);
};

// Oracle itself: statements pass unchanged.
class OraclePassThrough final : public Dialect {
public:
    using Dialect::translate;
    QString name() const override { return QStringLiteral("Oracle"); }
    QStringList translate(const QString& sql, const QSqlDatabase&) const override { return {sql}; }
};

// Oracle SQL on SQLite.
class OracleOnSqlite final : public Dialect {
public:
    using Dialect::translate;
    QString name() const override { return QStringLiteral("Oracle on SQLite"); }
    QStringList translate(const QString& sql, const QSqlDatabase& connection) const override;
    void prepareConnection(const QSqlDatabase& db) const override;
    QVariant parameterValue(const QVariant& value) const override;
    bool declaresDate(const QSqlQuery& statement, int column) const override;
    // The driver drops every double quote from names: an alias such as
    // "Nome ""X""" would name no column afterwards.
    QString columnName(const QSqlQuery& statement, int column, const QString& driverName) const override;

    // Server-side functions called inside expressions ("TALMO.PKG_X.F") run
    // as SQLite functions named with dots turned into underscores. The
    // database code that creates such a function on a connection registers
    // its name there; the name goes with the connection.
    static void registerRoutine(const QSqlDatabase& connection, const QString& qualifiedName);
    static bool isRoutine(const QSqlDatabase& connection, const QString& qualifiedName);
    static QString routineFunctionName(const QString& qualifiedName);
    // Translation with the given routine names (qualified, upper case).
    static QStringList translateWith(const QString& sql, const QSet<QString>& routines);
};

// The text form SQLite databases of this system store date-times in.
inline constexpr const char* kSqliteDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

} // namespace talmo::db

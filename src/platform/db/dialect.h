#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace talmo::db {

// The library writes Oracle SQL. A dialect turns one statement text (an
// anonymous block included) into the statements the connected engine runs.
class Dialect {
public:
    virtual ~Dialect() = default;
    virtual QString name() const = 0;
    virtual QStringList translate(const QString& sql) const = 0;
    // Registers what the engine lacks on a fresh connection.
    virtual void prepareConnection(const QSqlDatabase&) const {}
    // Converts a parameter value to what the engine stores.
    virtual QVariant parameterValue(const QVariant& value) const { return value; }

    static const Dialect& forDriver(const QString& qtDriverName);
};

// Oracle itself: statements pass unchanged.
class OraclePassThrough final : public Dialect {
public:
    QString name() const override { return QStringLiteral("Oracle"); }
    QStringList translate(const QString& sql) const override { return {sql}; }
};

// Oracle SQL on SQLite.
class OracleOnSqlite final : public Dialect {
public:
    QString name() const override { return QStringLiteral("Oracle on SQLite"); }
    QStringList translate(const QString& sql) const override;
    void prepareConnection(const QSqlDatabase& db) const override;
    QVariant parameterValue(const QVariant& value) const override;

    // Server-side functions called inside expressions ("TALMO.PKG_X.F"):
    // they run as SQLite functions named with dots turned into underscores.
    static void registerRoutine(const QString& qualifiedName);
    static bool isRoutine(const QString& qualifiedName);
    static QString routineFunctionName(const QString& qualifiedName);
};

// The text form SQLite databases of this system store date-times in.
inline constexpr const char* kSqliteDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

} // namespace talmo::db

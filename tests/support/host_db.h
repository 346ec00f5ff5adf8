#pragma once

#include <QSqlDatabase>
#include "support/printers.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace talmo::test {

// A fresh host database folder per test, built by the same schema code as
// the sample; optionally filled with the sample data.
class HostDb {
public:
    explicit HostDb(bool withSample = true, const QString& user = QStringLiteral("FATURAMENTO"));
    ~HostDb();

    QSqlDatabase& db() { return m_db; }
    QString folder() const { return m_dir.path(); }
    // Another session on the same folder (another user's connection).
    QSqlDatabase openSecondSession(const QString& connectionName, const QString& user = QStringLiteral("OUTRO"));
    void exec(const QString& sql, const QVariantList& values = {});
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    static QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

private:
    QTemporaryDir m_dir;
    QString m_name;
    QSqlDatabase m_db;
    QStringList m_extra;
};

// Starts the library as the host's load does, and shuts it down at the end
// of the scope; DBSync binds it to the given session.
class LibraryScope {
public:
    LibraryScope();
    ~LibraryScope();
    void dbSync(QSqlDatabase& db);
};

} // namespace talmo::test

#include "support/host_db.h"

#include "host/library.h"
#include "hostdb/host_database.h"
#include "hostdb/sample.h"

#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace talmo::test {

namespace {
int g_serial = 0;
}

HostDb::HostDb(bool withSample, const QString& user) : m_name(QStringLiteral("test-host-%1").arg(++g_serial))
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    m_db = hostdb::openHostDatabase(m_dir.path(), m_name, user);
    if (withSample) {
        hostdb::SampleOptions options;
        options.user = user;
        m_db.transaction();
        hostdb::generateSample(m_db, options);
        m_db.commit();
    }
    hostdb::exec(m_db, QStringLiteral("SELECT TALMO_PKG_TALMO_SET_EMPRESA(1)"));
}

HostDb::~HostDb()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    for (const QString& name : m_extra) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

QSqlDatabase HostDb::openSecondSession(const QString& connectionName, const QString& user)
{
    m_extra << connectionName;
    return hostdb::openHostDatabase(m_dir.path(), connectionName, user);
}

void HostDb::exec(const QString& sql, const QVariantList& values)
{
    hostdb::exec(m_db, sql, values);
}

QVariant HostDb::scalar(const QString& sql, const QVariantList& values)
{
    return scalar(m_db, sql, values);
}

QVariant HostDb::scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        throw std::runtime_error((q.lastError().text() + QLatin1String(" [") + sql + u']').toStdString());
    return q.value(0);
}

LibraryScope::LibraryScope()
{
    host::startUp();
}

LibraryScope::~LibraryScope()
{
    host::LibExit();
    host::shutDown();
}

void LibraryScope::dbSync(QSqlDatabase& db)
{
    host::DBSync(&db);
}

} // namespace talmo::test

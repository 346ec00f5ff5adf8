#include "host_session.h"

#include "hostdb/host_database.h"
#include "hostdb/sample.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <stdexcept>

HostSession::HostSession(const Options& options)
    : m_options(options), m_connectionName(QStringLiteral("talmo-host"))
{
    const bool fresh = !QFileInfo::exists(QDir(options.folder).filePath(QStringLiteral("talmo.sqlite")));
    m_db = talmo::hostdb::openHostDatabase(options.folder, m_connectionName, options.user);
    if (fresh) {
        m_db.transaction();
        try {
            talmo::hostdb::SampleOptions sample;
            sample.seed = options.seed;
            sample.scale = options.scale;
            sample.user = options.user;
            talmo::hostdb::generateSample(m_db, sample);
        } catch (...) {
            m_db.rollback();
            throw;
        }
        m_db.commit();
    }
    // The host keeps its company in its session, as the ERP does at login.
    talmo::hostdb::exec(m_db, QStringLiteral("SELECT TALMO_PKG_TALMO_SET_EMPRESA(?)"), {options.company});
}

HostSession::~HostSession()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void HostSession::writeSessionParameters()
{
    if (!m_db.transaction())
        throw std::runtime_error(m_db.lastError().text().toStdString());
    const QString sql = QStringLiteral("INSERT INTO talmo.talmo_session (name, n_value, c_value) VALUES (?, ?, ?)");
    int order = 0;
    auto row = [&](const QString& name, const QString& value) {
        talmo::hostdb::exec(m_db, sql, {QStringLiteral("*BDE*") + name, ++order, value});
    };
    row(QStringLiteral("LANGUAGE"), QString::number(m_options.language));
    row(QStringLiteral("DEFAULT COMPANY"), QString::number(m_options.company));
    row(QStringLiteral("SERVER NAME"), QDir(m_options.folder).absolutePath());
    row(QStringLiteral("USER NAME"), m_options.user);
}

void HostSession::commit()
{
    if (m_db.isOpen() && !m_db.commit())
        throw std::runtime_error(m_db.lastError().text().toStdString());
}

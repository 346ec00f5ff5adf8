/*
 * Opens the host's database session on PostgreSQL or SQLite, creating a generated sample where
 * there is no database yet. On PostgreSQL an admin connection prepares schema and login and is
 * gone before the user's session opens; on SQLite the folder's content decides between creating
 * and opening. The company is then set on m_db, the connection the other methods share.
 * writeSessionParameters() starts a transaction that commit() has to finish.
 */
#include "host_session.h"

#include "hostdb/host_database.h"
#include "hostdb/postgres_host.h"
#include "hostdb/sample.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <stdexcept>

namespace {

// Hidden and system entries count too: a folder holding just a hidden file is not empty, and is
// checked as an existing database instead.
bool newOrEmpty(const QDir& dir)
{
    return !dir.exists() || dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

HostSession::HostSession(const Options& options)
    : m_options(options), m_connectionName(QStringLiteral("talmo-host"))
{
    if (options.engine == Engine::Postgres)
        openPostgres();
    else
        openSqlite();
    // The host keeps its company in its session, as the ERP does at login.
    try {
        // A constructor that throws never gets its destructor run, so the connection is closed by
        // hand here.
        talmo::hostdb::setSessionCompany(m_db, m_options.company);
    } catch (...) {
        closeConnection();
        throw;
    }
}

void HostSession::openPostgres()
{
    const talmo::db::ServerAddress& server = m_options.server;
    const QString adminName = m_connectionName + QStringLiteral("-admin");
    // The clerk's login gets a password of this run: the host knows it, and
    // a server that asks for one over the network gets it.
    const QString password = QString::fromLatin1(QByteArray::number(QRandomGenerator::system()->generate64(), 36)
                                                 + QByteArray::number(QRandomGenerator::system()->generate64(), 36));
    {
        // The inner block makes the admin handle go out of scope before removeDatabase(), which Qt
        // requires to be called with no handle left.
        QSqlDatabase admin = talmo::hostdb::openPostgresAdmin(server, adminName);
        try {
            // Seed and scale matter only on the first run; an existing schema is kept as it is.
            if (!talmo::hostdb::hasPostgresHostSchema(admin)) {
                // Schema and sample in one transaction: half a sample never stays.
                if (!admin.transaction())
                    throw std::runtime_error(admin.lastError().text().toStdString());
                try {
                    talmo::hostdb::createSchema(admin);
                    talmo::hostdb::SampleOptions sample;
                    sample.seed = m_options.seed;
                    sample.scale = m_options.scale;
                    sample.user = m_options.user;
                    talmo::hostdb::generateSample(admin, sample);
                    if (!admin.commit())
                        throw std::runtime_error(admin.lastError().text().toStdString());
                } catch (...) {
                    admin.rollback();
                    throw;
                }
            }
            // Runs on each start, outside the sample's transaction, because the password is new
            // each time.
            talmo::hostdb::ensurePostgresLogin(admin, m_options.user, password);
        } catch (...) {
            admin.close();
            // Inside the catch the handle is still in scope, so it is replaced by an empty one
            // before the connection is removed.
            admin = QSqlDatabase();
            QSqlDatabase::removeDatabase(adminName);
            throw;
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(adminName);
    m_db = talmo::hostdb::openPostgresSession(server, m_connectionName, m_options.user, password);
}

void HostSession::openSqlite()
{
    const QDir dir(m_options.folder);
    if (newOrEmpty(dir)) {
        createSample();
    } else {
        // A damaged database is never taken for a new one: the clerk's files stay as they are.
        const QStringList defects = talmo::db::hostDatabaseFolderDefects(dir.path());
        if (!defects.isEmpty())
            throw std::runtime_error(QStringLiteral("Host database folder '%1' is incomplete: %2. Nothing was created "
                                                    "or changed in it; a sample database is made only in a new or "
                                                    "empty folder.")
                                         .arg(dir.absolutePath(), defects.join(QLatin1String(", ")))
                                         .toStdString());
        m_db = talmo::hostdb::openExistingHostDatabase(m_options.folder, m_connectionName, m_options.user);
    }
}

void HostSession::createSample()
{
    const QDir dir(m_options.folder);
    // Noted before opening, so that the cleanup removes only a folder this call found missing.
    const bool madeFolder = !dir.exists();
    try {
        m_db = talmo::hostdb::openHostDatabase(m_options.folder, m_connectionName, m_options.user);
        if (!m_db.transaction())
            throw std::runtime_error(m_db.lastError().text().toStdString());
        talmo::hostdb::SampleOptions sample;
        sample.seed = m_options.seed;
        sample.scale = m_options.scale;
        sample.user = m_options.user;
        talmo::hostdb::generateSample(m_db, sample);
        if (!m_db.commit())
            throw std::runtime_error(m_db.lastError().text().toStdString());
    } catch (...) {
        // Half a sample would pass for a database next time: nothing of it stays.
        closeConnection();
        for (const QString& schema : talmo::db::hostSchemaNames())
            for (const char* suffix : {".sqlite", ".sqlite-journal"})
                QFile::remove(dir.filePath(schema + QLatin1String(suffix)));
        // rmdir() removes only an empty folder, so foreign files in it survive.
        if (madeFolder)
            QDir().rmdir(dir.absolutePath());
        throw;
    }
}

void HostSession::closeConnection()
{
    m_db.close();
    // m_db itself is a handle and must let go before the name is removed.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

HostSession::~HostSession()
{
    closeConnection();
}

void HostSession::writeSessionParameters()
{
    // The transaction is left open on return: the rows become lasting only when commit() is
    // called.
    if (!m_db.transaction())
        throw std::runtime_error(m_db.lastError().text().toStdString());
    const QString sql = QStringLiteral("INSERT INTO talmo.talmo_session (name, n_value, c_value) VALUES (?, ?, ?)");
    int order = 0;
    // The counter goes into n_value, so the rows are numbered 1 to 4 in the order written, the
    // first being *BDE*LANGUAGE with 1.
    auto row = [&](const QString& name, const QString& value) {
        talmo::hostdb::exec(m_db, sql, {QStringLiteral("*BDE*") + name, ++order, value});
    };
    row(QStringLiteral("LANGUAGE"), QString::number(m_options.language));
    row(QStringLiteral("DEFAULT COMPANY"), QString::number(m_options.company));
    // The library's own connection finds the same database (never a password).
    row(QStringLiteral("SERVER NAME"), m_options.engine == Engine::Postgres ? m_options.server.uri()
                                                                            : QDir(m_options.folder).absolutePath());
    row(QStringLiteral("USER NAME"), m_options.user);
}

void HostSession::commit()
{
    // Does nothing on a closed connection.
    if (m_db.isOpen() && !m_db.commit())
        throw std::runtime_error(m_db.lastError().text().toStdString());
}

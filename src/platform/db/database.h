#pragma once

#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

namespace talmo::db {

class Dialect;
class Query;

// The database object queries reach through an alias. It is either bound to
// an outside connection (the host's session: the library never closes it) or,
// when unbound, opens a connection of its own from its parameter list.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    QString aliasName() const { return m_alias; }
    void setAliasName(const QString& alias);
    QString driverName() const { return m_driver; }
    void setDriverName(const QString& driver) { m_driver = driver; }
    QString sessionName() const { return m_session; }
    void setSessionName(const QString& session) { m_session = session; }
    bool loginPrompt() const { return false; }

    // Parameter list, one "NAME=VALUE" line each.
    QStringList params() const { return m_params; }
    QString paramsText() const;
    void setParams(const QString& text); // refused while bound or connected
    void setParams(const QStringList& lines);
    // Value of the first line whose name matches without regard to case.
    QString paramValue(const QString& name) const;
    bool hasParam(const QString& name) const;

    void bindHandle(QSqlDatabase* handle);
    void unbindHandle();
    bool isBound() const { return m_bound; }
    bool connected() const { return m_bound || m_own; }

    void closeDataSets();
    void disconnect();

    // The live connection; opens one of its own when neither bound nor connected.
    QSqlDatabase connection();
    const Dialect& dialect();

    using AfterConnect = std::function<void(Database* sender)>;
    void setAfterConnect(AfterConnect handler) { m_afterConnect = std::move(handler); }

    // The database object registered under an alias (case-insensitive), or null.
    static Database* findByAlias(const QString& alias);

private:
    friend class Query;
    void attach(Query* q);
    void detach(Query* q);
    void openOwnConnection();

    QString m_alias;
    QString m_driver = QStringLiteral("ORACLE");
    QString m_session = QStringLiteral("Default");
    QStringList m_params;
    QSqlDatabase m_connection;
    QString m_ownConnectionName;
    bool m_bound = false;
    bool m_own = false;
    AfterConnect m_afterConnect;
    QList<QPointer<Query>> m_dataSets;
};

// Opens a host database folder: one SQLite file per schema, each attached
// under its schema name, the dialect's functions and every registered
// connection initializer (server-side routines) installed. ExistingOnly
// creates nothing: a folder with a schema file missing or empty is refused
// with their names. CreateMissing makes the folder and the files (a new
// database). An error about one file names it.
enum class HostFolderMode { ExistingOnly, CreateMissing };
QSqlDatabase openHostDatabaseFolder(const QString& folder, const QString& connectionName, const QString& user,
                                    HostFolderMode mode = HostFolderMode::ExistingOnly);
QStringList hostSchemaNames();
// What keeps a folder from being an existing host database, one line a file:
// "talmo.sqlite is missing", "talmo_fis.sqlite is empty". Empty when complete.
QStringList hostDatabaseFolderDefects(const QString& folder);
// Reads every page of every schema file of an open host database; the first
// damaged file is named in the error.
void checkHostDatabasePages(const QSqlDatabase& db);
using ConnectionInitializer = std::function<void(const QSqlDatabase&)>;
void addConnectionInitializer(ConnectionInitializer init);
// Runs the dialect preparation and the initializers on a connection opened elsewhere.
void prepareHostConnection(const QSqlDatabase& db, const QString& user);

} // namespace talmo::db

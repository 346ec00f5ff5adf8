/*
 * Sets up a database object, a language dispatcher and a localizer as children of one QObject, and
 * prepares the Oracle session whenever the database connects. The constructor fills in the
 * connection parameters and registers a callback; on connect, that callback enables a role, runs
 * the NLS procedure and sets the company, in this order. Deployment settings are loaded once for
 * the parameters and again at each connect for the role. SetEmpresa changes the company
 * afterwards, within the running session.
 */
#include "session/data_module_library.h"

#include "platform/app/application.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/i18n/lang_dispatcher.h"
#include "platform/i18n/localizer.h"
#include "session/deployment_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

TDataModule_Library* DataModule_Library = nullptr;

using talmo::db::Database;
using talmo::db::Query;

TDataModule_Library::TDataModule_Library(QObject* parent)
    : QObject(parent),
      siLangDispatcher_Main(new talmo::i18n::LangDispatcher(this)),
      Database1(new Database(this)),
      cxLocalizer(new talmo::i18n::Localizer(this))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setAliasName(QStringLiteral("Data_Base"));
    Database1->setDriverName(QStringLiteral("ORACLE"));
    Database1->setSessionName(QStringLiteral("Default"));
    // The list also carries DEFAULT COMPANY, which Database1AfterConnect reads back from the
    // database object when the connection opens.
    Database1->setParams(storedParams());
    // Registered while nothing here has connected yet, so the first connect runs the session setup
    // too. The lambda holds a bare this, so the callback must not outlive the module.
    Database1->setAfterConnect([this](Database* sender) { Database1AfterConnect(sender); });
    cxLocalizer->setObjectName(QStringLiteral("cxLocalizer"));
    // A broken translation file must not stop the module: its error is shown
    // the way every error outside a window is.
    try {
        // An exception leaving the constructor would undo the whole module. When loadFromFile
        // throws, the localizer is not switched on here, but the module is still built.
        DataModuleCreate();
    } catch (const std::exception& e) {
        talmo::app::routeException(this, e);
    }
}

// The body runs before QObject deletes its children, so Database1 still exists here.
TDataModule_Library::~TDataModule_Library()
{
    // Lets go of the host's session without closing it.
    Database1->disconnect();
}

// Builds NAME=value entries. Server, user and password come from the deployment settings, the rest
// is fixed; a setting that is missing leaves nothing after the equals sign and raises no error.
QStringList TDataModule_Library::storedParams()
{
    const auto settings = talmo::session::DeploymentSettings::load();
    return {
        QStringLiteral("SERVER NAME=") + settings.serverName,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + settings.userName,
        QStringLiteral("PASSWORD=") + settings.password,
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

// Looks for the translation file beside the executable, whatever the working directory is. Without
// the file it returns before touching the localizer, which is no error.
void TDataModule_Library::DataModuleCreate()
{
    const QString path =
        QDir(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath()).filePath(QStringLiteral("traducaodevexpress.ini"));
    if (!QFileInfo::exists(path))
        return;
    cxLocalizer->loadFromFile(path);
    cxLocalizer->setLanguageIndex(1);
    cxLocalizer->setActive(true);
}

namespace {

// Role names go into the statement text: only plain identifiers are accepted,
// and the password is quoted, so a setting can never change the statement.
QString roleStatement(const QString& role, const QString& password)
{
    // A letter, then up to 29 letters, digits, or the signs _ $ #: TALMO_USER passes, while an
    // empty name or one starting with a digit throws.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,29}$"));
    if (!identifier.match(role).hasMatch())
        throw talmo::db::DatabaseError(QStringLiteral("Invalid role name: %1").arg(role));
    // A double quote would end the quoted password early. The error text leaves the password out.
    if (password.contains(u'"'))
        throw talmo::db::DatabaseError(QStringLiteral("Invalid role password"));
    return QStringLiteral("SET ROLE ") + role + QStringLiteral(" IDENTIFIED BY \"") + password + u'"';
}

} // namespace

// One query object runs the three statements in turn on the connection that has just opened. A bad
// role name or password throws before the first of them, and then the company is not set either.
void TDataModule_Library::Database1AfterConnect(Database* Sender)
{
    const auto settings = talmo::session::DeploymentSettings::load();
    auto q = std::make_unique<Query>();
    q->setDatabase(Sender);
    q->setSql(roleStatement(settings.roleName, settings.rolePassword));
    q->execSql();
    q->setSql(QStringLiteral("BEGIN TALMO.SET_NLS_PARAMETERS; END;"));
    q->execSql();
    q->setSql(QStringLiteral("BEGIN TALMO.PKG_TALMO.SET_EMPRESA(:empresa); END;"));
    bool ok = false;
    // Parsed by the default locale's number rules. The stored "1" gives 1.0; text that is no
    // number would give 0, so the fallback below puts 1 in its place.
    double company = QLocale().toDouble(Sender->paramValue(QStringLiteral("DEFAULT COMPANY")).trimmed(), &ok);
    if (!ok)
        company = 1;
    q->paramByName(QStringLiteral("empresa")).setAsFloat(company);
    q->execSql();
}

// Makes the same package call as the connect callback. The choice lasts for the session: a
// reconnect runs Database1AfterConnect, which sets the default company again.
void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    auto q = std::make_unique<Query>();
    q->setSql(QStringLiteral("BEGIN TALMO.PKG_TALMO.SET_EMPRESA(:empresa); END;"));
    q->paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    q->execSql();
}

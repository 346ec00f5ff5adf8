#include "host/library.h"

#include "errors/erro.h"
#include "forms/create_form.h"
#include "lookup/pesquisa_global.h"
#include "lookup/pesquisa_global2.h"
#include "lookup/pesquisa_global5.h"
#include "lookup/pesquisa_global5_report.h"
#include "platform/app/application.h"
#include "platform/app/clock.h"
#include "platform/app/dialogs.h"
#include "platform/db/date_text.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/i18n/lang_dispatcher.h"
#include "reports/commission/r_comissoes_liquidacao_novo.h"
#include "session/data_module_library.h"
#include "session/session_queries.h"
#include "services/logistics/registration.h"

#include <QApplication>
#include <QSqlDatabase>
#include <memory>
#include <stdexcept>
#include <utility>

namespace talmo::host {

using app::Application;

namespace {

enum class State { NotStarted, Running, ShutDown };

// Plain values, not a smart pointer: a static destructor would free the
// windows at a moment that is not ours (at process end, after the host's
// QApplication). shutDown is the application object's one owner.
constinit State g_state = State::NotStarted;
constinit Application* g_application = nullptr;

const char* const kShutDown = "LibExit has run: the library takes no further call until it is unloaded";

// Why the last DBSync failed; empty once one succeeded, or before the first.
QString& lastSyncFailure()
{
    static QString failure;
    return failure;
}

void freeStartUpObjects()
{
    auto release = [](auto*& global) {
        auto* object = global;
        global = nullptr;
        delete object;
    };
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_PesquisaGlobal5Report);
    release(F_Erro);
    release(DataModule_Library);
}

} // namespace

std::vector<Registration>& startupRegistrations()
{
    // A function-local list exists whenever start-up reads it, whatever the
    // order in which the units' statics were constructed.
    static std::vector<Registration> list{&services::logistics::registerAll};
    return list;
}

bool started()
{
    return g_state == State::Running;
}

void startUp()
{
    if (g_state == State::Running)
        return;
    if (g_state == State::ShutDown)
        throw std::runtime_error(kShutDown);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw std::runtime_error("The host's QApplication must exist before the library's first call");
    for (Registration registration : startupRegistrations())
        registration();
    auto application = std::make_unique<Application>();
    try {
        F_PesquisaGlobal = application->own(new TF_PesquisaGlobal());
        F_PesquisaGlobal2 = application->own(new TF_PesquisaGlobal2());
        F_PesquisaGlobal5 = application->own(new TF_PesquisaGlobal5());
        F_PesquisaGlobal5Report = application->own(new TF_PesquisaGlobal5Report());
        F_Erro = application->own(new TF_Erro());
        DataModule_Library = application->own(new TDataModule_Library());
    } catch (...) {
        freeStartUpObjects();
        throw;
    }
    g_application = application.release();
    g_state = State::Running;
}

void requireSession()
{
    startUp();
    if (!lastSyncFailure().isEmpty())
        throw std::runtime_error(QStringLiteral("DBSync failed (%1): the library is bound to no database session "
                                                "until DBSync succeeds")
                                     .arg(lastSyncFailure())
                                     .toStdString());
}

namespace {

void bindSession(db::Database* database, QSqlDatabase* handle)
{
    database->bindHandle(handle);

    auto q = std::make_unique<db::Query>();
    q->setDatabaseName(QStringLiteral("data_base"));
    q->setSql(QStringLiteral("select * from talmo.talmo_session where name like '*BDE*%' order by n_value"));
    q->open();
    QString text;
    for (; !q->eof(); q->next()) {
        QString name = q->fieldByName(QStringLiteral("name")).asString();
        name.replace(QLatin1String("*BDE*"), QString(), Qt::CaseSensitive);
        text += name + u'=' + q->fieldByName(QStringLiteral("c_value")).asString() + QLatin1String("\r\n");
    }
    q->close();
    q->setSql(QStringLiteral("delete talmo.talmo_session where name like '*BDE*%'"));
    q->execSql();
    q.reset();

    database->unbindHandle();
    database->setParams(text);
    database->bindHandle(handle);

    bool ok = false;
    int language = database->paramValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    if (!ok)
        language = 1;
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
}

} // namespace

void DBSync(QSqlDatabase* handle)
{
    startUp();
    Application* a = Application::instance();
    a->createHandle();
    if (F_Erro)
        a->setOnException(F_Erro, [](QObject* sender, const std::exception& e) { F_Erro->Translate(sender, e); });
    db::Database* database = DataModule_Library->Database1;
    database->closeDataSets();
    database->disconnect();
    try {
        bindSession(database, handle);
    } catch (const std::exception& e) {
        // Half a hand-over would run the library's statements on a session
        // that cannot serve them: it lets go of the handle and says why.
        database->disconnect();
        lastSyncFailure() = QString::fromUtf8(e.what());
        throw;
    }
    lastSyncFailure().clear();
}

void LibExit()
{
    // Nothing may reach the message window once it is gone.
    if (g_application)
        g_application->clearOnException();
    freeStartUpObjects();
    g_state = State::ShutDown;
}

bool clocksAgree(const QDateTime& server, const QDateTime& local)
{
    // Both are wall-clock readings: the server's date has no zone, so they
    // compare as read, not as instants. Whole milliseconds: a day fraction
    // of 0.125 is not exact for every time of day.
    const qint64 diff = db::wallClock(server).msecsTo(db::wallClock(local));
    return diff >= -3LL * 3600 * 1000 && diff <= 3LL * 3600 * 1000;
}

void Ex_F_RComissoesLiquidacaoNovo(bool modal)
{
    requireSession();
    auto* window = Application::instance()->own(forms::createForm<TF_RComissoesLiquidacaoNovo>().release());
    F_RComissoesLiquidacaoNovo = window;
    std::unique_ptr<TF_RComissoesLiquidacaoNovo> owner(modal ? window : nullptr);
    const QDateTime server = session::DataHoraServidor();
    const QDateTime local = app::localNow();
    if (!modal) {
        window->show();
        return;
    }
    if (clocksAgree(server, local))
        window->exec();
    else
        app::messageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                        app::MsgType::Warning);
}

void shutDown()
{
    // No global may outlive its object, whether or not the host called LibExit.
    if (g_state == State::Running)
        LibExit();
    delete std::exchange(g_application, nullptr);
    g_state = State::NotStarted;
    lastSyncFailure().clear();
}

} // namespace talmo::host

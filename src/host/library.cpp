#include "host/library.h"

#include "errors/erro.h"
#include "lookup/pesquisa_global.h"
#include "lookup/pesquisa_global2.h"
#include "lookup/pesquisa_global5.h"
#include "lookup/pesquisa_global5_report.h"
#include "platform/app/application.h"
#include "platform/app/clock.h"
#include "platform/app/dialogs.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/i18n/lang_dispatcher.h"
#include "reports/commission/r_comissoes_liquidacao_novo.h"
#include "session/data_module_library.h"
#include "session/session_queries.h"
#include "services/logistics/registration.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <memory>

namespace talmo::host {

using app::Application;

namespace {

// Holds the application object for the life of the loaded library. Windows
// can only be freed while the host's QApplication exists: without one at
// unload, the objects are left to the ending process.
struct ApplicationHolder {
    std::unique_ptr<Application> application;
    ~ApplicationHolder()
    {
        if (!QCoreApplication::instance())
            (void)application.release();
    }
};

ApplicationHolder& holder()
{
    static ApplicationHolder h;
    return h;
}

} // namespace

bool started()
{
    return holder().application != nullptr;
}

void startUp()
{
    services::logistics::registerAll();
    if (started())
        return;
    holder().application = std::make_unique<Application>();
    Application* a = holder().application.get();
    F_PesquisaGlobal = a->own(new TF_PesquisaGlobal());
    F_PesquisaGlobal2 = a->own(new TF_PesquisaGlobal2());
    F_PesquisaGlobal5 = a->own(new TF_PesquisaGlobal5());
    F_PesquisaGlobal5Report = a->own(new TF_PesquisaGlobal5Report());
    F_Erro = a->own(new TF_Erro());
    DataModule_Library = a->own(new TDataModule_Library());
}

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

void LibExit()
{
    auto release = [](auto*& global) {
        auto* object = global;
        global = nullptr;
        delete object;
    };
    // Nothing may reach the message window once it is gone.
    if (Application* a = Application::instance())
        a->clearOnException();
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_PesquisaGlobal5Report);
    release(F_Erro);
    release(DataModule_Library);
}

bool clocksAgree(const QDateTime& server, const QDateTime& local)
{
    // Whole milliseconds: a day fraction of 0.125 is not exact for every time of day.
    const qint64 diff = server.msecsTo(local);
    return diff >= -3LL * 3600 * 1000 && diff <= 3LL * 3600 * 1000;
}

void Ex_F_RComissoesLiquidacaoNovo(bool modal)
{
    startUp();
    auto* window = Application::instance()->own(new TF_RComissoesLiquidacaoNovo());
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

} // namespace talmo::host

namespace talmo::host {

void shutDown()
{
    // No global may outlive its object, whether or not the host called LibExit.
    if (started())
        LibExit();
    holder().application.reset();
}

} // namespace talmo::host

// Start-up, the hand-over of the host's session, the clock check and shut-down.
#include "errors/erro.h"
#include "host/library.h"
#include "hostdb/host_database.h"
#include "lookup/pesquisa_global.h"
#include "lookup/pesquisa_global2.h"
#include "lookup/pesquisa_global5.h"
#include "lookup/pesquisa_global5_report.h"
#include "platform/app/application.h"
#include "platform/app/clock.h"
#include "platform/app/exception_guard.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/i18n/lang_dispatcher.h"
#include "platform/soap/invokable_registry.h"
#include "reports/commission/r_comissoes_liquidacao_novo.h"
#include "services/logistics/registration.h"
#include "session/data_module_library.h"
#include "support/host_db.h"
#include "support/modal.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using talmo::test::HostDb;
using talmo::test::LibraryScope;
using talmo::test::ModalDriver;

namespace {

// Members are destroyed in reverse order, so the library goes before the host database whose
// session it may still be bound to. Tests put rows in talmo_session through the host's connection
// and then call dbSync, which consumes them.
class DbSyncTest : public ::testing::Test {
protected:
    HostDb host{true};
    LibraryScope library;

    // Writes through the host's own connection, so the rows belong to whatever transaction the
    // test has open there. The int is the position by which dbSync orders the parameters.
    void writeRows(const QList<std::tuple<QString, int, QVariant>>& rows)
    {
        for (const auto& [name, order, value] : rows)
            host.exec("INSERT INTO talmo.talmo_session (name, n_value, c_value) VALUES (?, ?, ?)", {name, order, value});
    }
    talmo::db::Database* database() { return DataModule_Library->Database1; }
    int language() { return DataModule_Library->siLangDispatcher_Main->activeLanguage(); }
};

TEST_F(DbSyncTest, BuildsTheParameterListFromTheRowsInOrder)
{
    // The rows are written out of order on purpose: USER NAME comes first here but has position 3
    // and ends up third in the list. The marker is removed wherever it occurs, so USER*BDE*NAME
    // becomes USERNAME, and a null value leaves an empty right-hand side.
    writeRows({{"*BDE*USER NAME", 3, "FATURAMENTO"},
               {"*BDE*LANGUAGE", 1, "2"},
               {"*BDE*LANGUAGE", 2, "3"},
               {"*BDE*USER*BDE*NAME", 4, "duplo"},
               {"*bde*SERVER NAME", 5, "minusculo"},
               {"*BDE*DEFAULT COMPANY", 6, QVariant()},
               {"OUTRO", 7, "fica"}});
    // The rows are written before this transaction begins, so the rollback at the end undoes only
    // what dbSync deleted.
    host.db().transaction();
    library.dbSync(host.db());
    EXPECT_EQ(database()->paramsText(), "LANGUAGE=2\r\nLANGUAGE=3\r\nUSER NAME=FATURAMENTO\r\nUSERNAME=duplo\r\n"
                                        "DEFAULT COMPANY=\r\n");
    // The name is asked for in lower case although it is stored in upper case: the lookup ignores
    // case.
    EXPECT_EQ(database()->paramValue("language"), "2"); // the first line wins
    EXPECT_EQ(language(), 2);
    EXPECT_TRUE(database()->isBound());
    // Only the marked rows go, the lower-case marker is not the marker.
    EXPECT_EQ(host.scalar("SELECT count(*) FROM talmo.talmo_session").toInt(), 2);
    host.db().rollback();
}

TEST_F(DbSyncTest, TheChosenLanguageRetranslatesOpenAndNewWindows)
{
    library.dbSync(host.db());
    talmo::host::Ex_F_RComissoesLiquidacaoNovo(false);
    // The global moves on to the newest window with each entry call, so the first window needs a
    // pointer of its own to be checked later.
    QPointer<TF_RComissoesLiquidacaoNovo> open = F_RComissoesLiquidacaoNovo;
    ASSERT_EQ(open->windowTitle(), "Comissões por Liquidação");
    // Portuguese comes last, so the windows also have to find their way back from a translated
    // state to the original texts.
    const std::pair<const char*, const char*> cases[] = {
        {"2", "Comisiones por Liquidación"}, {"3", "Commissions by Settlement"}, {"1", "Comissões por Liquidação"}};
    for (const auto& [language, title] : cases) {
        // Each dbSync deletes the rows it reads, so the language has to be written again for the
        // next round.
        writeRows({{"*BDE*LANGUAGE", 1, language}});
        library.dbSync(host.db());
        EXPECT_EQ(open->windowTitle(), QString::fromUtf8(title));
        talmo::host::Ex_F_RComissoesLiquidacaoNovo(false);
        EXPECT_EQ(F_RComissoesLiquidacaoNovo->windowTitle(), QString::fromUtf8(title));
    }
}

TEST_F(DbSyncTest, LanguageFallsBackToPortuguese)
{
    for (const QVariant& value : {QVariant("dois"), QVariant(""), QVariant()}) {
        writeRows({{"*BDE*LANGUAGE", 1, value}});
        // Starts from English each time; without this, a 1 left by the previous round would pass
        // even if dbSync did not touch the language.
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(3);
        library.dbSync(host.db());
        EXPECT_EQ(language(), 1) << value.toString().toStdString();
    }
}

TEST_F(DbSyncTest, NoRowsLeaveAnEmptyListAndPortuguese)
{
    library.dbSync(host.db());
    EXPECT_TRUE(database()->params().isEmpty());
    EXPECT_EQ(language(), 1);
}

TEST_F(DbSyncTest, DeletesInTheHostSessionWithoutCommitting)
{
    // A second connection to the same database sees only committed data, which makes it the
    // witness for whether dbSync commits.
    QSqlDatabase other = host.openSecondSession("dbsync-observer");
    host.db().transaction();
    writeRows({{"*BDE*LANGUAGE", 1, "3"}});
    host.db().commit();
    host.db().transaction();
    writeRows({{"*BDE*DEFAULT COMPANY", 2, "7"}}); // uncommitted, only the host sees it
    library.dbSync(host.db());
    // The list holds both the committed and the uncommitted row, which is possible only if dbSync
    // reads through the host's own session.
    EXPECT_EQ(database()->paramsText(), "LANGUAGE=3\r\nDEFAULT COMPANY=7\r\n");
    // The host sees its own deletion at once. The observer still counts 1 and not 2, because the
    // second row was never committed.
    EXPECT_EQ(host.scalar("SELECT count(*) FROM talmo.talmo_session").toInt(), 0);
    // The other session still sees the committed row until the host commits.
    EXPECT_EQ(HostDb::scalar(other, "SELECT count(*) FROM talmo.talmo_session").toInt(), 1);
    EXPECT_TRUE(host.db().isOpen());
    // The commit is the host's to make, and it succeeds because dbSync left the transaction open.
    // Only now does the deletion reach the observer.
    ASSERT_TRUE(host.db().commit());
    EXPECT_EQ(HostDb::scalar(other, "SELECT count(*) FROM talmo.talmo_session").toInt(), 0);
}

TEST_F(DbSyncTest, SecondCallRebuildsFromWhatIsThereNow)
{
    writeRows({{"*BDE*LANGUAGE", 1, "2"}});
    library.dbSync(host.db());
    ASSERT_EQ(language(), 2);
    // The first call deleted the rows, so this one finds none: the parameters are emptied and the
    // language goes back to 1 instead of staying at 2.
    library.dbSync(host.db());
    EXPECT_TRUE(database()->params().isEmpty());
    EXPECT_EQ(language(), 1);
    EXPECT_TRUE(talmo::app::Application::instance()->hasExceptionHook());
}

TEST_F(DbSyncTest, LibraryQueriesRunInTheHostSessionWithItsState)
{
    library.dbSync(host.db());
    // No database is named, so the query runs on the library's own, which dbSync has just bound to
    // the host's session.
    talmo::db::Query q;
    q.setSql("select TALMO.PKG_TALMO.GET_EMPRESA EMPRESA, USER U from dual");
    q.open();
    EXPECT_EQ(q.fieldByName("EMPRESA").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("U").asString(), "FATURAMENTO");
    // No role, language or company statements of its own after binding.
    talmo::hostdb::setSessionCompany(host.db(), 3);
    // The result belongs to the moment of opening; only closing and opening again runs the
    // statement anew and picks up company 3.
    q.close();
    q.open();
    EXPECT_EQ(q.fieldByName("EMPRESA").asInteger(), 3);
}

TEST_F(DbSyncTest, BadHandlesRaiseADatabaseErrorAndKeepTheLibraryUsable)
{
    QSqlDatabase closed = host.openSecondSession("dbsync-closed");
    closed.close();
    QSqlDatabase invalid;
    struct HandleCase {
        const char* what;
        QSqlDatabase* handle;
        const char* message;
    };
    // Null and default-constructed handles give the same message, while a handle that was valid
    // once and then closed gets its own.
    const HandleCase cases[] = {{"null", nullptr, "Invalid database handle"},
                                {"invalid", &invalid, "Invalid database handle"},
                                {"closed", &closed, "Database handle is not open"}};
    for (const auto& c : cases) {
        try {
            // Called directly with a pointer, so that the null case can be passed as well.
            talmo::host::DBSync(c.handle);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const talmo::db::DatabaseError& e) {
            EXPECT_EQ(e.message(), c.message) << c.what;
        }
        // Steps 1 and 2 ran; the database object is left unbound.
        EXPECT_TRUE(talmo::app::Application::instance()->hasExceptionHook());
        EXPECT_FALSE(database()->connected());
    }
    // The same library object accepts a good handle after the three failures, so a failed call
    // leaves nothing behind that blocks the next one.
    library.dbSync(host.db());
    EXPECT_TRUE(database()->isBound());
}

TEST_F(DbSyncTest, AHandleOfAnotherThreadIsForeign)
{
    QString message;
    QThread* thread = QThread::create([&] {
        // Opened inside the worker, because Qt ties a connection to the thread that created it.
        QSqlDatabase db = talmo::hostdb::openHostDatabase(host.folder(), "dbsync-foreign", "OUTRO");
        // Hand the connection to the library's thread without moving it.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                // Caught inside the lambda, since it runs from the event loop and Qt does not
                // carry exceptions through event delivery.
                try {
                    talmo::host::DBSync(&db);
                } catch (const talmo::db::DatabaseError& e) {
                    message = e.message();
                }
            },
            Qt::BlockingQueuedConnection);
        // The handle is closed and replaced by an empty one before the removal, since Qt expects
        // no live copy of a connection that is being removed.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("dbsync-foreign");
    });
    thread->start();
    // The worker blocks until this thread has run the lambda, so this thread has to keep
    // processing events. A plain wait() would leave the two waiting for each other.
    while (!thread->wait(10))
        QCoreApplication::processEvents();
    delete thread;
    EXPECT_EQ(message, "Database handle owned by a different session");
}

// A session without the host's tables cannot serve the library: the failed
// hand-over leaves it bound to nothing, and the entries say why until a
// DBSync succeeds.
TEST_F(DbSyncTest, AFailedHandOverLeavesTheLibraryUnboundAndTheEntriesSaySo)
{
    host.exec("DROP TABLE talmo.talmo_session");
    // Set beforehand to show that a failed hand-over keeps the old parameters and does not empty
    // them as a successful call without rows would.
    database()->setParams(QStringList{"DEFAULT COMPANY=1"});
    QString reason;
    try {
        library.dbSync(host.db());
        ADD_FAILURE() << "no error";
    } catch (const talmo::db::DatabaseError& e) {
        // Kept because the entry later has to quote this very message inside its own.
        reason = e.message();
    }
    EXPECT_TRUE(reason.contains("talmo_session")) << reason.toStdString();
    EXPECT_FALSE(database()->connected());
    EXPECT_EQ(database()->params(), QStringList{"DEFAULT COMPANY=1"});
    int shown = 0;
    // Counts whatever modal window appears and closes it, so that an entry that wrongly opens one
    // fails the test and does not hang it.
    ModalDriver watch([&](QWidget* w) {
        ++shown;
        w->close();
    });
    try {
        talmo::host::Ex_F_RComissoesLiquidacaoNovo(true);
        ADD_FAILURE() << "the commission entry ran";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "DBSync failed (" + reason
                                                   + "): the library is bound to no database session until DBSync succeeds");
    }
    EXPECT_EQ(shown, 0);

    // Restores the three columns that writeRows and dbSync use. The table stays empty, which is
    // enough for a hand-over to succeed.
    host.exec("CREATE TABLE talmo.talmo_session (name TEXT, n_value INTEGER, c_value TEXT)");
    library.dbSync(host.db());
    EXPECT_TRUE(database()->isBound());
    EXPECT_NO_THROW(talmo::host::requireSession());
}

TEST_F(DbSyncTest, ParametersCannotChangeWhileBound)
{
    // Binding is what locks the list: the same setParams call is accepted while the database is
    // unbound.
    library.dbSync(host.db());
    try {
        database()->setParams(QStringList{"A=1"});
        FAIL();
    } catch (const talmo::db::DatabaseError& e) {
        EXPECT_EQ(e.message(), "Cannot perform this operation on an open database");
    }
}

// ---- exceptions in event handlers ----------------------------------------

TEST_F(DbSyncTest, AnExceptionInAnEventHandlerReachesTheHook)
{
    library.dbSync(host.db());
    QStringList seen;
    // Set after dbSync, which installs a hook of its own; this one takes its place and records the
    // sender and the message.
    talmo::app::Application::instance()->setOnException(
        talmo::app::Application::instance(), [&](QObject* sender, const std::exception& e) { seen << sender->objectName() + ":" + e.what(); });
    QPushButton button;
    button.setObjectName("B_Teste");
    // The handler goes through guarded because an exception must not leave a slot and travel
    // through Qt's signal code.
    QObject::connect(&button, &QPushButton::clicked, &button, [&] {
        talmo::app::guarded(&button, [] { throw talmo::db::DatabaseError("ORA-00942: table or view does not exist"); });
    });
    QObject::connect(&button, &QPushButton::pressed, &button,
                     [&] { talmo::app::guarded(&button, [] { talmo::app::silentAbort(); }); });
    // click() emits pressed before clicked, so the silent abort runs first and the database error
    // second. The single entry in the list shows that the abort never reached the hook.
    button.click();
    EXPECT_EQ(seen, QStringList{"B_Teste:ORA-00942: table or view does not exist"});
}

TEST(ExceptionRouting, BeforeAHookAPlainBoxShowsTheMessageAndAbortShowsNothing)
{
    // dbSync is not called here, so no hook is installed and guarded has to fall back on the
    // message box.
    LibraryScope library;
    QString shown;
    ModalDriver driver([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            shown = box->text();
            box->accept();
        }
    });
    // The abort goes first, so that appeared() can be checked before the second call brings up a
    // box.
    talmo::app::guarded(nullptr, [] { talmo::app::silentAbort(); });
    EXPECT_FALSE(driver.appeared());
    talmo::app::guarded(nullptr, [] { throw std::runtime_error("Falha de teste"); });
    EXPECT_EQ(shown, "Falha de teste");
}

// ---- start-up ---------------------------------------------------------------

TEST(StartUp, RegistersTheRemoteServiceContractsBeforeAnyWindow)
{
    // Only start-up registers them in this program.
    talmo::host::startUp();
    // Asked straight after start-up, with no window entry called and no session handed over.
    const QStringList names = talmo::services::logistics::invokableRegistry().interfaceNames();
    EXPECT_TRUE(names.contains("ICTe")) << names.join(',').toStdString();
    EXPECT_TRUE(names.contains("ICargas"));
    talmo::host::shutDown();
}

// ---- shut-down -------------------------------------------------------------

TEST(LibExit, FreesTheStartUpObjectsInCreationOrderAndEmptiesTheGlobals)
{
    talmo::host::startUp();
    QStringList order;
    // The pointers are copied while the globals are still set, as LibExit empties them. The list
    // is in the expected order of destruction.
    const QList<QObject*> objects = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report,
                                     F_Erro, DataModule_Library};
    QStringList globalsEmptyWhenFreed;
    for (QObject* o : objects) {
        ASSERT_NE(o, nullptr);
        QObject::connect(o, &QObject::destroyed, [&, name = o->objectName()] {
            order << name;
            // Each comparison adds 1 for an empty global. A count of 1 at the first destruction
            // means its own global is already empty and the other five are still set; emptying it
            // after the delete would give 0.
            globalsEmptyWhenFreed << QString::number(
                (F_PesquisaGlobal == nullptr) + (F_PesquisaGlobal2 == nullptr) + (F_PesquisaGlobal5 == nullptr)
                + (F_PesquisaGlobal5Report == nullptr) + (F_Erro == nullptr) + (DataModule_Library == nullptr));
        });
    }
    talmo::host::LibExit();
    EXPECT_EQ(order, QStringList({"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                  "F_PesquisaGlobal5Report", "F_Erro", "DataModule_Library"}));
    // Each global is empty before its object goes.
    EXPECT_EQ(globalsEmptyWhenFreed, QStringList({"1", "2", "3", "4", "5", "6"}));
    // LibExit takes the hook away too, so no later exception is routed to the message window that
    // has been freed.
    EXPECT_FALSE(talmo::app::Application::instance()->hasExceptionHook());
    talmo::host::shutDown();
}

TEST(LibExit, NoExceptionReachesTheFreedMessageWindow)
{
    HostDb host;
    {
        LibraryScope library;
        library.dbSync(host.db());
        // Runs inside the library's scope, so the scope's own clean-up afterwards also has to cope
        // with the objects being gone.
        talmo::host::LibExit();
        QString shown;
        ModalDriver driver([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                shown = box->text();
                box->accept();
            }
        });
        // dbSync had installed a hook; after LibExit the message has to come through the plain box
        // again.
        talmo::app::guarded(nullptr, [] { throw std::runtime_error("depois do LibExit"); });
        EXPECT_EQ(shown, "depois do LibExit");
    }
}

TEST(DataModule, ConnectsByItselfBeforeDbSyncWithRoleLanguageAndCompany)
{
    HostDb host;
    LibraryScope library;
    struct CompanyCase {
        QStringList extra;
        int expected;
    };
    // Without the parameter the company is 1, a number is taken as it is, and text that is not a
    // number falls back to 1.
    const CompanyCase cases[] = {{{}, 1}, {{"DEFAULT COMPANY=7"}, 7}, {{"DEFAULT COMPANY=sete"}, 1}};
    for (const auto& c : cases) {
        talmo::db::Database* db = DataModule_Library->Database1;
        // The connection of the previous round has to go first, because the parameters cannot be
        // changed on an open database.
        db->disconnect();
        db->setParams(QStringList{"SERVER NAME=" + host.folder(), "USER NAME=FATURAMENTO"} + c.extra);
        qputenv("TALMO_REPORTS_SETTINGS", QByteArray(TALMO_TEST_DATA_DIR "/settings/role.ini"));
        talmo::db::Query q;
        q.setSql("select TALMO.PKG_TALMO.GET_EMPRESA EMPRESA from dual");
        // Nothing connects explicitly: opening the query makes the database connect with the
        // parameters and settings just given.
        q.open();
        EXPECT_EQ(q.fieldByName("EMPRESA").asInteger(), c.expected);
        EXPECT_FALSE(db->isBound());
        q.close();
    }
    // A wrong role password fails the query that needed the connection.
    DataModule_Library->Database1->disconnect();
    qputenv("TALMO_REPORTS_SETTINGS", QByteArray(TALMO_TEST_DATA_DIR "/settings/wrong-role.ini"));
    talmo::db::Query q;
    q.setSql("select 1 from dual");
    try {
        q.open();
        ADD_FAILURE() << "opened with a wrong role password";
    } catch (const talmo::db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("ORA-01979")) << e.message().toStdString();
    }
    EXPECT_FALSE(DataModule_Library->Database1->connected());
    // The variable belongs to the whole process, so it is cleared for the tests that follow.
    qunsetenv("TALMO_REPORTS_SETTINGS");
}

TEST(DataModule, ItsOwnConnectionOpensTheHostFilesOnlyAndNamesTheMissingOnes)
{
    LibraryScope library;
    QTemporaryDir empty;
    talmo::db::Database* db = DataModule_Library->Database1;
    db->setParams(QStringList{"SERVER NAME=" + empty.path(), "USER NAME=FATURAMENTO"});
    qputenv("TALMO_REPORTS_SETTINGS", QByteArray(TALMO_TEST_DATA_DIR "/settings/role.ini"));
    talmo::db::Query q;
    q.setSql("select 1 from dual");
    try {
        q.open();
        ADD_FAILURE() << "opened a folder without a database";
    } catch (const talmo::db::DatabaseError& e) {
        // The message names all the missing files in a fixed order and not just the first one
        // found.
        EXPECT_EQ(e.message(), "Host database folder '" + empty.path()
                                   + "' is incomplete: talmo.sqlite is missing, talmo_fis.sqlite is missing, "
                                     "talmo_fin.sqlite is missing, talmo_ven.sqlite is missing, talmo_mat.sqlite is "
                                     "missing, talmo_rh.sqlite is missing, talmo_nfe.sqlite is missing");
    }
    EXPECT_FALSE(db->connected());
    // SQLite by default creates a file that does not exist when it opens it, so the folder is
    // checked to be still empty, hidden entries included.
    EXPECT_EQ(QDir(empty.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    qunsetenv("TALMO_REPORTS_SETTINGS");
}

// ---- the commission entry's clock check -----------------------------------

class ClockCheckTest : public ::testing::Test {
protected:
    HostDb host;
    LibraryScope library;
    const QDateTime now{QDate(2026, 12, 15), QTime(10, 20, 30)};

    void SetUp() override
    {
        // The entries need a bound session, so the hand-over comes before any test body.
        library.dbSync(host.db());
        // The local clock stands still, so the tests at exactly three hours cannot be tipped over
        // by the seconds that pass while they run.
        talmo::app::setLocalClock([this] { return now; });
    }
    // The clock function holds a pointer to this fixture and has to be dropped before the fixture
    // is destroyed.
    void TearDown() override { talmo::app::setLocalClock({}); }
};

TEST_F(ClockCheckTest, OpensModalWithinThreeHoursAndWarnsBeyond)
{
    struct Case {
        qint64 offset;
        bool opens;
    };
    // The limit itself still opens: 10800 seconds either way gives the window, 10801 gives the
    // warning.
    const Case cases[] = {{0, true}, {3 * 3600, true}, {-3 * 3600, true}, {3 * 3600 + 1, false}, {-3 * 3600 - 1, false}};
    for (const auto& c : cases) {
        talmo::hostdb::setServerClockOffset(host.db(), c.offset);
        QString seen;
        QPointer<TF_RComissoesLiquidacaoNovo> window;
        ModalDriver driver([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                seen = "warning:" + box->text();
                box->accept();
            } else if (auto* commission = qobject_cast<TF_RComissoesLiquidacaoNovo*>(w)) {
                seen = "window";
                window = commission;
                // Ends the modal loop; the entry returns only after the window has been dismissed.
                commission->reject();
            }
        });
        talmo::host::Ex_F_RComissoesLiquidacaoNovo(true);
        EXPECT_EQ(seen, c.opens ? QString("window")
                                : QString("warning:Data/hora do servidor é muito diferente do computador local."))
            << c.offset;
        EXPECT_TRUE(F_RComissoesLiquidacaoNovo.isNull()) << "the window is freed before the entry returns";
    }
}

TEST_F(ClockCheckTest, ModelessOpensWithoutCheckAndKeepsEveryWindow)
{
    // Thirty days is far beyond the limit, so a check would certainly warn. No ModalDriver is set
    // up here, since no box is expected.
    talmo::hostdb::setServerClockOffset(host.db(), 30 * 24 * 3600);
    talmo::host::Ex_F_RComissoesLiquidacaoNovo(false);
    QPointer<TF_RComissoesLiquidacaoNovo> first = F_RComissoesLiquidacaoNovo;
    talmo::host::Ex_F_RComissoesLiquidacaoNovo(false);
    ASSERT_FALSE(first.isNull());
    // The second call points the global at a new window and leaves the first one alive and
    // visible.
    EXPECT_NE(first.data(), F_RComissoesLiquidacaoNovo.data());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(F_RComissoesLiquidacaoNovo->isVisible());
    F_RComissoesLiquidacaoNovo->close();
    EXPECT_FALSE(F_RComissoesLiquidacaoNovo.isNull()) << "closed, it stays until the library goes";
}

} // namespace

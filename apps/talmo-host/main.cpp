// The reference host: plays the ERP around the plug-in.
#include "hostdb/postgres_host.h"
#include "lib/host_session.h"
#include "main_window.h"
#include "plugin.h"
#include "run_report.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <QSettings>
#include <QUrl>
#include <iostream>
#include <optional>

namespace {

// The throwaway server that scripts/pg.sh started for this run.
talmo::db::ServerAddress serverFromEnvironment()
{
    // scriptServer() gives an optional value. Throwing when it is empty lets main's catch block
    // report the message like other start-up errors.
    const auto s = talmo::hostdb::scriptServer();
    if (!s)
        throw std::runtime_error("--engine postgres needs --db postgresql://... or the server of scripts/pg.sh "
                                 "(bash scripts/run-host.sh --engine postgres starts one)");
    return *s;
}

} // namespace

int main(int argc, char** argv)
{
    // An empty variable counts the same as an unset one, so DISPLAY="" without Wayland also means
    // headless.
    const bool headless = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // Qt picks its platform while QApplication is constructed, so the variable has to be set
    // before that line. A platform the caller chose stays in force.
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Talmo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Talmo reference host"));
    parser.addHelpOption();
    // One option with two meanings. Its default is a folder, so the PostgreSQL branches ask
    // isSet() before they read the value as an address.
    QCommandLineOption dbOption(QStringLiteral("db"),
                                QStringLiteral("Host database folder; with --engine postgres the server's address, "
                                               "postgresql://user@host:port/database (default: the server of "
                                               "scripts/pg.sh, from TALMO_PG_*)."),
                                QStringLiteral("folder"), QStringLiteral("out/sample-db"));
    QCommandLineOption engineOption(QStringLiteral("engine"), QStringLiteral("sqlite (default) or postgres."),
                                    QStringLiteral("engine"), QStringLiteral("sqlite"));
    QCommandLineOption userOption(QStringLiteral("user"), QStringLiteral("Login."), QStringLiteral("name"),
                                  QStringLiteral("FATURAMENTO"));
    QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Sample seed."), QStringLiteral("n"),
                                  QStringLiteral("20261215"));
    QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Sample scale."), QStringLiteral("n"),
                                   QStringLiteral("1"));
    QCommandLineOption languageOption(QStringLiteral("language"), QStringLiteral("1 pt, 2 es, 3 en."),
                                      QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder for results when offscreen."),
                                 QStringLiteral("folder"), QStringLiteral("out"));
    QCommandLineOption batchOption(QStringLiteral("batch"), QStringLiteral("Run the flows without a window."));
    parser.addOptions({dbOption, engineOption, userOption, seedOption, scaleOption, languageOption, outOption, batchOption});
    // Ends the process by itself on --help or an unknown option, before a report or a session
    // exists.
    parser.process(app);

    // Without a display the batch run is forced. With one, --batch asks for it.
    const bool batch = headless || parser.isSet(batchOption);
    // Stays empty in window mode, so it may be dereferenced only where batch is true. It lives
    // outside the try block because the catch block writes to it too.
    std::optional<RunReport> report;
    if (batch) {
        // The report names its database: the folder as an absolute path, or the server address
        // with the password removed so that it does not reach the results.
        report.emplace(parser.value(outOption),
                       parser.value(engineOption) != QLatin1String("postgres")
                           ? QDir(parser.value(dbOption)).absolutePath()
                           : parser.isSet(dbOption) ? QUrl(parser.value(dbOption)).toDisplayString(QUrl::RemovePassword)
                                                    : QStringLiteral("the PostgreSQL server of scripts/pg.sh"),
                       parser.value(userOption));
        // What the windows remember stays with the run, not in the user's own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QDir(parser.value(outOption)).absoluteFilePath(QStringLiteral("settings")));
    }
    try {
        HostSession::Options options;
        options.folder = parser.value(dbOption);
        const QString engine = parser.value(engineOption);
        if (engine == QLatin1String("postgres")) {
            options.engine = HostSession::Engine::Postgres;
            // Testing the value instead of isSet() would never reach the environment's server,
            // since the default folder is never empty.
            options.server = parser.isSet(dbOption) ? talmo::db::ServerAddress::fromUri(parser.value(dbOption))
                                                    : serverFromEnvironment();
        } else if (engine != QLatin1String("sqlite")) {
            throw std::runtime_error("--engine is sqlite or postgres, not " + engine.toStdString());
        }
        options.user = parser.value(userOption);
        // Text that is not a number converts to 0.
        options.seed = parser.value(seedOption).toUInt();
        // At least 1: both "--scale abc", which converts to 0, and "--scale -3" give 1.
        options.scale = std::max(1, parser.value(scaleOption).toInt());
        options.language = parser.value(languageOption).toInt();
        // Declared before the plug-in and therefore destroyed after it: the library is unloaded
        // while the connection it was handed still exists.
        HostSession session(options);
        session.writeSessionParameters();

        Plugin plugin(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TALMO_PLUGIN_FILE)));
        // The plug-in gets this very connection, because the parameters just written are
        // uncommitted and another connection would not see them. The commit comes only after
        // DBSync has returned.
        plugin.DBSync(&session.database());
        session.commit();

        int rc = 0;
        {
            // The inner block destroys the window, and the child windows it owns, before LibExit
            // runs and the library is unloaded.
            MainWindow window(session, plugin);
            if (batch) {
                window.runBatch(parser.value(outOption), *report);
            } else {
                window.show();
                rc = app.exec();
            }
        }
        // Has to come before the end of the try block, where the Plugin destructor unloads the
        // code being called.
        plugin.LibExit();
        return batch ? report->finish() : rc;
    } catch (const std::exception& e) {
        // By now the session and the plug-in are already destroyed, but app and report were
        // declared outside the try block and can still be used.
        const QString message = QString::fromUtf8(e.what());
        if (batch) {
            report->failure(QStringLiteral("run"), message);
            report->finish();
        } else {
            std::cerr << "talmo-host: " << e.what() << std::endl;
            QMessageBox::critical(nullptr, QStringLiteral("Talmo"), message);
        }
        return 1;
    }
}

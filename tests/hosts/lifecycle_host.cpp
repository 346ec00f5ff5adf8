// A host that drives the plug-in through a lifecycle given on its command
// line, one step an argument, and prints what each step did. Tests spawn it
// so that load, unload and process end happen for real, in a process of
// their own.
//
//   lifecycle_host --plugin file --db folder step...
//
// Steps: load, unload, app (create the QApplication), quit (destroy it),
// dbsync, dbsync-bare (a session without the host's schemas), commission
// (modeless), varinto (no window), libexit, widgets (count
// the top-level widgets), probe (the start-up probe's report), exit (end the
// process from inside, everything still loaded).
#include "hostdb/host_database.h"

#include <QApplication>
#include <QFile>
#include <QLibrary>
#include <QSqlDatabase>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <memory>

namespace {

void say(const QString& line)
{
    // The flush after each line lets a reader on a pipe see every step that finished, even if a
    // later step takes the process down with its buffers unwritten.
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool mapped(const QString& file)
{
    // The kernel's list of mappings tells whether the code has really left the process, apart from
    // what QLibrary reports. The path is matched as a plain substring, so it must be spelt as the
    // kernel shows it; a list that cannot be opened counts as not mapped.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(file.toUtf8());
}

} // namespace

int main(int argc, char** argv)
{
    QString pluginPath;
    QString folder;
    QStringList steps;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // An option that comes last, with no value behind it, falls through to the steps and ends
        // as an unknown one.
        if (arg == QLatin1String("--plugin") && i + 1 < argc)
            pluginPath = QString::fromLocal8Bit(argv[++i]);
        else if (arg == QLatin1String("--db") && i + 1 < argc)
            folder = QString::fromLocal8Bit(argv[++i]);
        else
            steps << arg;
    }

    QLibrary plugin(pluginPath);
    std::unique_ptr<QApplication> app;
    QSqlDatabase session;
    QSqlDatabase bareSession;
    // QApplication keeps a reference to this count, so it lives in main and not in the app step. A
    // count of one shows Qt the program name and none of the steps.
    int appArgc = 1;

    auto entry = [&](const char* name) {
        // resolve() loads the library if it is not loaded yet, so an entry step also works without
        // a load step before it. A missing symbol throws, and the step loop prints that as the
        // step's error.
        QFunctionPointer f = plugin.resolve(name);
        if (!f)
            throw std::runtime_error(plugin.errorString().toStdString());
        return f;
    };
    // Each action returns the text of its step's line. The exit action does not return: std::exit
    // leaves main's locals undestroyed, and neither its own line nor the end line is printed.
    const std::map<QString, std::function<QString()>> actions = {
        {"load", [&] { return plugin.load() ? QStringLiteral("ok") : QStringLiteral("error: ") + plugin.errorString(); }},
        {"unload",
         [&] {
             const bool unloaded = plugin.unload();
             return QStringLiteral("%1, %2").arg(unloaded ? "ok" : "refused",
                                                 mapped(pluginPath) ? "still mapped" : "gone");
         }},
        {"app",
         [&] {
             app = std::make_unique<QApplication>(appArgc, argv);
             return QStringLiteral("ok");
         }},
        {"quit",
         [&] {
             app.reset();
             return QStringLiteral("ok");
         }},
        {"dbsync",
         [&] {
             // The first dbsync opens the session; later ones bind the same object again, also
             // after an unload and a new load.
             if (!session.isOpen()) {
                 talmo::hostdb::registerRoutines();
                 session = talmo::hostdb::openHostDatabase(folder, QStringLiteral("lifecycle-host"),
                                                           QStringLiteral("FATURAMENTO"));
                 talmo::hostdb::setSessionCompany(session, 1);
             }
             reinterpret_cast<void (*)(void*, void*, void*)>(entry("DBSync"))(nullptr, &session, nullptr);
             return QStringLiteral("ok");
         }},
        {"dbsync-bare",
         [&] {
             if (!bareSession.isOpen()) {
                 bareSession = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lifecycle-bare"));
                 bareSession.setDatabaseName(QStringLiteral(":memory:"));
                 bareSession.open();
             }
             reinterpret_cast<void (*)(void*, void*, void*)>(entry("DBSync"))(nullptr, &bareSession, nullptr);
             return QStringLiteral("ok");
         }},
        {"commission",
         [&] {
             reinterpret_cast<void (*)(void*, unsigned char)>(entry("Ex_F_RComissoesLiquidacaoNovo"))(nullptr, 0);
             return QStringLiteral("ok");
         }},
        {"varinto",
         [&] {
             QObject* window = nullptr;
             reinterpret_cast<void (*)(QObject* const*)>(entry("ex_impressao_nota_espelho_varinto"))(&window);
             return QStringLiteral("ok");
         }},
        {"libexit",
         [&] {
             reinterpret_cast<void (*)()>(entry("LibExit"))();
             return QStringLiteral("ok");
         }},
        {"widgets", [&] { return QString::number(app ? QApplication::topLevelWidgets().size() : -1); }},
        {"probe",
         [&] { return QString::fromUtf8(reinterpret_cast<const char* (*)()>(entry("talmo_startup_probe"))()); }},
        {"exit", [&]() -> QString { std::exit(0); }},
    };

    for (const QString& step : steps) {
        const auto action = actions.find(step);
        // An unknown name ends the run with status 2 and no end line, after the steps before it
        // have run.
        if (action == actions.end()) {
            say(step + QStringLiteral(": unknown step"));
            return 2;
        }
        try {
            say(step + QStringLiteral(": ") + action->second());
        } catch (const std::exception& e) {
            // The next step still runs after a throw and the exit status stays 0, so the failure
            // shows only in the printed line.
            say(step + QStringLiteral(": error: ") + QString::fromUtf8(e.what()));
        }
    }
    // Qt wants no QSqlDatabase copy left when its connection is removed, so each variable is
    // emptied first. Removing a name that was never added does nothing, which covers runs without
    // a dbsync step.
    session = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("lifecycle-host"));
    bareSession = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("lifecycle-bare"));
    say(QStringLiteral("end"));
    return 0;
}

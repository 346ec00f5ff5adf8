// The loaded plug-in's whole life in a host process of its own: loading,
// start-up at the first call, LibExit, unloading and the end of the process,
// in the orders a host may take.
#include "support/host_db.h"

#include <QProcess>
#include <gtest/gtest.h>

using talmo::test::HostDb;

namespace {

// Follows the name of the refused step in the host's output, as in "dbsync: " + kShutDown, and is
// compared letter for letter.
const QString kShutDown = "error: LibExit has run: the library takes no further call until it is unloaded";

// What one host process left behind: how it ended, its exit code and the non-empty lines of its
// standard output. The code means something only when the status is NormalExit.
struct HostRun {
    QProcess::ExitStatus status;
    int code;
    QStringList lines;
};

// Runs the steps in a fresh process, so a crash while unloading or exiting shows up as a result
// and does not take the tests down with it.
HostRun runHost(const QString& plugin, const QString& folder, const QStringList& steps)
{
    QProcess p;
    // Error output goes straight to the test log, which keeps it out of the lines that are
    // compared.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(TALMO_LIFECYCLE_HOST, QStringList{"--plugin", plugin, "--db", folder} + steps);
    // A step that hangs (a modal box offscreen) must not hang the suite.
    if (!p.waitForFinished(120000)) {
        p.kill();
        // Waits for the killed process to be gone, so that the status read below is final.
        p.waitForFinished();
    }
    return {p.exitStatus(), p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)};
}

class PluginLifecycleTest : public ::testing::Test {
protected:
    // One database serves all the tests of the suite. It is held by pointer so that it is built
    // when the suite starts and not while the program's static objects are being set up.
    static void SetUpTestSuite() { host = new HostDb(true); }
    static void TearDownTestSuite()
    {
        delete host;
        host = nullptr;
    }
    static HostDb* host;
};
HostDb* PluginLifecycleTest::host = nullptr;

TEST_F(PluginLifecycleTest, EveryOrderOfLoadApplicationLibExitAndUnloadEndsCleanly)
{
    struct Case {
        const char* what;
        QStringList steps;
        QStringList expected;
    };
    // A step normally prints one line with its name and outcome, and "end" closes the output. The
    // "exit" step prints neither, so that case expects four lines for five steps.
    const Case cases[] = {
        {"loaded before the application, unloaded after LibExit",
         {"load", "app", "dbsync", "libexit", "unload", "widgets"},
         {"load: ok", "app: ok", "dbsync: ok", "libexit: ok", "unload: ok, gone", "widgets: 0", "end"}},
        {"a modeless window left after LibExit goes with the unload",
         {"app", "load", "dbsync", "commission", "libexit", "unload", "widgets"},
         {"app: ok", "load: ok", "dbsync: ok", "commission: ok", "libexit: ok", "unload: ok, gone", "widgets: 0", "end"}},
        {"unloaded without LibExit",
         {"app", "load", "dbsync", "commission", "unload", "widgets"},
         {"app: ok", "load: ok", "dbsync: ok", "commission: ok", "unload: ok, gone", "widgets: 0", "end"}},
        {"the application gone before the unload",
         {"load", "app", "dbsync", "commission", "libexit", "quit", "unload"},
         {"load: ok", "app: ok", "dbsync: ok", "commission: ok", "libexit: ok", "quit: ok", "unload: ok, gone", "end"}},
        {"the process ends with everything loaded",
         {"app", "load", "dbsync", "commission", "exit"},
         {"app: ok", "load: ok", "dbsync: ok", "commission: ok"}},
        {"loading starts nothing; the first call does",
         {"app", "load", "widgets", "libexit", "unload"},
         {"app: ok", "load: ok", "widgets: 0", "libexit: ok", "unload: ok, gone", "end"}},
        {"a first call without an application is refused",
         {"load", "dbsync", "app", "dbsync", "libexit", "unload"},
         {"load: ok", "dbsync: error: The host's QApplication must exist before the library's first call", "app: ok",
          "dbsync: ok", "libexit: ok", "unload: ok, gone", "end"}},
        {"after LibExit every entry is refused, LibExit again does nothing",
         {"app", "load", "dbsync", "libexit", "dbsync", "commission", "varinto", "libexit", "unload"},
         {"app: ok", "load: ok", "dbsync: ok", "libexit: ok", "dbsync: " + kShutDown, "commission: " + kShutDown,
          "varinto: " + kShutDown, "libexit: ok", "unload: ok, gone", "end"}},
    };
    for (const auto& c : cases) {
        const HostRun run = runHost(TALMO_PLUGIN_PATH, host->folder(), c.steps);
        // Checked apart from the code, because a crash after the last line was printed would leave
        // the lines looking right.
        EXPECT_EQ(run.status, QProcess::NormalExit) << c.what;
        EXPECT_EQ(run.code, 0) << c.what;
        EXPECT_EQ(run.lines, c.expected) << c.what;
    }
}

TEST_F(PluginLifecycleTest, TheLibraryStartsOverAfterAReload)
{
    // The second dbsync succeeds although LibExit ran earlier, so the refusal lasts only until the
    // unload. varinto then fails with its own complaint about the invoice window, which shows that
    // the call got past the shut-down check.
    const HostRun run = runHost(TALMO_PLUGIN_PATH, host->folder(),
                            {"app", "load", "dbsync", "libexit", "unload", "load", "dbsync", "varinto", "libexit", "unload"});
    EXPECT_EQ(run.lines, QStringList({"app: ok", "load: ok", "dbsync: ok", "libexit: ok", "unload: ok, gone", "load: ok",
                                      "dbsync: ok", "varinto: error: Invoice window not assigned", "libexit: ok",
                                      "unload: ok, gone", "end"}));
}

TEST_F(PluginLifecycleTest, AfterAFailedDBSyncEveryEntrySaysSoUntilOneSucceeds)
{
    const HostRun run = runHost(TALMO_PLUGIN_PATH, host->folder(),
                                {"app", "load", "dbsync-bare", "commission", "varinto", "dbsync", "varinto", "libexit",
                                 "unload"});
    // Nine steps and "end" make ten lines. Stopping here on any other count keeps run.lines[2]
    // within range.
    ASSERT_EQ(run.lines.size(), 10) << run.lines.join('\n').toStdString();
    // Cuts off the step's prefix and keeps the reason, which the later refusals must quote in
    // full. The next check confirms that the prefix was really there.
    const QString failure = run.lines[2].mid(QStringLiteral("dbsync-bare: error: ").size());
    EXPECT_TRUE(run.lines[2].startsWith("dbsync-bare: error: ") && failure.contains("talmo_session"))
        << run.lines[2].toStdString();
    const QString refused =
        "error: DBSync failed (" + failure + "): the library is bound to no database session until DBSync succeeds";
    // Skips the lines of app, load and dbsync-bare. Once dbsync succeeds, varinto reaches its own
    // error again, so the earlier failure is no longer remembered.
    EXPECT_EQ(run.lines.mid(3), QStringList({"commission: " + refused, "varinto: " + refused, "dbsync: ok",
                                             "varinto: error: Invoice window not assigned", "libexit: ok",
                                             "unload: ok, gone", "end"}));
}

TEST_F(PluginLifecycleTest, StartUpRegistrationsReadTheConstantsOfUnitsInitialisedAfterTheExports)
{
    // Loads the probe plug-in in place of the real one. The first probe reports "not run" because
    // loading starts nothing; dbsync, as the first call, triggers the start-up, and the second
    // probe can then report the constant that was read.
    const HostRun run = runHost(TALMO_STARTUP_PROBE_PLUGIN, host->folder(),
                            {"app", "load", "probe", "dbsync", "probe", "libexit", "unload"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.lines, QStringList({"app: ok", "load: ok", "probe: not run", "dbsync: ok",
                                      "probe: IConhecimentoTransporte before the start-up objects", "libexit: ok",
                                      "unload: ok, gone", "end"}));
}

} // namespace

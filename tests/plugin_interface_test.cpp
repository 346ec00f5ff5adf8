// The plug-in as the host sees it: a shared library with eight C entry points.
#include "support/printers.h"

#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Kept in the order QString sorts by, capitals before small letters and "_" before "n", because
// one test compares it whole with a sorted list. A new entry point must go in at its sorted place.
const QStringList kEntryPoints = {"DBSync",
                                  "Ex_F_RComissoesLiquidacaoNovo",
                                  "LibExit",
                                  "ex_impressao_nota_espelho_korbalen",
                                  "ex_impressao_nota_espelho_quemira",
                                  "ex_impressao_nota_espelho_vantorelia",
                                  "ex_impressao_nota_espelho_varinto",
                                  "ex_impressaonotaespelhotesma"};

TEST(PluginInterface, TheHostFindsEveryEntryPointByName)
{
    QLibrary plugin(TALMO_PLUGIN_PATH);
    ASSERT_TRUE(plugin.load()) << plugin.errorString().toStdString();
    for (const QString& name : kEntryPoints)
        EXPECT_NE(plugin.resolve(name.toLatin1().constData()), nullptr) << name.toStdString();
    // A start-up function under this name must stay hidden from the host.
    EXPECT_EQ(plugin.resolve("startUp"), nullptr);
    plugin.unload();
}

TEST(PluginInterface, ExportsNothingElse)
{
    const QString nm = QStandardPaths::findExecutable("nm");
    if (nm.isEmpty())
        GTEST_SKIP() << "nm is not installed";
    QProcess p;
    // -D reads the dynamic symbols, --defined-only drops those the library merely imports, and the
    // posix format puts the name first on the line.
    p.start(nm, {"-D", "--defined-only", "--format=posix", TALMO_PLUGIN_PATH});
    ASSERT_TRUE(p.waitForFinished());
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QStringList exported;
    // A line such as "DBSync T 1a2b 40" yields "DBSync".
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        exported << line.section(' ', 0, 0);
    exported.sort();
    EXPECT_EQ(exported, kEntryPoints);
}

} // namespace

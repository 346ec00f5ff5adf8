// What the reference host pays to open an existing host database: attaching
// the seven files with their headers read, and reading every page first (the
// check that names a damaged file), at two sample scales. Medians printed.
#include "hostdb/host_database.h"
#include "sample_database.h"
#include "platform/db/database.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace talmo;

namespace {

constexpr int kRounds = 9;

double medianSeconds(const std::function<void()>& run)
{
    std::vector<double> seconds;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        seconds.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(seconds.begin(), seconds.end());
    // With nine sorted times this is index 4, the fifth smallest, so a slow first run does not
    // shift the result.
    return seconds[seconds.size() / 2];
}

// One measured round: the open, the close and the removal of the connection all count in the time.
// checkPages picks the opener that reads every page.
void openAndClose(const QString& folder, bool checkPages)
{
    {
        QSqlDatabase db = checkPages ? hostdb::openExistingHostDatabase(folder, QStringLiteral("open-bench"),
                                                                        QStringLiteral("FATURAMENTO"))
                                     : db::openHostDatabaseFolder(folder, QStringLiteral("open-bench"),
                                                                  QStringLiteral("FATURAMENTO"));
        db.close();
    }
    // Frees the name for the next round. The block above has ended by now, so no handle to the
    // connection is left.
    QSqlDatabase::removeDatabase(QStringLiteral("open-bench"));
}

} // namespace

int main(int argc, char** argv)
{
    // Read when the application object is made, so it has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the sample draws company logos
    hostdb::registerRoutines();
    for (int scale : {1, 30}) {
        QTemporaryDir dir;
        {
            // Built under a connection name of its own and closed before anything is timed, so
            // that the measured opens find finished files.
            QSqlDatabase db = bench::sampleDatabase(dir.path(), scale, QStringLiteral("open-bench-sample"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("open-bench-sample"));
        qint64 bytes = 0;
        // Counts the files directly in the folder, after the sample is closed; the sum is printed
        // in units of 1,000,000 bytes.
        for (const QFileInfo& f : QDir(dir.path()).entryInfoList(QDir::Files))
            bytes += f.size();
        // All rounds of one kind run before the other kind starts, with no warm-up; the median
        // absorbs a slow first open.
        const double headers = medianSeconds([&] { openAndClose(dir.path(), false); });
        const double pages = medianSeconds([&] { openAndClose(dir.path(), true); });
        std::printf("scale %2d, %.1f MB: open with headers read %.1f ms, with every page read %.1f ms (median of %d)\n",
                    scale, bytes / 1e6, headers * 1e3, pages * 1e3, kRounds);
    }
    return 0;
}

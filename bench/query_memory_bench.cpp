// What an open query costs over a large result: heap bytes per 100,000 rows
// held once every row is fetched (plain; with cached updates; with cached
// updates and one cell edited), and the time to the first rows and to the
// last one (CPU time of the thread: the figure holds on a busy machine).
// Six columns of texts, numbers and dates, as a commission result.
#include "hostdb/host_database.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <vector>

using namespace talmo;

namespace {

constexpr int kRows = 100'000;
constexpr int kRounds = 5;

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Blocks that malloc maps on their own are counted in hblkhd and not in uordblks, so the sum is
// needed to see large buffers as well as small cells.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void fill(const QSqlDatabase& db)
{
    hostdb::exec(db, QStringLiteral("CREATE TABLE talmo.bench_rows (id INTEGER PRIMARY KEY, nome TEXT, cidade TEXT, "
                                    "valor REAL, data DATE, obs TEXT)"));
    // transaction() is not const and db is, so it is called on a copy; copies of a QSqlDatabase
    // share one connection. One transaction spans all the inserts, which would otherwise commit
    // row by row.
    QSqlDatabase(db).transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO talmo.bench_rows VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kRows; ++i) {
        q.addBindValue(i + 1);
        q.addBindValue(QStringLiteral("CLIENTE %1 COMERCIO DE CARNES LTDA").arg(i, 6, 10, QChar(u'0')));
        q.addBindValue(i % 3 ? QStringLiteral("SAO PAULO") : QStringLiteral("CAMPINAS"));
        q.addBindValue(1000.0 + i * 0.37);
        // Days stop at 28 so that every month has them: i = 13 gives 2026-02-14.
        q.addBindValue(QStringLiteral("2026-%1-%2 00:00:00").arg(1 + i % 12, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0')));
        q.addBindValue(i % 4 ? QVariant() : QVariant(QStringLiteral("OBSERVACAO %1").arg(i)));
        q.exec();
    }
    QSqlDatabase(db).commit();
}

struct Figures {
    double firstRowsMs = 0;
    double allRowsMs = 0;
    double bytesPer100k = 0;
};

enum class Mode { Plain, Cached, CachedEdited };

// Opens a fresh query for each call and reads the heap while that query still holds its rows; once
// it returns, they are gone. Both times count from the same start, so allRowsMs includes
// firstRowsMs.
Figures measure(db::Database& database, Mode mode)
{
    db::Query q;
    q.setDatabase(&database);
    q.setSql(QStringLiteral("SELECT id, nome, cidade, valor, data, obs FROM talmo.bench_rows ORDER BY id"));
    q.setCachedUpdates(mode != Mode::Plain);
    // Read after the query is set up and just before it opens, so the difference covers only what
    // opening, fetching and editing add.
    const size_t before = heapInUse();
    const double start = cpuMs();
    q.open();
    Figures f;
    f.firstRowsMs = cpuMs() - start;
    const int count = q.recordCount();
    q.last();
    f.allRowsMs = cpuMs() - start;
    // The edit comes after the last clock reading: it shows in the heap figure and not in the
    // times.
    if (mode == Mode::CachedEdited)
        q.fieldByName(QStringLiteral("OBS")).setValue(QStringLiteral("EDITADA"));
    f.bytesPer100k = double(heapInUse() - before) * 100'000.0 / count;
    // Ids run from 1 to kRows in query order, so the last row's id must equal kRows. A mismatch is
    // reported on stderr and the figures are still returned.
    if (count != kRows || q.fieldByName(QStringLiteral("ID")).asInteger() != kRows
        || q.fieldByName(QStringLiteral("DATA")).dataType() != db::FieldType::DateTime)
        std::fprintf(stderr, "unexpected result: %d rows\n", count);
    return f;
}

// Takes a copy, so sorting leaves the caller's list alone. It needs at least one value; of an even
// number it returns the upper middle one.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QSqlDatabase host = hostdb::openHostDatabase(dir.path(), QStringLiteral("bench"), QStringLiteral("BENCH"));
    fill(host);
    db::Database database;
    database.bindHandle(&host);
    measure(database, Mode::Plain); // warms the engine's page cache

    const std::pair<Mode, const char*> modes[] = {
        {Mode::Plain, "plain:"}, {Mode::Cached, "cached updates:"}, {Mode::CachedEdited, "cached, one edit:"}};
    for (const auto& [mode, label] : modes) {
        std::vector<double> first, all, bytes;
        for (int i = 0; i < kRounds; ++i) {
            const Figures f = measure(database, mode);
            first.push_back(f.firstRowsMs);
            all.push_back(f.allRowsMs);
            bytes.push_back(f.bytesPer100k);
        }
        std::printf("%-18s heap %6.1f MiB per 100,000 rows | open %8.2f ms | all %d rows %8.2f ms CPU\n", label,
                    median(bytes) / (1024.0 * 1024.0), median(first), kRows, median(all));
    }
    // Each holder of the connection lets go before removeDatabase, which warns if a QSqlDatabase
    // still refers to it.
    database.unbindHandle();
    host.close();
    host = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}

// A lookup over a table of 1,000,000 rows: the wall time from Open until the
// grid first paints rows, against the time to open the same statement and
// fetch as many rows on a bare query (the rows alone), in the same run; and
// the heap in use once the first screen shows against after Ctrl+End has
// brought the grid to the last row. The same lookup over 1,000 rows tells
// what showing the window costs whatever the size of the table.
#include "measure.h"
#include "hostdb/host_database.h"
#include "lookup/pesquisa_global5.h"
#include "platform/app/application.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/widgets/db_grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

using namespace talmo;

namespace {

using bench::median;

constexpr int kRows = 1'000'000;
constexpr int kSmallRows = 1'000;
constexpr int kRounds = 5;
const QString kSql = QStringLiteral("select codigo, descricao, unidade, preco from talmo.bench_produto");
// The same columns over a small table: what showing the window costs by itself.
const QString kSmallSql = QStringLiteral("select codigo, descricao, unidade, preco from talmo.bench_pequeno");

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void fill(const QSqlDatabase& db, const QString& table, int rows)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("CREATE TABLE talmo.%1 (codigo INTEGER PRIMARY KEY, descricao TEXT, unidade TEXT, preco REAL)")
               .arg(table));
    q.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO talmo.%2 SELECT i, 'PRODUTO ' || i || ' CORTE BOVINO RESFRIADO', "
                          "CASE i % 3 WHEN 0 THEN 'KG' WHEN 1 THEN 'CX' ELSE 'UN' END, 10 + (i % 997) * 0.25 "
                          "FROM n")
               .arg(rows)
               .arg(table));
}

// Marks the first paint of the grid with rows in it.
class FirstRowsPaint : public QObject {
public:
    FirstRowsPaint(widgets::DBGrid* grid, QElapsedTimer& clock) : m_grid(grid), m_clock(clock)
    {
        grid->viewport()->installEventFilter(this);
    }
    ~FirstRowsPaint() override { m_grid->viewport()->removeEventFilter(this); }
    qint64 paintedAt = -1;
    int rowsShown = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && paintedAt < 0 && m_grid->model()
            && m_grid->model()->rowCount() > 0) {
            paintedAt = m_clock.nsecsElapsed();
            rowsShown = m_grid->rowAt(m_grid->viewport()->height() - 1) + 1;
            if (rowsShown <= 0)
                rowsShown = m_grid->model()->rowCount();
        }
        return false;
    }

private:
    widgets::DBGrid* m_grid;
    QElapsedTimer& m_clock;
};

struct Round {
    double screenMs = 0;
    int rowsShown = 0;
    size_t heapAtScreen = 0;
    size_t heapAtEnd = 0;
    int rowsAtEnd = 0;
};

Round lookupRound(TF_PesquisaGlobal5& dialog, const QString& sql, bool scrollToEnd)
{
    Round r;
    QElapsedTimer clock;
    FirstRowsPaint probe(dialog.DBGrid1, clock);
    // Once the rows are painted: read the figures, maybe go to the end, close.
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        if (probe.paintedAt < 0 || !dialog.isVisible())
            return;
        poll.stop();
        r.heapAtScreen = heapInUse();
        if (scrollToEnd) {
            QTest::keyClick(dialog.DBGrid1, Qt::Key_End, Qt::ControlModifier);
            r.heapAtEnd = heapInUse();
            r.rowsAtEnd = dialog.Query->fetchedCount();
        }
        dialog.reject();
    });
    poll.start();
    clock.start();
    dialog.Open(sql, 1, 2, 3, pgSingle, QString());
    r.screenMs = double(probe.paintedAt) / 1e6;
    r.rowsShown = probe.rowsShown;
    return r;
}

double rowsAloneMs(db::Database& database, int rows)
{
    QElapsedTimer clock;
    clock.start();
    db::Query q;
    q.setDatabase(&database);
    q.setSql(QStringList{QStringLiteral("SELECT * FROM ("), kSql, QStringLiteral(")")});
    q.open();
    for (int i = 1; i < rows && !q.eof(); ++i)
        q.next();
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication qapp(argc, argv);
    app::Application application;
    QTemporaryDir dir;
    QSqlDatabase host = hostdb::openHostDatabase(dir.path(), QStringLiteral("bench"), QStringLiteral("BENCH"));
    fill(host, QStringLiteral("bench_produto"), kRows);
    fill(host, QStringLiteral("bench_pequeno"), kSmallRows);
    int result = 0;
    {
        db::Database database;
        database.setAliasName(QStringLiteral("Data_Base"));
        database.bindHandle(&host);
        TF_PesquisaGlobal5 dialog;
        dialog.resize(700, 480);
        lookupRound(dialog, kSql, false); // warms the engine's page cache and the window
        rowsAloneMs(database, 30);

        std::vector<double> screen, small, alone;
        int rowsShown = 0;
        for (int i = 0; i < kRounds; ++i) {
            const Round r = lookupRound(dialog, kSql, false);
            rowsShown = r.rowsShown;
            screen.push_back(r.screenMs);
            alone.push_back(rowsAloneMs(database, r.rowsShown));
            small.push_back(lookupRound(dialog, kSmallSql, false).screenMs);
        }
        const Round end = lookupRound(dialog, kSql, true);
        const double s = median(screen), a = median(alone);
        std::printf("lookup over %d rows: first %d rows on screen %8.2f ms | the rows alone %8.2f ms | ratio %.2f\n",
                    kRows, rowsShown, s, a, s / a);
        std::printf("the same lookup over %d rows: on screen %8.2f ms (the window's own share)\n", kSmallRows,
                    median(small));
        std::printf("heap in use: first screen %8.1f MiB | after Ctrl+End (%d rows fetched) %8.1f MiB\n",
                    double(end.heapAtScreen) / (1024.0 * 1024.0), end.rowsAtEnd,
                    double(end.heapAtEnd) / (1024.0 * 1024.0));
        if (end.rowsAtEnd != kRows) {
            std::fprintf(stderr, "unexpected: %d rows at the end\n", end.rowsAtEnd);
            result = 1;
        }
        database.unbindHandle();
    }
    host.close();
    host = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return result;
}

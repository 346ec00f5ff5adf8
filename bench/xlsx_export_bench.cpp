// A query of 20 columns exported to a workbook as the report windows do it,
// against the same rows read from the same query and the same cells written
// with libxlsxwriter's own calls, at 10,000 and 100,000 rows. Each run is a
// process of its own, so that its peak memory is its own; runs alternate and
// the medians are printed. "fetch" reads the rows alone: what the query
// itself holds, which the writers' peaks include.
#include "forms/sheet_export.h"
#include "platform/db/database.h"
#include "platform/db/date_text.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/xlsx/workbook.h"
#include "child_run.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace talmo;
using talmo::bench::cpuSeconds;
using talmo::bench::median;

namespace {

// Runs of each kind at each size: four kinds times three rounds make 12 child processes per row
// count.
constexpr int kRounds = 3;

// Every kind of run opens this same query, so their figures differ only by what is done with the
// rows.
QString selectText()
{
    return QStringLiteral(
        "select empresa, titulo, parcela, cliente, cnpj, cidade, emissao, vencimento, baixa, valor, desconto, juros, "
        "recebido, comissao, percentual, agente, equipe, pedido, chave, observacao from titulo order by titulo");
}

// Builds the table from the row number alone, so the same row count gives the same data on every
// run. Both sizes share one database file, hence the drop before the create.
void fill(QSqlDatabase& db, int rows)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("drop table if exists titulo"));
    q.exec(QStringLiteral(
        "create table titulo (empresa integer, titulo text, parcela integer, cliente text, cnpj text, cidade text, "
        "emissao date, vencimento date, baixa date, valor real, desconto real, juros real, recebido real, "
        "comissao real, percentual real, agente integer, equipe text, pedido integer, chave text, observacao text)"));
    // One transaction around all inserts; otherwise SQLite would commit each row on its own and
    // filling would take far longer.
    db.transaction();
    // Values are bound by position, so the addBindValue calls below must keep the column order of
    // the create statement.
    q.prepare(QStringLiteral("insert into titulo values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < rows; ++i) {
        // Dates cycle through 2025: row 0 gets 1 January, row 364 gets 31 December and row 365
        // starts again.
        const QDate emissao = QDate(2025, 1, 1).addDays(i % 365);
        q.addBindValue(1 + i % 3);
        // Padded to eight digits, row 0 being 00100000, so the query's text order by titulo is
        // also the numeric order.
        q.addBindValue(QStringLiteral("%1").arg(100000 + i, 8, 10, QLatin1Char('0')));
        q.addBindValue(1 + i % 4);
        q.addBindValue(QStringLiteral("Frigorífico Cliente %1 Ltda").arg(i % 997));
        q.addBindValue(QStringLiteral("%1").arg(12345678000100LL + i % 5000, 14, 10, QLatin1Char('0')));
        q.addBindValue(i % 7 ? QStringLiteral("São Paulo") : QStringLiteral("Chapecó"));
        q.addBindValue(emissao.toString(Qt::ISODate));
        q.addBindValue(emissao.addDays(30).toString(Qt::ISODate));
        // Every fifth row has no baixa. The others carry a time of day, unlike emissao and
        // vencimento, so both date formats of the writer are used.
        q.addBindValue(i % 5 ? QVariant(emissao.addDays(31).toString(Qt::ISODate) + QStringLiteral(" 14:32:05"))
                             : QVariant());
        // Runs from 236.25 up to 236.25 + 899 * 3.17 = 3086.08, then repeats every 900 rows.
        q.addBindValue(236.25 + (i % 900) * 3.17);
        q.addBindValue(i % 9 ? QVariant(0.0) : QVariant(12.5));
        q.addBindValue((i % 13) * 0.37);
        // Null in the same rows as baixa, and equal to valor in the rest.
        q.addBindValue(i % 5 ? QVariant(236.25 + (i % 900) * 3.17) : QVariant());
        q.addBindValue(3.54 + (i % 900) * 0.0475);
        q.addBindValue(1.5 + (i % 5) * 0.25);
        q.addBindValue(100 + i % 40);
        q.addBindValue(QStringLiteral("Equipe %1").arg(i % 6));
        // Integer division lets two neighbouring rows share a pedido: rows 0 and 1 both get
        // 500000.
        q.addBindValue(500000 + i / 2);
        q.addBindValue(QStringLiteral("352501%1550010%2")
                           .arg(12345678000100LL + i % 5000, 14, 10, QLatin1Char('0'))
                           .arg(i, 18, 10, QLatin1Char('0')));
        // Filled in one row of eleven, so this column is mostly null.
        q.addBindValue(i % 11 ? QVariant() : QVariant(QStringLiteral("Baixa parcial; renegociado em 12/2025")));
        if (!q.exec())
            qFatal("%s", qPrintable(q.lastError().text()));
    }
    db.commit();
}

// What a programmer writes by hand with libxlsxwriter for the same cells:
// titles, then each field by its type, in constant-memory mode.
void writeRaw(db::Query& q, const QString& path)
{
    lxw_workbook_options options{};
    // In this mode the library keeps only the current row in memory and flushes it when a later
    // one begins, so cells must be written in ascending row order, as the loops below do.
    options.constant_memory = LXW_TRUE;
    // Held in a named variable because options.tmpdir is just a pointer into these bytes. The
    // library's temporary files then go to the workbook's own folder.
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    options.tmpdir = const_cast<char*>(dir.constData());
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Relatório");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format* dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");
    const int columns = q.fieldCount();
    for (int c = 0; c < columns; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), q.field(c).displayName().toUtf8().constData(), bold);
    // Row 0 holds the titles, so the data starts one row below.
    lxw_row_t row = 1;
    for (q.first(); !q.eof(); q.next(), ++row) {
        for (int c = 0; c < columns; ++c) {
            const db::Field& f = q.field(c);
            const QVariant v = f.value();
            // A null writes no cell at all, so an empty baixa or recebido adds nothing to the
            // file.
            if (v.isNull())
                continue;
            switch (f.dataType()) {
            case db::FieldType::Integer:
            case db::FieldType::Float:
                worksheet_write_number(sheet, row, lxw_col_t(c), v.toDouble(), nullptr);
                break;
            case db::FieldType::DateTime: {
                QDate day;
                QTime time;
                // The stored text is split directly where it can be read as a date; only otherwise
                // is the field's own conversion used.
                if (!db::readDateText(v.toString(), day, time)) {
                    const QDateTime d = f.asDateTime();
                    day = d.date();
                    time = d.time();
                }
                lxw_datetime dt{day.year(), day.month(), day.day(), time.hour(), time.minute(), double(time.second())};
                // Midnight counts as no time: an emissao shows as dd/mm/yyyy, while a baixa at
                // 14:32:05 shows its time as well.
                worksheet_write_datetime(sheet, row, lxw_col_t(c), &dt, time == QTime(0, 0) ? date : dateTime);
                break;
            }
            default:
                worksheet_write_string(sheet, row, lxw_col_t(c), v.toString().toUtf8().constData(), nullptr);
                break;
            }
        }
    }
    // Closing assembles the file and frees the workbook with its sheet and formats, so none of
    // these pointers may be used afterwards.
    if (workbook_close(book) != LXW_NO_ERROR)
        qFatal("libxlsxwriter could not write %s", qPrintable(path));
}

// One run: prints "wall cpu".
int runOne(const QString& kind, const QString& dbPath, const QString& xlsx)
{
    QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    sql.setDatabaseName(dbPath);
    if (!sql.open())
        qFatal("cannot open the database");
    {
        // The inner scope destroys the query and then the database object before the connection
        // they work on is closed. The handle is bound by address, so sql must outlive both.
        db::Database database;
        database.bindHandle(&sql);
        db::Query q;
        q.setDatabase(&database);
        q.setSql(selectText());
        QElapsedTimer t;
        // Both clocks start before the query opens, so each kind's figures include opening it and
        // fetching the rows.
        const double cpu0 = cpuSeconds();
        t.start();
        q.open();
        if (kind == QLatin1String("raw")) {
            writeRaw(q, xlsx);
        } else if (kind == QLatin1String("export") || kind == QLatin1String("fitted")) {
            xlsx::Workbook book(xlsx, QStringLiteral("Relatório"));
            forms::SheetExportOptions options;
            // The only difference between the export and fitted runs, so the gap between their
            // figures is the cost of fitting the widths.
            options.fitWidths = kind == QLatin1String("fitted");
            forms::writeSheet(q, book, options);
            // Committed before the times are taken, so it counts towards the export's figures.
            book.commit();
        } else {
            // The fetch run asks for each value as the raw writer does but writes nothing. The
            // count also serves as a check: a table without values ends the run.
            long cells = 0;
            for (q.first(); !q.eof(); q.next())
                for (int c = 0; c < q.fieldCount(); ++c)
                    cells += q.field(c).value().isNull() ? 0 : 1;
            if (cells == 0)
                qFatal("no rows");
        }
        // This line is what spawn() parses, so the two numbers and their order must match its
        // sscanf.
        std::printf("%f %f\n", t.nsecsElapsed() / 1e9, cpuSeconds() - cpu0);
        std::fflush(stdout);
        q.close();
        database.unbindHandle();
    }
    sql.close();
    return 0;
}

// Times in seconds as the child printed them; the peak comes from runChild, not from the child's
// output.
struct ChildResult {
    double wall = 0;
    double cpu = 0;
    long peakKb = 0;
};

// Starts this same program with four arguments. With the program name they make the argc of 5 that
// main tests for, so the empty path of a fetch run has to arrive as an argument too.
ChildResult spawn(const QByteArray& self, const QString& kind, const QString& dbPath, const QString& xlsx)
{
    const bench::ChildRun run =
        bench::runChild(self, {"--run", kind.toLocal8Bit(), dbPath.toLocal8Bit(), xlsx.toLocal8Bit()});
    ChildResult r;
    r.peakKb = run.peakKb;
    // A child that ended early through qFatal prints no times, so the whole benchmark stops here
    // instead of averaging in zeros.
    if (std::sscanf(run.output.c_str(), "%lf %lf", &r.wall, &r.cpu) != 2)
        qFatal("the %s run printed no times", qPrintable(kind));
    return r;
}

// Collects the rounds of one kind at one row count. Times are all kept for the median, whereas of
// the peaks only the highest is.
struct Series {
    std::vector<double> cpu, wall;
    long peakKb = 0;
    void add(const ChildResult& r)
    {
        cpu.push_back(r.cpu);
        wall.push_back(r.wall);
        peakKb = std::max(peakKb, r.peakKb);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Child mode returns before the temporary folder is made; the parent alone creates it, and its
    // removal at exit takes the database and workbooks with it.
    if (argc == 5 && qstrcmp(argv[1], "--run") == 0)
        return runOne(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));

    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("bench.sqlite"));
    const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());

    std::printf("20 columns (6 texts, 4 integers, 6 numbers, 3 dates, 1 long key); CPU seconds of the run's own process,\n"
                "wall seconds in brackets; the machine is shared. Peaks are the whole process's, query rows included.\n");
    std::printf("%8s %14s %14s %14s %14s %7s %7s\n", "rows", "fetch", "raw lxw", "export", "fitted", "ratio", "fitted");
    for (int rows : {10000, 100000}) {
        {
            // This scope ends before removeDatabase, because Qt requires that no QSqlDatabase
            // object of a connection is left when it is removed. The name can then be used again
            // for the second row count.
            QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
            sql.setDatabaseName(dbPath);
            if (!sql.open())
                qFatal("cannot create the database");
            fill(sql, rows);
            sql.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fill"));
        Series fetch, raw, exported, fitted;
        // The kinds take turns within a round, so a busy spell of the shared machine does not fall
        // on one kind alone.
        for (int round = 0; round < kRounds; ++round) {
            fetch.add(spawn(self, QStringLiteral("fetch"), dbPath, QString()));
            // Each round writes to the same path, so the sizes printed below are those of the last
            // round's files.
            raw.add(spawn(self, QStringLiteral("raw"), dbPath, dir.filePath(QStringLiteral("raw.xlsx"))));
            exported.add(spawn(self, QStringLiteral("export"), dbPath, dir.filePath(QStringLiteral("export.xlsx"))));
            fitted.add(spawn(self, QStringLiteral("fitted"), dbPath, dir.filePath(QStringLiteral("fitted.xlsx"))));
        }
        // Formats CPU seconds with wall seconds in brackets, such as 1.50 [1.62]. It returns a
        // string because the buffer ends with the call.
        auto cell = [](const Series& s) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f [%.2f]", median(s.cpu), median(s.wall));
            return std::string(text);
        };
        // The ratios divide CPU medians by the raw run's: 3.0 s against 2.0 s prints 1.50x. Both
        // sides include the fetch, so they compare whole runs, not the writers alone.
        std::printf("%8d %14s %14s %14s %14s %6.2fx %6.2fx\n", rows, cell(fetch).c_str(), cell(raw).c_str(),
                    cell(exported).c_str(), cell(fitted).c_str(),
                    median(exported.cpu) / median(raw.cpu), median(fitted.cpu) / median(raw.cpu));
        std::printf("%8s %11ld MB %11ld MB %11ld MB %11ld MB   peak memory\n", "", fetch.peakKb / 1024, raw.peakKb / 1024,
                    exported.peakKb / 1024, fitted.peakKb / 1024);
        // Subtracting the fetch peak leaves what the writer added: 81920 kB against 40960 kB
        // prints 40 MB.
        std::printf("%8s %14s %11ld MB %11ld MB %11ld MB   above fetch (the writer's own)\n", "", "",
                    (raw.peakKb - fetch.peakKb) / 1024, (exported.peakKb - fetch.peakKb) / 1024,
                    (fitted.peakKb - fetch.peakKb) / 1024);
        std::printf("%8s %14s %11lld kB %11lld kB %11lld kB   file\n", "", "",
                    QFileInfo(dir.filePath(QStringLiteral("raw.xlsx"))).size() / 1024,
                    QFileInfo(dir.filePath(QStringLiteral("export.xlsx"))).size() / 1024,
                    QFileInfo(dir.filePath(QStringLiteral("fitted.xlsx"))).size() / 1024);
    }
    return 0;
}

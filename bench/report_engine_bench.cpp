// A grouped report to PDF through the banded engine, against the same rows
// fetched and the same texts drawn with QPainter on a QPdfWriter directly.
// 10,000 and 50,000 rows in about 40 groups, 12 columns, A4 landscape, a page
// header with "page X of Y" and group footers with sums. Runs alternate; the
// medians are printed, with the peak memory of each kind of run.
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/format/date_time.h"
#include "platform/format/formatter.h"
#include "platform/report/report.h"
#include "platform/report/text_metrics.h"
#include "child_run.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace talmo;
using talmo::bench::cpuSeconds;
using talmo::bench::median;

namespace {

// fill numbers the groups from 1 to this, in equal runs of rows.
constexpr int kGroups = 40;
constexpr int kRounds = 3;

// One column of the report, read by both buildReport and drawDirect, so a change here moves both.
// Left and width are in millimetres from the left margin. An empty format means the field's own
// text is printed; right aligns the caption and the cells to the right.
struct Column {
    const char* field;
    const char* format;
    double left, width;
    bool right;
};
// Millimetres from the left margin; A4 landscape leaves 284 mm.
const Column kColumns[] = {
    {"DATA", "dd/mm/yyyy", 0, 18, false},       {"PEDIDO", "", 19, 14, true},
    {"CLIENTE", "", 35, 45, false},             {"PRODUTO", "", 81, 14, true},
    {"DESCRICAO", "", 96, 50, false},           {"PESO", "#,0.000;-#,0.000", 147, 18, true},
    {"VENDA", "#,0.00;-#,0.00", 166, 18, true}, {"TABELA", "#,0.00;-#,0.00", 185, 18, true},
    {"BRUTA", "#,0.00;-#,0.00", 204, 20, true}, {"COMISSAO", "##0.00%", 225, 14, true},
    {"TITULO", "", 240, 20, false},             {"VALOR", "#,0.00;-#,0.00", 262, 22, true},
};
// Columns summed in the group footer. drawDirect keeps the same three sums by hand, in this order
// and with their places and formats written out, so a change here must be repeated there.
const char* const kSums[] = {"PESO", "BRUTA", "VALOR"};
constexpr double kMargin = 6.35;
// Band heights in millimetres, shared by the engine's bands and the page arithmetic of drawDirect.
constexpr double kHeader = 14, kFooter = 8, kGroupHeader = 7, kGroupFooter = 7, kDetail = 4.2;

QString selectText()
{
    return QStringLiteral("select grupo, nome, data, pedido, cliente, produto, descricao, peso, venda, tabela, bruta, "
                          "comissao, titulo, valor from linha order by grupo, pedido");
}

void fill(QSqlDatabase& db, int rows)
{
    QSqlQuery q(db);
    // Both sample sizes use the same database file, so the 10,000 rows must go before the 50,000
    // are written.
    q.exec(QStringLiteral("drop table if exists linha"));
    q.exec(QStringLiteral("create table linha (grupo integer, nome text, data date, pedido integer, cliente text, "
                          "produto integer, descricao text, peso real, venda real, tabela real, bruta real, "
                          "comissao real, titulo text, valor real)"));
    db.transaction();
    q.prepare(QStringLiteral("insert into linha values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < rows; ++i) {
        // Integer division cuts the rows into equal groups: with 10,000 rows, i = 249 gives 9960 /
        // 10000 + 1 = 1 and i = 250 gives 10000 / 10000 + 1 = 2, so each group has 250 rows. With
        // 50,000 rows each has 1,250.
        const int grupo = i * kGroups / rows + 1;
        q.addBindValue(grupo);
        q.addBindValue(QStringLiteral("Agente de Vendas %1").arg(grupo));
        q.addBindValue(QDate(2026, 1, 1).addDays(i % 300).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
        // Rises with i, as the group number does, so the query's order by grupo, pedido gives back
        // the order of insertion.
        q.addBindValue(100000 + i);
        q.addBindValue(QStringLiteral("Cliente Frigorífico %1 Ltda").arg(i % 997));
        q.addBindValue(1000 + i % 350);
        q.addBindValue(QStringLiteral("Corte bovino resfriado %1 kg").arg(i % 50));
        q.addBindValue(12.5 + (i % 400) * 0.731);
        q.addBindValue(18.9 + (i % 70) * 0.13);
        q.addBindValue(19.9 + (i % 70) * 0.13);
        q.addBindValue(236.25 + (i % 900) * 3.17);
        q.addBindValue(1.5 + (i % 5) * 0.25);
        q.addBindValue(QStringLiteral("T%1/%2").arg(50000 + i / 3).arg(1 + i % 3));
        q.addBindValue(3.54 + (i % 900) * 0.0475);
        if (!q.exec())
            qFatal("%s", qPrintable(q.lastError().text()));
    }
    db.commit();
}

// Lays out the report without opening the query or generating a page; the caller does that, and so
// decides what its timing includes. The pipeline is given the address of data, so the query must
// outlive the report.
std::unique_ptr<report::Report> buildReport(db::Query& data)
{
    using namespace report;
    auto r = std::make_unique<Report>();
    r->setOrientation(Orientation::Landscape);
    r->setMargins(QMarginsF(kMargin, kMargin, kMargin, kMargin));
    r->setDataPipeline(new DataPipeline(&data, r.get()));
    Band* header = r->addBand(BandKind::PageHeader, "ppHeaderBand1", kHeader);
    header->addLabel("lbTitulo", {0, 0, 150, 6}, "Comissões por Liquidação Analítico")->setFont(12, true);
    header->addSystemVariable("ppPagina", {200, 0, 84, 5}, SystemVariable::PageNoDesc)->setAlignment(Qt::AlignRight);
    for (const Column& c : kColumns) {
        Label* title = header->addLabel(QStringLiteral("lb") + c.field, {c.left, 8, c.width, 4}, QString::fromLatin1(c.field));
        title->setFont(7, true);
        if (c.right)
            title->setAlignment(Qt::AlignRight);
    }
    Group* g = r->addGroup("ppGroupAgente", "GRUPO");
    g->header()->setHeight(kGroupHeader);
    g->header()->addDBText("dbNome", {0, 1, 100, 5}, "NOME")->setFont(9, true, true);
    g->footer()->setHeight(kGroupFooter);
    g->footer()->addLabel("lbTotal", {0, 1, 40, 5}, "Total do Agente")->setFont(8, true);
    Band* detail = r->addBand(BandKind::Detail, "ppDetailBand1", kDetail);
    for (const Column& c : kColumns) {
        DBText* t = detail->addDBText(QStringLiteral("db") + c.field, {c.left, 0, c.width, 4}, c.field, c.format);
        t->setFont(7);
        if (c.right)
            t->setAlignment(Qt::AlignRight);
        // Adds a sum below a column named in kSums. Its box starts 10 mm further left and is 10 mm
        // wider, so a longer total has room and its right edge still meets the column's: PESO runs
        // from 137 to 165 mm, and its cells from 147 to 165.
        for (const char* s : kSums)
            if (qstrcmp(s, c.field) == 0)
                g->footer()->addDBCalc(QStringLiteral("calc") + c.field, {c.left - 10, 1, c.width + 10, 5}, c.field, g, c.format)
                    ->setFont(8, true);
    }
    return r;
}

// What a programmer writes by hand for the same pages: counts the pages, then
// draws row by row, with the same texts, fonts and places.
void drawDirect(db::Query& q, const QString& path)
{
    q.open();
    // The first pass only collects the number of rows in each group. The page header prints the
    // total of pages, which has to be known before the first page is drawn. The rows come in group
    // order, so a change of GRUPO starts a new entry.
    std::vector<int> groupSizes;
    QVariant last;
    for (q.first(); !q.eof(); q.next()) {
        const QVariant g = q.fieldByName("GRUPO").value();
        if (groupSizes.empty() || g != last)
            groupSizes.push_back(0);
        ++groupSizes.back();
        last = g;
    }
    // Height left for bands on an A4 landscape page: 210 - 12.7 - 14 - 8 = 175.3 mm.
    const double body = 210 - 2 * kMargin - kHeader - kFooter;
    int pages = 1;
    double y = 0;
    // Places one band on paper that is not drawn. A band that does not fit goes whole to the next
    // page: after a group header and 40 rows y is 7 + 40 * 4.2 = 175, and the next row would reach
    // 179.2, so it opens a page and leaves y at 4.2. The small tolerance keeps rounding in the
    // repeated additions from pushing out a band that just fits.
    auto advance = [&](double h) {
        if (y + h > body + 1e-6) {
            ++pages;
            y = 0;
        }
        y += h;
    };
    for (int size : groupSizes) {
        advance(kGroupHeader);
        for (int i = 0; i < size; ++i)
            advance(kDetail);
        advance(kGroupFooter);
    }

    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    // The writer takes the engine's resolution, so that kDotsPerMm below converts millimetres to
    // its dots. The page layout has no margins: coordinates start at the paper's edge and the
    // drawing code adds kMargin itself.
    writer.setResolution(int(report::kDotsPerInch));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    QPainter p(&writer);
    const double k = report::kDotsPerMm;
    // Goes through the engine's own fontOf, so that both runs draw with the same fonts.
    auto font = [](double pt, bool bold = false, bool italic = false) {
        report::TextStyle s;
        s.pointSize = pt;
        s.bold = bold;
        s.italic = italic;
        return report::fontOf(s);
    };
    const QFont title = font(12, true), caption = font(7, true), cell = font(7), name = font(9, true, true),
                total = font(8, true);
    // x counts from the left margin but yy from the top edge of the paper, so callers include
    // kMargin in yy alone. A text wider than its box is drawn on past it, not cut.
    auto text = [&](double x, double yy, double w, double h, const QString& s, bool right) {
        p.drawText(QRectF((kMargin + x) * k, yy * k, w * k, h * k),
                   (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, s);
    };
    int page = 1;
    double cursor = 0;
    // Leaves the caption font set on the painter and the cursor at the top of the body, 20.35 mm
    // down.
    auto pageHeader = [&] {
        p.setFont(title);
        text(0, kMargin, 150, 6, QStringLiteral("Comissões por Liquidação Analítico"), false);
        text(200, kMargin, 84, 5, QStringLiteral("Página %1 de %2").arg(page).arg(pages), true);
        p.setFont(caption);
        for (const Column& c : kColumns)
            text(c.left, kMargin + 8, c.width, 4, QString::fromLatin1(c.field), c.right);
        cursor = kMargin + kHeader;
    };
    // The same test as advance, measured from the paper's edge; the two must change together. It
    // may draw a page header, which changes the font, so callers set their own font after calling
    // it and not before.
    auto room = [&](double h) {
        if (cursor + h > kMargin + kHeader + body + 1e-6) {
            writer.newPage();
            ++page;
            pageHeader();
        }
    };
    pageHeader();
    double sums[3] = {};
    // One remembered field position per column, -1 before the first lookup. It is kept across rows
    // and handed to fieldOf for each cell.
    std::vector<int> positions(std::size(kColumns), -1);
    // The counting pass left the query at its end.
    q.first();
    while (!q.eof()) {
        const QVariant g = q.fieldByName("GRUPO").value();
        room(kGroupHeader);
        p.setFont(name);
        text(0, cursor + 1, 100, 5, q.fieldByName("NOME").asString(), false);
        cursor += kGroupHeader;
        std::fill(std::begin(sums), std::end(sums), 0.0);
        for (; !q.eof() && q.fieldByName("GRUPO").value() == g; q.next()) {
            room(kDetail);
            p.setFont(cell);
            for (std::size_t i = 0; i < std::size(kColumns); ++i) {
                const Column& c = kColumns[i];
                int& pos = positions[i];
                const db::Field& f = report::DataPipeline::fieldOf(q, QString::fromLatin1(c.field), pos);
                QString s;
                // Three ways to a cell's text: CLIENTE has no format and prints as it is, DATA is
                // a date and goes through formatDateTime, and PESO goes through formatFloat.
                if (*c.format == 0)
                    s = f.asString();
                else if (f.dataType() == db::FieldType::DateTime)
                    s = format::formatDateTime(QString::fromLatin1(c.format), f.asDateTime());
                else
                    s = format::formatFloat(QString::fromLatin1(c.format), f.asFloat());
                text(c.left, cursor, c.width, 4, s, c.right);
            }
            sums[0] += q.fieldByName("PESO").asFloat();
            sums[1] += q.fieldByName("BRUTA").asFloat();
            sums[2] += q.fieldByName("VALOR").asFloat();
            cursor += kDetail;
            if (q.recNo() == q.recordCount())
                break;
        }
        room(kGroupFooter);
        p.setFont(total);
        text(0, cursor + 1, 40, 5, QStringLiteral("Total do Agente"), false);
        // Same boxes as the engine's sums: the column's left less 10 mm, and its width plus 10.
        text(147 - 10, cursor + 1, 28, 5, format::formatFloat("#,0.000;-#,0.000", sums[0]), true);
        text(204 - 10, cursor + 1, 30, 5, format::formatFloat("#,0.00;-#,0.00", sums[1]), true);
        text(262 - 10, cursor + 1, 32, 5, format::formatFloat("#,0.00;-#,0.00", sums[2]), true);
        cursor += kGroupFooter;
        if (q.recNo() == q.recordCount())
            break;
        q.next();
    }
    p.end();
    q.close();
}

// One run in a process of its own, so that its peak memory is its own:
// prints "wall cpu [fetch layout pages]".
int runOne(const QString& kind, const QString& dbPath, const QString& pdf)
{
    QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    sql.setDatabaseName(dbPath);
    if (!sql.open())
        qFatal("cannot open the database");
    db::Database database;
    database.bindHandle(&sql);
    db::Query q;
    q.setDatabase(&database);
    q.setSql(selectText());
    QElapsedTimer t;
    // The clocks start once the connection is open, so neither starting the process nor connecting
    // is counted.
    const double cpu0 = cpuSeconds();
    t.start();
    if (kind == QLatin1String("direct")) {
        drawDirect(q, pdf);
        std::printf("%f %f\n", t.nsecsElapsed() / 1e9, cpuSeconds() - cpu0);
    } else if (kind == QLatin1String("engine")) {
        // Building the report counts as part of the engine's run. The report is destroyed at the
        // end of this block, before the query it reads from.
        auto r = buildReport(q);
        r->setDeviceType(report::dtPDF);
        r->setOutputFileName(pdf);
        r->Print();
        std::printf("%f %f %d\n", t.nsecsElapsed() / 1e9, cpuSeconds() - cpu0, r->document()->pageCount());
    } else {
        // The engine's stages: fetching the rows, then laying out the pages.
        q.open();
        // Fetch ends when open returns; building the report and generating its pages fall into the
        // second figure. No PDF is written in this kind of run.
        const double fetch = cpuSeconds() - cpu0;
        auto r = buildReport(q);
        r->generate();
        std::printf("%f %f\n", fetch, cpuSeconds() - cpu0 - fetch);
    }
    std::fflush(stdout);
    database.unbindHandle();
    return 0;
}

// The numbers a child printed, in its order: wall and CPU for direct; wall, CPU and pages for
// engine; fetch and layout for stages.
struct ChildResult {
    std::vector<double> values;
    long peakKb = 0;
};

// Starts this same program with --run, which main hands to runOne. The arguments travel in the
// local 8-bit encoding and are decoded from it there.
ChildResult spawn(const char* self, const QString& kind, const QString& dbPath, const QString& pdf)
{
    const bench::ChildRun run =
        bench::runChild(self, {"--run", kind.toLocal8Bit(), dbPath.toLocal8Bit(), pdf.toLocal8Bit()});
    ChildResult result;
    result.peakKb = run.peakKb;
    // The last number still carries the line's end, which trimmed takes off: "0.51 0.49 12" and a
    // newline give three values.
    for (const QString& v : QString::fromStdString(run.output).split(u' ', Qt::SkipEmptyParts))
        result.values.push_back(v.trimmed().toDouble());
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is built, which is when Qt picks its platform; no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The child's branch comes after QApplication, since fonts need it, and before the temporary
    // folder, which belongs to the parent alone.
    if (argc == 5 && qstrcmp(argv[1], "--run") == 0)
        return runOne(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));

    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("bench.sqlite"));
    const char* self = "/proc/self/exe";
    // self points into this array, so it has to live as long as children are started.
    const QByteArray exe = QFile::encodeName(QCoreApplication::applicationFilePath());
    self = exe.constData();

    std::printf("Times are CPU seconds of the run's own process (wall seconds in brackets); the machine is shared.\n");
    std::printf("%8s %7s %12s %12s %7s %10s %10s\n", "rows", "pages", "engine r/s", "direct r/s", "ratio", "eng. peak",
                "dir. peak");
    for (int rows : {10000, 50000}) {
        {
            // Lives in a block of its own so that no QSqlDatabase refers to the connection when it
            // is removed, and the file is closed before the children read it.
            QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
            sql.setDatabaseName(dbPath);
            if (!sql.open())
                qFatal("cannot create the database");
            fill(sql, rows);
            sql.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fill"));
        std::vector<double> engine, engineWall, direct, directWall, fetch, layout;
        long enginePeak = 0, directPeak = 0;
        int pages = 0;
        // The three kinds take turns, so a busy spell on the machine does not fall on one kind
        // only. Reading with at() throws if a child printed fewer numbers than expected, rather
        // than letting a wrong figure in.
        for (int round = 0; round < kRounds; ++round) {
            const ChildResult d = spawn(self, QStringLiteral("direct"), dbPath, dir.filePath(QStringLiteral("direct.pdf")));
            directWall.push_back(d.values.at(0));
            direct.push_back(d.values.at(1));
            // Peaks keep the highest of the rounds, where times take the median.
            directPeak = std::max(directPeak, d.peakKb);
            const ChildResult e = spawn(self, QStringLiteral("engine"), dbPath, dir.filePath(QStringLiteral("engine.pdf")));
            engineWall.push_back(e.values.at(0));
            engine.push_back(e.values.at(1));
            pages = int(e.values.at(2));
            enginePeak = std::max(enginePeak, e.peakKb);
            const ChildResult s = spawn(self, QStringLiteral("stages"), dbPath, QString());
            fetch.push_back(s.values.at(0));
            layout.push_back(s.values.at(1));
        }
        // Rates are rows per CPU second, but the ratio compares times, so above 1 the engine is
        // slower: 2 s against 1 s for 10,000 rows prints 5000, 10000 and 2.00.
        const double e = median(engine), d = median(direct);
        std::printf("%8d %7d %12.0f %12.0f %7.2f %7ld MB %7ld MB\n", rows, pages, rows / e, rows / d, e / d,
                    enginePeak / 1024, directPeak / 1024);
        // Painting is not measured by itself: it is what remains of the engine's median after the
        // fetch and layout medians, which come from other processes, so it is an estimate.
        std::printf("         engine %.3f s [%.3f]: fetch %.3f, layout %.3f, painting and PDF %.3f; direct %.3f s [%.3f]\n",
                    e, median(engineWall), median(fetch), median(layout), e - median(fetch) - median(layout), d,
                    median(directWall));
    }
    return 0;
}

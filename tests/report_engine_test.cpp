// The report engine over real queries: bands, groups, totals, events and the
// data positioning they see, sub-reports, memos and page boundaries.
#include "report_fixture.h"

#include "platform/report/page_painter.h"
#include "platform/report/report.h"
#include "platform/report/text_metrics.h"

#include "platform/format/date_time.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <functional>
#include <limits>

using namespace talmo;
using namespace talmo::report;
using talmo::test::pageTexts;

namespace {

// Each test fills linha, builds a report over it, generates a Document and checks its draw
// operations or its texts page by page. Items are placed in band coordinates, so on the page they
// shift by the 10 mm left margin and by the top of their band: under a printed 10 mm page header
// the first detail starts at 20 mm.
class ReportEngine : public test::ReportFixture {
protected:
    void SetUp() override
    {
        // The base opens the SQLite connection that exec works on, so it has to run before the
        // table is created.
        ReportFixture::SetUp();
        exec("create table linha (grupo integer, n integer, valor real, texto text)");
    }
    // Groups of the given sizes; row n of a group is worth n.
    void fill(std::initializer_list<int> sizes)
    {
        // Groups count from 1 on every call and rows are only appended, so a test that fills again
        // must empty the table first. As a row is worth its number, a group of k rows sums to
        // k(k+1)/2: 23 rows give 276 and 24 give 300.
        int grupo = 0;
        for (int size : sizes) {
            ++grupo;
            for (int n = 1; n <= size; ++n)
                exec("insert into linha values (?, ?, ?, ?)", {grupo, n, double(n), QStringLiteral("t%1.%2").arg(grupo).arg(n)});
        }
    }
    // Page header "CAB", page footer "Página X de Y", detail of 10 mm "L<n>" with
    // its value: 25 detail lines to a page.
    std::unique_ptr<Report> linesReport()
    {
        // SQLite promises no row order without the order by, and a group's rows have to arrive
        // together and by n for the expected texts to hold.
        auto r = pagedReport(query("select * from linha order by grupo, n"));
        r->addBand(BandKind::PageHeader, "ppHeaderBand1", 10)->addLabel("lbCab", {0, 0, 40, 5}, "CAB");
        r->addBand(BandKind::PageFooter, "ppFooterBand1", 10)
            ->addSystemVariable("ppSystemVariable1", {150, 2, 40, 5}, SystemVariable::PageNoDesc);
        Band* detail = r->addBand(BandKind::Detail, "ppDetailBand1", 10);
        // The quoted part of a format is printed as it stands and the 0 takes the number, so row
        // 25 reads "L25". Values print with a decimal comma, 25 as "25,00".
        detail->addDBText("dbN", {0, 0, 20, 5}, "N", "'L'0");
        detail->addDBText("dbValor", {100, 0, 30, 5}, "VALOR", "#,0.00")->setAlignment(Qt::AlignRight);
        return r;
    }

public:
    // Public because the case table calls it through a ReportEngine&. A test body belongs to a
    // class derived from this one, and C++ refuses it a protected member reached through a
    // reference to the base.
    Group* sumGroup(Report& r, double headerHeight, double footerHeight)
    {
        Group* g = r.addGroup("ppGroup1", "GRUPO");
        // A band lower than its text still takes the text's room, so a height of 0 here costs 5 mm
        // on the page, not nothing. The page arithmetic of the tests counts on that.
        g->header()->setHeight(headerHeight);
        g->header()->addDBText("dbGrupo", {0, 0, 40, 5}, "GRUPO", "'Grupo '0");
        g->footer()->setHeight(footerHeight);
        // Passing the group makes the sum start over with each group: sizes 20 and 40 print 210,00
        // and 820,00, not a running 1.030,00.
        g->footer()->addDBCalc("calcSoma", {100, 0, 30, 5}, "VALOR", g, "'Soma '#,0.00");
        return g;
    }
};

// Where a text is: its page (from 1), or 0 when it is nowhere.
int pageOf(const QList<QStringList>& pages, const QString& text)
{
    // Whole texts are compared, so "L2" is not found in "L25". A text printed on several pages,
    // such as a repeated group header, gives the first of them.
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].contains(text))
            return i + 1;
    return 0;
}

// A4 height less the bottom margin and the page footer: 270 mm. With the body starting at 20 mm
// that leaves 250 mm, or 25 lines of 10 mm.
constexpr double kBodyBottom = 297 - 17 - 10;

void expectFooterNeverOverdrawn(const Document& doc)
{
    // An operation that starts at 270 mm or lower is taken as part of the page footer and passed
    // over; whatever starts above must also end above. The tolerance takes up rounding in the
    // coordinates.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const DrawOp& op : doc.pages[std::size_t(p)].ops)
            if (op.y < kBodyBottom - 1e-3) {
                EXPECT_LE(op.bottom(), kBodyBottom + 1e-3) << "page " << p + 1 << ": " << op.text.toStdString();
            }
}

} // namespace

TEST_F(ReportEngine, PageBoundaryCases)
{
    struct Case {
        const char* name;
        // As Case is an aggregate, the array behind this list lives as long as the table. Giving
        // Case a constructor that takes the list would leave it dangling.
        std::initializer_list<int> groups;
        // Empty for the cases that use the plain lines report; the loop tests it before calling,
        // since calling an empty std::function throws.
        std::function<void(ReportEngine&, Report&)> build;
        int pages;
        std::vector<std::pair<QString, int>> where; // text, page
    };
    // The sizes are chosen against the 250 mm body. A 10 mm header, 23 rows and a 10 mm footer
    // fill it exactly. With a header height of 0, 5 mm and 24 rows make 245, so a 20 mm footer has
    // to move. Groups of 20 and 40 use 220 mm for the first, then a header and two rows; 25 rows
    // fill page two and the last 13 go to page three.
    const Case cases[] = {
        {"25 rows exactly fill the page", {25}, {}, 1, {{"L25", 1}, {"Página 1 de 1", 1}}},
        {"the 26th row starts page two", {26}, {}, 2, {{"L25", 1}, {"L26", 2}, {"Página 2 de 2", 2}}},
        {"a group footer landing on the last line stays on the page",
         {23},
         [](ReportEngine& t, Report& r) { t.sumGroup(r, 10, 10); },
         1,
         {{"Grupo 1", 1}, {"Soma 276,00", 1}}},
        {"a band taller than the space left moves to the next page",
         {24},
         [](ReportEngine& t, Report& r) { t.sumGroup(r, 0, 20); },
         2,
         {{"L24", 1}, {"Soma 300,00", 2}}},
        {"totals are carried across pages",
         {20, 40},
         [](ReportEngine& t, Report& r) { t.sumGroup(r, 10, 10); },
         3,
         {{"Soma 210,00", 1}, {"L40", 3}, {"Soma 820,00", 3}, {"Página 3 de 3", 3}}},
        {"the group header is repeated on page two",
         {30},
         [](ReportEngine& t, Report& r) { t.sumGroup(r, 10, 10)->setReprintHeaderOnSubsequentPages(true); },
         2,
         {{"L24", 1}, {"L25", 2}, {"Soma 465,00", 2}}},
        {"each group starts on a new page",
         {3, 3, 3},
         [](ReportEngine& t, Report& r) { t.sumGroup(r, 10, 10)->setNewPage(true); },
         3,
         {{"Soma 6,00", 1}, {"Página 1 de 3", 1}, {"Página 2 de 3", 2}, {"Página 3 de 3", 3}}},
        {"a header that would be alone at the foot moves with its first row",
         {23, 2},
         [](ReportEngine& t, Report& r) { t.sumGroup(r, 10, 0); },
         2,
         {{"L23", 1}, {"Grupo 2", 2}}},
        {"a band taller than a whole page goes on over the pages and ends",
         {1},
         [](ReportEngine&, Report& r) {
             // The memo starts below the row's own texts and its 150 lines need more than one
             // body, so the band must be continued twice. The summary after it shows that the
             // cutting comes to an end.
             Label* memo = r.band(BandKind::Detail)->addLabel("memo", {0, 5, 80, 5}, {});
             QStringList lines;
             for (int i = 1; i <= 150; ++i)
                 lines << QStringLiteral("linha %1").arg(i);
             memo->setCaption(lines.join(u'\n'));
             memo->setStretch(true);
             r.addBand(BandKind::Summary, "ppSummaryBand1", 10)->addLabel("fim", {0, 0, 40, 5}, "FIM");
         },
         3,
         {{"linha 1", 1}, {"linha 150", 3}, {"FIM", 3}}},
    };
    // All cases share one database, hence the delete before each fill. The report is built anew
    // each time, so changes made by one case's build don't reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from linha");
        fill(c.groups);
        auto r = linesReport();
        // Groups and extra bands have to be in place before generate, which lays out the report as
        // it then stands.
        if (c.build)
            c.build(*this, *r);
        const DocumentPtr doc = r->generate();
        const QList<QStringList> pages = pageTexts(*doc);
        EXPECT_EQ(doc->pageCount(), c.pages);
        for (const auto& [text, page] : c.where)
            EXPECT_EQ(pageOf(pages, text), page) << text.toStdString();
        // The page header must come first and the page footer last on every page, continued ones
        // included, and the footer must know the final page count even on page one.
        for (int p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(pages[p].front(), "CAB") << "page " << p + 1;
            EXPECT_EQ(pages[p].back(), QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages.size()));
        }
        expectFooterNeverOverdrawn(*doc);
    }
}

// The header and 24 rows fill page one. The case table only finds the first page of "Grupo 1", so
// the repeated header and its place between page header and row 25 are checked here.
TEST_F(ReportEngine, RepeatedGroupHeaderOpensPageTwo)
{
    fill({30});
    auto r = linesReport();
    sumGroup(*r, 10, 10)->setReprintHeaderOnSubsequentPages(true);
    const QList<QStringList> pages = pageTexts(*r->generate());
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[1].mid(0, 3), QStringList({"CAB", "Grupo 1", "L25"}));
}

// Six rows, three headers and three footers take 120 mm, so one page holds them all and the page
// header event is expected just once, after the report's own event and with the first row current.
TEST_F(ReportEngine, EventsSeeTheRowBeingPrintedAndFootersTheLastRowOfTheirGroup)
{
    fill({2, 3, 1});
    auto r = linesReport();
    Group* g = sumGroup(*r, 10, 10);
    g->footer()->addDBText("dbUltimo", {40, 0, 20, 5}, "N", "'último '0");
    db::Query* q = r->dataPipeline()->dataSet();
    QStringList seen;
    // The fields are read when the event runs, not when the handler is set, so every entry in seen
    // records where the data stood at that moment.
    auto row = [q] { return QStringLiteral("%1.%2").arg(q->fieldByName("GRUPO").asInteger()).arg(q->fieldByName("N").asInteger()); };
    r->setBeforePrint([&] { seen << "report"; });
    r->setAfterPrint([&] { seen << "end"; });
    g->header()->setBeforePrint([&] { seen << "head " + row(); });
    // A group is known to have ended only by the next row or the end of the data, yet both footer
    // events must still read the last row of their own group: "foot 1.2", not "foot 2.1".
    g->footer()->setBeforePrint([&] { seen << "foot " + row(); });
    g->footer()->setAfterPrint([&] { seen << "foot after " + row(); });
    r->band(BandKind::Detail)->setAfterPrint([&] { seen << row(); });
    r->band(BandKind::PageHeader)->setBeforePrint([&] { seen << "page " + row(); });

    const QList<QStringList> pages = pageTexts(*r->generate());
    const QStringList expected{"report", "page 1.1", "head 1.1", "1.1", "1.2", "foot 1.2", "foot after 1.2",
                               "head 2.1", "2.1", "2.2", "2.3", "foot 2.3", "foot after 2.3",
                               "head 3.1", "3.1", "foot 3.1", "foot after 3.1", "end"};
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("último 2"));
    EXPECT_TRUE(pages[0].contains("último 3"));
    EXPECT_TRUE(pages[0].contains("Soma 6,00"));
}

TEST_F(ReportEngine, RunningTotalsStartOverWithEveryGeneration)
{
    fill({2, 2});
    auto r = linesReport();
    Group* g = sumGroup(*r, 0, 10);
    // The format has two sections, the second for negative values and without a minus sign: -3
    // prints as "3,00 D".
    Variable* total = g->footer()->addVariable("ppVarTotal", {40, 0, 40, 5}, "#,0.00 \"C\";#,0.00 \"D\"");
    double running = 0;
    // The same report is generated twice, so the sum kept outside it has to be cleared at the
    // start of each run for both to print alike.
    r->setBeforePrint([&] { running = 0; });
    r->band(BandKind::Detail)->setAfterPrint([&] { running -= r->dataPipeline()->dataSet()->fieldByName("VALOR").asFloat(); });
    // The order of events carries the total: each detail adds its value after printing, the footer
    // takes the sum before printing and clears it afterwards. In each group 0 - 1 - 2 gives -3,
    // hence two "3,00 D". Clearing it before setValue would print zero.
    g->footer()->setBeforePrint([&] { total->setValue(running); });
    g->footer()->setAfterPrint([&] { running = 0; });
    const QList<QStringList> first = pageTexts(*r->generate());
    const QList<QStringList> second = pageTexts(*r->generate());
    EXPECT_EQ(first, second);
    EXPECT_EQ(first[0].count("3,00 D"), 2);
}

// Three rows of 1.005 make 3.015, which prints as 3,02; added up as binary
// doubles they make 3.0149999999999997, which would print 3,01.
TEST_F(ReportEngine, TotalsAddTheDecimalsTheRowsHold)
{
    for (int n = 1; n <= 3; ++n)
        exec("insert into linha values (1, ?, 1.005, 't')", {n});
    // Three times 2.675 is 8.025, which must print as 8,03. This group also tells rounding a half
    // up from rounding it to the even digit, which would give 8,02; the 3.015 of group 1 gives
    // 3,02 either way.
    exec("insert into linha values (2, 1, 2.675, 't'), (2, 2, 2.675, 't'), (2, 3, 2.675, 't')");
    auto r = linesReport();
    sumGroup(*r, 0, 10);
    const QStringList page = pageTexts(*r->generate()).front();
    EXPECT_TRUE(page.contains("Soma 3,02")) << page.join(u'|').toStdString();
    EXPECT_TRUE(page.contains("Soma 8,03")) << page.join(u'|').toStdString();
}

TEST_F(ReportEngine, BandsHiddenInTheirEventsAreSkippedAndRunNoAfterEvent)
{
    fill({1, 1});
    auto r = linesReport();
    Group* g = sumGroup(*r, 10, 10);
    int after = 0;
    // The header's visibility is decided for each group from the row then current, so the engine
    // has to look at it after the event, not before. The handler sets it both ways because the
    // band keeps its last state: hidden for group 1, it must be shown again for group 2.
    g->header()->setBeforePrint([&] { g->header()->setVisible(r->dataPipeline()->dataSet()->fieldByName("GRUPO").asInteger() == 2); });
    g->header()->setAfterPrint([&] { ++after; });
    const QStringList texts = pageTexts(*r->generate()).front();
    EXPECT_FALSE(texts.contains("Grupo 1"));
    EXPECT_TRUE(texts.contains("Grupo 2"));
    // Only the header of group 2 was printed, so only it counts.
    EXPECT_EQ(after, 1);
}

TEST_F(ReportEngine, RepeatedValuesAreBlankWithinTheirGroupAndShownAgainAtAPageTop)
{
    fill({30});
    // All 30 rows get the same text, so without suppression it would appear on every line.
    exec("update linha set texto = 'mesmo'");
    auto r = linesReport();
    Group* g = sumGroup(*r, 0, 0);
    // The 5 mm header and 24 rows make 245 mm, so row 25 opens page two and must show the text
    // although it repeats row 24. Added last, the item still comes between "L25" and "25,00":
    // texts of a line are listed by their place, here x = 40 between 0 and 100.
    r->band(BandKind::Detail)->addDBText("dbTexto", {40, 0, 40, 5}, "TEXTO")->setSuppressRepeatedValues(true, g);
    const QList<QStringList> pages = pageTexts(*r->generate());
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].count("mesmo"), 1);
    EXPECT_EQ(pages[1].count("mesmo"), 1);
    // Group header and footer take 5 mm each: their text is taller than the band.
    EXPECT_EQ(pages[1].mid(1, 3), QStringList({"L25", "mesmo", "25,00"}));
}

TEST_F(ReportEngine, MemoWrapsInItsWidthAndPushesDownWhatLiesBelow)
{
    fill({1});
    auto r = linesReport();
    Band* detail = r->band(BandKind::Detail);
    // The memo is designed from 5 to 9 mm, and "abaixo" starts exactly at its lower edge. "ao
    // lado" starts level with the memo and so must not move when it grows.
    Label* memo = detail->addLabel("memo", {0, 5, 30, 4}, "um dois três quatro cinco seis sete oito nove dez\n\nonze");
    memo->setStretch(true);
    detail->addLabel("abaixo", {0, 9, 30, 4}, "ABAIXO");
    detail->addLabel("ao lado", {40, 5, 30, 4}, "AO LADO");
    const DocumentPtr doc = r->generate();
    double memoBottom = 0, below = 0, beside = 0;
    int memoLines = 0;
    // Memo lines are told by their place: the left edge of the page body and at or below 25 mm,
    // which is the 20 mm top of the detail plus 5. The row's number lies above that and the page
    // footer's text far to the right.
    for (const DrawOp& op : doc->pages[0].ops) {
        if (op.text == "ABAIXO")
            below = op.y;
        else if (op.text == "AO LADO")
            beside = op.y;
        else if (op.x < 1 + 10 && op.y >= 25 && op.text != "L1") {
            ++memoLines;
            memoBottom = std::max(memoBottom, op.bottom());
        }
    }
    EXPECT_GE(memoLines, 3) << "the memo did not wrap";
    EXPECT_NEAR(beside, 20 + 5, 1e-3);
    EXPECT_GE(below, memoBottom - 1e-3);
    // Its designed place on the page is 20 + 9 = 29 mm; it has to be pushed down by more than
    // another 5.
    EXPECT_GT(below, 20 + 9 + 5) << "the item below the memo did not move";
}

// Geometry that is not finite or lies more than ten pages away is refused
// before anything is laid out, naming the item or band.
TEST_F(ReportEngine, AbsurdGeometryIsRefusedNamingTheItem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        std::function<void(Report&)> spoil;
        // Only the start of the message is compared, so a case may name just the item or go on to
        // the band and the value.
        const char* named;
    } cases[] = {
        {"an item a million metres down", [](Report& r) { r.band(BandKind::Detail)->addLabel("lbLonge", {0, 1e9, 20, 5}, "x"); },
         "O item lbLonge da banda ppDetailBand1"},
        {"an item eleven pages down", [](Report& r) { r.band(BandKind::Detail)->addLabel("lbOnze", {0, 11 * 297.0, 20, 5}, "x"); },
         "O item lbOnze"},
        {"an item far to the left", [](Report& r) { r.band(BandKind::Detail)->addLabel("lbEsquerda", {-1e7, 0, 20, 5}, "x"); },
         "O item lbEsquerda"},
        {"an item of no size", [nan](Report& r) { r.band(BandKind::Detail)->addLabel("lbNaN", {0, 0, nan, 5}, "x"); },
         "O item lbNaN"},
        {"an endless line", [inf](Report& r) { r.band(BandKind::Detail)->addLine("lnSemFim", QLineF(0, 0, 0, inf)); },
         "O item lnSemFim"},
        {"a band a million metres tall", [](Report& r) { r.band(BandKind::Detail)->setHeight(1e9); },
         "A banda ppDetailBand1 tem uma altura inválida: 1e+09 mm"},
        {"a band of no height", [nan](Report& r) { r.band(BandKind::PageHeader)->setHeight(nan); },
         "A banda ppHeaderBand1"},
        {"an item inside a sub-report",
         [](Report& r) {
             // The bad item sits one report deeper, so the check has to descend into sub-reports
             // and name the child's band, not the band that holds the sub-report.
             Report* child = r.band(BandKind::Detail)->addSubReport("ppSub", {0, 5, 100, 5})->report();
             child->addBand(BandKind::Detail, "ppDetalheSub", 5)->addLabel("lbSub", {0, 1e8, 10, 5}, "x");
         },
         "O item lbSub da banda ppDetalheSub"},
    };
    fill({3});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = linesReport();
        c.spoil(*r);
        try {
            r->generate();
            // ADD_FAILURE doesn't leave the function, so the remaining cases still run when one
            // report is wrongly accepted.
            ADD_FAILURE() << "generated";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.named))) << e.message().toStdString();
        }
    }
    // Ten pages away is still a place, if an odd one.
    auto r = linesReport();
    // Nine pages down is 2673 mm, inside the limit of 2970; the refused label at eleven pages lies
    // at 3267.
    r->band(BandKind::Detail)->addLabel("lbDezPaginas", {0, 9 * 297.0, 20, 5}, "x");
    EXPECT_NO_THROW(r->generate());
}

// A word wider than its memo is broken at the memo's width, however long:
// at 40 points this one is wider than a text can be measured in one piece.
TEST_F(ReportEngine, AWordLongerThanItsMemoIsBrokenAtTheMemosWidth)
{
    auto r = pagedReport(nullptr);
    // There is neither page header nor footer here, so every operation in the document is a piece
    // of the memo.
    Band* detail = r->addBand(BandKind::Detail, "ppDetailBand1", 5);
    const QString word(60000, u'W');
    Label* memo = detail->addLabel("memo", {0, 0, 100, 4}, "Conta " + word + " sem mapeamento");
    memo->setFont(40);
    memo->setStretch(true);
    const DocumentPtr doc = r->generate();
    TextMetrics metrics(*doc);
    QString printed;
    int lines = 0;
    for (const Page& page : doc->pages)
        for (const DrawOp& op : page.ops) {
            // A width must be above zero as well as within the box, so a failed measurement of an
            // overlong text can't pass as one that fits. The right edge is the 10 mm margin plus
            // the memo's 100 mm.
            const double width = metrics.widthMm(op.text, op.style);
            EXPECT_TRUE(width > 0 && op.x + width <= 10 + 100 + 1e-6) << op.text.left(20).toStdString();
            printed += op.text;
            ++lines;
        }
    // Spaces are taken out of the printed text before comparing, because those at a line break
    // need not be printed; the letters must all be there in order.
    EXPECT_EQ(printed.remove(u' '), "Conta" + word + "semmapeamento") << "every letter printed once, in order";
    // If a W is wider than 10 mm, fewer than ten fit in 100 mm, which makes more than 6000 lines.
    EXPECT_GT(lines, 60000 / 10) << "a W at 40 points is wider than a tenth of the memo";
}

TEST_F(ReportEngine, ReportWithoutDataPrintsItsDetailOnce)
{
    auto r = pagedReport(nullptr);
    r->addBand(BandKind::Title, "ppTitleBand1", 10)->addLabel("t", {0, 0, 50, 5}, "Lay-Out");
    r->addBand(BandKind::Detail, "ppDetailBand1", 10)->addLabel("d", {0, 0, 50, 5}, "corpo");
    const QList<QStringList> pages = pageTexts(*r->generate());
    EXPECT_EQ(pages, QList<QStringList>({{"Lay-Out", "corpo"}}));
}

TEST_F(ReportEngine, AMissingFieldStopsTheGenerationWithTheDatabaseMessage)
{
    fill({1});
    auto r = linesReport();
    // The item is added last, which is how items().back() finds it again below.
    r->band(BandKind::Detail)->addDBText("dbX", {0, 0, 10, 5}, "NAO_EXISTE");
    try {
        r->generate();
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("NAO_EXISTE")) << e.what();
    }
    // The exception must also end the generating state, or the report would stay locked in a run
    // that is over.
    EXPECT_FALSE(r->isGenerating());
    // Hiding the item is enough to make the next run succeed, since the field of a hidden item
    // must not be asked for.
    EXPECT_NO_THROW(r->band(BandKind::Detail)->items().back()->setVisible(false));
    EXPECT_NO_THROW(r->generate()) << "a failed run must leave the report usable";
}

// One outer row per agent, with a sub-report of that agent's deductions stretched inside the group
// footer. The footer's event reopens the inner query for the current agent, the sub-report prints
// from it, and its summary event hands the total to a variable lower in the same footer.
class SubReports : public test::ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        exec("create table agente (codigo integer, nome text)");
        exec("create table abatimento (agente integer, pedido integer, valor real)");
        exec("insert into agente values (1, 'Ana'), (2, 'Bruno'), (3, 'Carla')");
        // The three agents cover three situations: Ana has three rows adding up to 6, Bruno has
        // none, and Carla has 40 rows of 1, enough to run over a page.
        for (int i = 1; i <= 3; ++i)
            exec("insert into abatimento values (1, ?, ?)", {100 + i, double(i)});
        for (int i = 1; i <= 40; ++i)
            exec("insert into abatimento values (3, ?, 1)", {300 + i});
        agentes = query("select * from agente order by codigo");
        abatimentos = query("select * from abatimento where agente = :AGENTE order by pedido");
        r = pagedReport(agentes);
        r->addBand(BandKind::PageFooter, "ppFooterBand1", 10)->addSystemVariable("pag", {150, 0, 40, 5}, SystemVariable::PageNoDesc);
        // The detail prints nothing and takes no height; its rows only drive the groups, one for
        // each CODIGO.
        r->addBand(BandKind::Detail, "ppDetailBand1", 0);
        Group* g = r->addGroup("ppGroupAgente", "CODIGO");
        g->header()->setHeight(10);
        g->header()->addDBText("dbNome", {0, 0, 40, 5}, "NOME");
        footer = g->footer();
        footer->setHeight(30);
        footer->addLabel("lbTotal", {0, 0, 40, 5}, "Total do Agente");
        // The sub-report is designed from 10 to 15 mm and the line below it starts at 20, so a gap
        // of 5 mm has to survive when it grows.
        sub = footer->addSubReport("ppSubAbatimentos", {0, 10, 180, 5});
        footer->addLabel("lbValor", {0, 20, 40, 5}, "Valor Comissão");
        variable = footer->addVariable("ppVarTotal", {50, 20, 40, 5}, "#,0.00");

        Report* child = sub->report();
        child->setDataPipeline(new DataPipeline(abatimentos, child));
        child->addBand(BandKind::Title, "ppTitleBand2", 10)->addLabel("lbAbat", {0, 0, 40, 5}, "Abatimentos");
        child->addBand(BandKind::Detail, "ppDetailBand2", 5)->addDBText("dbPedido", {0, 0, 20, 5}, "PEDIDO", "'P'0");
        // With no group given, the sum runs over the whole sub-report.
        child->addBand(BandKind::Summary, "ppSummaryBand2", 10)
            ->addDBCalc("calcAbat", {0, 0, 40, 5}, "VALOR", nullptr, "'Total Abatimento '#,0.00");
        // The parameter has to be set between close and open, and all of it before the footer
        // prints, because the sub-report inside takes its rows from this query. The variable is
        // emptied for an agent without rows: no summary runs for Bruno, so Ana's 6,00 would
        // otherwise stay in it.
        footer->setBeforePrint([this] {
            abatimentos->close();
            abatimentos->paramByName("AGENTE").setAsInteger(agentes->fieldByName("CODIGO").asInteger());
            abatimentos->open();
            variable->setValue(QVariant());
        });
        // This works because the variable lies below the sub-report in the footer: the summary has
        // printed, and its total is complete, before the variable's turn comes.
        child->band(BandKind::Summary)->setAfterPrint([this] {
            ++summaries;
            variable->setValue(sub->report()->band(BandKind::Summary)->findChild<DBCalc*>("calcAbat")->value());
        });
    }
    db::Query* agentes = nullptr;
    db::Query* abatimentos = nullptr;
    std::unique_ptr<Report> r;
    Band* footer = nullptr;
    SubReport* sub = nullptr;
    Variable* variable = nullptr;
    int summaries = 0;
};

TEST_F(SubReports, StretchInTheirBandAndPushDownWhatIsBelow)
{
    const DocumentPtr doc = r->generate();
    const QList<QStringList> pages = pageTexts(*doc);
    // Ana: header, total, the sub-report (title, 3 rows, summary), then the line below it.
    const QStringList ana = pages[0].mid(0, 9);
    EXPECT_EQ(ana, QStringList({"Ana", "Total do Agente", "Abatimentos", "P101", "P102", "P103", "Total Abatimento 6,00",
                                "Valor Comissão", "6,00"}));
    double top = 0, below = 0;
    // The same labels return for the other agents, so only the first hit of each is kept, which is
    // Ana's.
    for (const DrawOp& op : doc->pages[0].ops) {
        if (op.text == "Total do Agente" && top == 0)
            top = op.y;
        if (op.text == "Valor Comissão" && below == 0)
            below = op.y;
    }
    // From the top label: 10 mm down to the sub-report, then its title, three rows of 5 and
    // summary, 35 in all, then the designed gap of 5. That makes 50 mm where the design has 20.
    EXPECT_NEAR(below - top, 10 + (10 + 3 * 5 + 10) + 5, 1e-3) << "the label below did not follow the sub-report";
    expectFooterNeverOverdrawn(*doc);
}

TEST_F(SubReports, WithoutRowsPrintNothingAndRunNoEvent)
{
    const QList<QStringList> pages = pageTexts(*r->generate());
    const int bruno = int(pages[0].indexOf("Bruno"));
    ASSERT_GE(bruno, 0);
    EXPECT_EQ(pages[0].mid(bruno, 3), QStringList({"Bruno", "Total do Agente", "Valor Comissão"}));
    // Two runs, for Ana and Carla.
    EXPECT_EQ(summaries, 2) << "the summary of an empty sub-report ran";
}

TEST_F(SubReports, CrossAPageAndGoOnUnderThePageHeader)
{
    const DocumentPtr doc = r->generate();
    const QList<QStringList> pages = pageTexts(*doc);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pageOf(pages, "Carla"), 1);
    EXPECT_EQ(pageOf(pages, "P340"), 2);
    EXPECT_EQ(pageOf(pages, "Total Abatimento 40,00"), 2);
    EXPECT_EQ(pages[1].mid(pages[1].size() - 3),
              QStringList({"Valor Comissão", "40,00", "Página 2 de 2"}));
    // Every deduction printed once, in order, over both pages.
    QStringList printed;
    // The pattern takes only Carla's orders, 301 to 340, and leaves out Ana's and texts such as
    // "Página 2 de 2".
    for (const QStringList& page : pages)
        for (const QString& t : page)
            if (QRegularExpression("^P3\\d\\d$").match(t).hasMatch())
                printed << t;
    ASSERT_EQ(printed.size(), 40);
    EXPECT_EQ(printed.front(), "P301");
    EXPECT_EQ(printed.back(), "P340");
    expectFooterNeverOverdrawn(*doc);
}

TEST_F(SubReports, KeptTogetherGroupsInsideMoveWholeToTheNextPage)
{
    exec("delete from abatimento where agente = 3");
    // 8 orders of 5 rows each; every order must stay on one page.
    for (int pedido = 1; pedido <= 8; ++pedido)
        for (int i = 1; i <= 5; ++i)
            exec("insert into abatimento values (3, ?, 1)", {300 + pedido * 10 + i});
    // Integer division gives the rows of an order one key: 311 to 315 become 31, and 381 to 385
    // become 38. The new statement takes effect when the footer's event next opens the query.
    abatimentos->setSql("select agente, pedido / 10 as ordem, pedido, valor from abatimento where agente = :AGENTE order by pedido");
    Group* ordem = sub->report()->addGroup("ppGroupOrdem", "ORDEM");
    ordem->setKeepTogether(true);
    const DocumentPtr doc = r->generate();
    const QList<QStringList> pages = pageTexts(*doc);
    for (int pedido = 1; pedido <= 8; ++pedido) {
        // The rows come in order, so when the first and fifth share a page the three between them
        // do too.
        const int first = pageOf(pages, QStringLiteral("P%1").arg(300 + pedido * 10 + 1));
        const int last = pageOf(pages, QStringLiteral("P%1").arg(300 + pedido * 10 + 5));
        EXPECT_EQ(first, last) << "order " << pedido << " split over pages";
    }
    EXPECT_EQ(pages.size(), 2);
}

TEST_F(ReportEngine, PicturesRulesBoxesAndPrintTimeLandWhereTheyWereDrawn)
{
    fill({1});
    auto r = linesReport();
    Band* detail = r->band(BandKind::Detail);
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    detail->addImage("ppLogo", {50, 1, 30, 4})->setPicture(logo);
    // The picture is twice as wide as high, so in a 10 by 10 mm box it keeps its shape as 10 by 5
    // at the upper left. The logo above it, without that setting, is stretched to its 30 by 4 box.
    Image* fitted = detail->addImage("ppFitted", {90, 0, 10, 10});
    fitted->setPicture(logo);
    fitted->setKeepAspectRatio(true);
    detail->addImage("ppSemFigura", {120, 0, 10, 10});
    detail->addLine("ppLine", QLineF(0, 9, 100, 9));
    // Drawn from bottom to top, this line is expected with its upper end first, so its width comes
    // out as -10: from (20, 21) to (10, 29).
    detail->addLine("ppSubindo", QLineF(0, 9, 10, 1));
    detail->addShape("ppBox", {0, 0, 190, 10});
    SystemVariable* date = detail->addSystemVariable("ppData", {140, 0, 40, 5}, SystemVariable::PrintDateTime);
    Variable* calc = detail->addVariable("ppVar", {180, 0, 10, 5}, "0.0");
    // The value starts empty and counts as 0, so one calculation gives 1,5. A second one on the
    // same value would give 3,0.
    calc->setOnCalc([](QVariant& v) { v = v.toDouble() + 1.5; });

    // The minute may turn while the report is generated, so the printed time may match the clock
    // before or after.
    const QDateTime before = QDateTime::currentDateTime();
    const DocumentPtr doc = r->generate();
    const QDateTime after = QDateTime::currentDateTime();
    std::vector<DrawOp> images, lines, boxes;
    QString printed, variable;
    for (const DrawOp& op : doc->pages[0].ops) {
        // Operations are sorted by kind, and the two texts wanted are told by x: 140 and 180 mm in
        // the band are 150 and 190 on the page.
        if (op.kind == DrawOp::Image)
            images.push_back(op);
        else if (op.kind == DrawOp::Line)
            lines.push_back(op);
        else if (op.kind == DrawOp::Box)
            boxes.push_back(op);
        else if (std::abs(op.x - 150) < 1e-3)
            printed = op.text;
        else if (std::abs(op.x - 190) < 1e-3)
            variable = op.text;
    }
    // Margins 10 mm left and a 10 mm page header above the detail; items print top to bottom.
    ASSERT_EQ(images.size(), 2u) << "a null picture printed";
    // The fitted picture comes first although it was added second, because its top is at 20 mm and
    // the logo's at 21.
    EXPECT_EQ(QRectF(images[0].x, images[0].y, images[0].w, images[0].h), QRectF(100, 20, 10, 5));
    EXPECT_EQ(QRectF(images[1].x, images[1].y, images[1].w, images[1].h), QRectF(60, 21, 30, 4));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(QLineF(lines[0].x, lines[0].y, lines[0].x + lines[0].w, lines[0].y + lines[0].h), QLineF(20, 21, 10, 29));
    EXPECT_EQ(QLineF(lines[1].x, lines[1].y, lines[1].x + lines[1].w, lines[1].y + lines[1].h), QLineF(10, 29, 110, 29));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(QRectF(boxes[0].x, boxes[0].y, boxes[0].w, boxes[0].h), QRectF(10, 20, 190, 10));
    EXPECT_TRUE(printed == format::formatDateTime("dd/mm/yyyy hh:nn", before)
                || printed == format::formatDateTime("dd/mm/yyyy hh:nn", after)) << printed.toStdString();
    EXPECT_EQ(variable, "1,5");
    EXPECT_EQ(date->varType(), SystemVariable::PrintDateTime);
}

TEST_F(ReportEngine, AGroupKeptTogetherMovesWholeAndThePageHeaderSeesItsFirstRow)
{
    // The first group takes 10 + 200 + 10 = 220 mm and leaves 30. The second needs 120 and so
    // moves whole; the third needs 40 and follows it on page two.
    fill({20, 10, 2});
    auto r = linesReport();
    // This item reads the data when a page header prints. Page two must show the 1 of the first
    // row of group 2, even though deciding to move the group takes knowledge of its later rows.
    r->band(BandKind::PageHeader)->addDBText("dbPrimeira", {100, 0, 40, 5}, "N", "'primeira linha '0");
    Group* g = sumGroup(*r, 10, 10);
    g->setKeepTogether(true);
    const QList<QStringList> pages = pageTexts(*r->generate());
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].mid(0, 3), QStringList({"CAB", "primeira linha 1", "Grupo 1"}));
    EXPECT_EQ(pages[1].mid(0, 3), QStringList({"CAB", "primeira linha 1", "Grupo 2"}))
        << "the page header did not see the row its page starts with";
    EXPECT_EQ(pageOf(pages, "Soma 210,00"), 1);
    EXPECT_EQ(pageOf(pages, "Soma 55,00"), 2);
    EXPECT_EQ(pageOf(pages, "Soma 3,00"), 2);
    EXPECT_TRUE(pages[1].contains("Grupo 3")) << "the rows after the held-back group were lost";
}

TEST_F(ReportEngine, DataMemoKeepsItsEmptyLines)
{
    fill({1});
    exec("update linha set texto = ?", {QStringLiteral("primeira\n\nterceira")});
    auto r = linesReport();
    r->band(BandKind::Detail)->addDBText("dbDescricao", {40, 0, 80, 4}, "TEXTO")->setStretch(true);
    const DocumentPtr doc = r->generate();
    // -1 marks a text that was not found, since 0 would be a possible position.
    double first = -1, third = -1, line = 0;
    for (const DrawOp& op : doc->pages[0].ops) {
        if (op.text == "primeira") {
            first = op.y;
            line = op.h;
        }
        if (op.text == "terceira")
            third = op.y;
    }
    ASSERT_GE(first, 0);
    ASSERT_GT(line, 0);
    // The empty line between the two keeps its full height, so they lie two lines apart, not one.
    EXPECT_NEAR(third - first, 2 * line, 1e-3);
}

TEST_F(ReportEngine, AClippedTextIsCutAtItsBoxAndAPlainOneRunsOn)
{
    // Thirty capitals W are far wider than the 20 mm boxes below.
    exec("insert into linha values (1, 1, 1, ?)", {QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW")});
    auto r = pagedReport(query("select * from linha"));
    Band* detail = r->addBand(BandKind::Detail, "ppDetailBand1", 10);
    detail->addDBText("dbCortado", {0, 0, 20, 5}, "TEXTO")->setClipped(true);
    detail->addDBText("dbInteiro", {0, 5, 20, 5}, "TEXTO");
    const DocumentPtr doc = r->generate();

    constexpr double dotsPerMm = 8;
    QImage page(int(210 * dotsPerMm), int(297 * dotsPerMm), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The painter has to be gone before the image's pixels are read, so it gets a scope of its
        // own.
        QPainter painter(&page);
        PagePainter(*doc).paint(painter, 0, dotsPerMm);
    }
    // Ink to the right of the text's box, on its own line.
    const auto inkRightOf = [&](const DrawOp& op) {
        int dark = 0;
        // The search starts 1 mm beyond the box, so that the edge of a letter cut there doesn't
        // count, and ends 40 mm beyond it. For a box from 10 to 30 mm that is 31 to 70 mm, or dots
        // 248 to 560.
        for (int y = int(op.y * dotsPerMm); y < int(op.bottom() * dotsPerMm); ++y)
            for (int x = int((op.x + op.w + 1) * dotsPerMm); x < int((op.x + op.w + 40) * dotsPerMm); ++x)
                dark += qGray(page.pixel(x, y)) < 128;
        return dark;
    };
    ASSERT_EQ(doc->pages[0].ops.size(), 2u);
    EXPECT_EQ(inkRightOf(doc->pages[0].ops[0]), 0) << "the clipped text ran over its neighbours";
    EXPECT_GT(inkRightOf(doc->pages[0].ops[1]), 0) << "the plain text was cut";
}

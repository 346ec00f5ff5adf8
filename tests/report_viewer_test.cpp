// The page viewer: the screen device that the preview window hosts.
#include "report_fixture.h"
#include "support/modal.h"

#include "platform/report/page_viewer.h"
#include "platform/report/report.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace talmo;
using namespace talmo::report;

namespace {

// Drives the viewer through its public calls and through key presses, and checks page number,
// scroll bars, status text and signals against a report of known length. Each test starts from
// sixty rows under one detail band, with the viewer attached to the report but no page generated
// yet, so a test first calls generate or prints to the screen device. The report's before-print
// hook adds to a shared counter, which tells a fresh run from pages merely shown again. The report
// is handed over as a plain pointer and the fixture owns both objects, so teardown drops the
// viewer first, then the report, and last the base fixture behind the query.
class PageViewerTest : public test::ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        exec("create table linha (n integer)");
        for (int n = 1; n <= 60; ++n)
            exec("insert into linha values (?)", {n});
        r = pagedReport(query("select n from linha order by n"));
        r->setBeforePrint([this] { ++runs; });
        r->addBand(BandKind::Detail, "ppDetailBand1", 10)->addDBText("dbN", {0, 0, 20, 5}, "N");
        viewer = std::make_unique<PageViewer>();
        viewer->resize(800, 600);
        viewer->setReport(r.get());
        viewer->show();
    }
    void TearDown() override
    {
        viewer.reset();
        r.reset();
        ReportFixture::TearDown();
    }
    std::unique_ptr<Report> r;
    std::unique_ptr<PageViewer> viewer;
    int runs = 0;
};

} // namespace

TEST_F(PageViewerTest, ReportOnTheScreenGeneratesIntoItsViewer)
{
    QStringList statuses;
    // The viewer is also the context object, so the connection ends with it. The text is read
    // inside the handler, which keeps the intermediate states that the final text would hide.
    QObject::connect(viewer.get(), &PageViewer::statusChanged, viewer.get(), [&] { statuses << viewer->statusText(); });
    QSignalSpy pages(viewer.get(), &PageViewer::pageChanged);
    r->setDeviceType(dtScreen);
    EXPECT_TRUE(r->Print());
    // Sixty rows on three pages means that 20 to 29 rows fit on a page.
    EXPECT_EQ(viewer->pageCount(), 3);
    EXPECT_EQ(viewer->absolutePageNo(), 1);
    // Three pages are laid out but the page shown changes once, from none to the first.
    EXPECT_EQ(pages.count(), 1);
    // Each page counted as it is laid out; the count is whole at the end.
    EXPECT_EQ(statuses, QStringList({"Gerando o relatório...", "Página 1 de 1... gerando", "Página 1 de 2... gerando",
                                     "Página 1 de 3... gerando", "Página 1 de 3"}));
    EXPECT_EQ(runs, 1);
}

TEST_F(PageViewerTest, PagesGoForwardAndBackWithinTheirRange)
{
    viewer->generate();
    // The spy is made after generate, so the signal for the first page is not counted.
    QSignalSpy pages(viewer.get(), &PageViewer::pageChanged);
    struct Step {
        std::function<void(PageViewer&)> act;
        int page;
    };
    // Every move starts where the last one ended, beginning at page 1. Targets outside 1 to 3 are
    // held to the nearest end: 99 gives 3 and -5 gives 1.
    const Step steps[] = {
        {[](PageViewer& v) { v.nextPage(); }, 2},   {[](PageViewer& v) { v.lastPage(); }, 3},
        {[](PageViewer& v) { v.nextPage(); }, 3},   {[](PageViewer& v) { v.gotoPage(99); }, 3},
        {[](PageViewer& v) { v.priorPage(); }, 2},  {[](PageViewer& v) { v.gotoPage(-5); }, 1},
        {[](PageViewer& v) { v.priorPage(); }, 1},  {[](PageViewer& v) { v.gotoPage(2); }, 2},
        {[](PageViewer& v) { v.firstPage(); }, 1},
    };
    for (const Step& s : steps) {
        s.act(*viewer);
        EXPECT_EQ(viewer->absolutePageNo(), s.page);
    }
    // Of nine steps, three stay put: nextPage and gotoPage(99) on page 3, and priorPage on page 1.
    // The other six each signal once.
    EXPECT_EQ(pages.count(), 6) << "a change signalled without a change of page, or the other way round";
    EXPECT_EQ(viewer->statusText(), "Página 1 de 3");
}

TEST_F(PageViewerTest, ZoomSettingsSizeThePageToTheWindow)
{
    viewer->generate();
    QScrollBar* v = viewer->verticalScrollBar();
    QScrollBar* h = viewer->horizontalScrollBar();
    EXPECT_EQ(viewer->zoomSetting(), PageViewer::zsPageWidth);
    EXPECT_EQ(h->maximum(), 0) << "page width leaves something to scroll sideways";
    EXPECT_GT(v->maximum(), 0);

    viewer->setZoomSetting(PageViewer::zsWholePage);
    EXPECT_EQ(v->maximum(), 0);
    EXPECT_EQ(h->maximum(), 0);
    const int whole = viewer->zoomPercentage();

    viewer->setZoomPercentage(150);
    // Setting a percentage also leaves the whole-page mode; otherwise the window size would go on
    // deciding the zoom.
    EXPECT_EQ(viewer->zoomSetting(), PageViewer::zsPercentage);
    EXPECT_EQ(viewer->zoomPercentage(), 150);
    EXPECT_GT(h->maximum(), 0);
    EXPECT_GT(150, whole);
    // Range less the visible height is the scroll maximum; the page and its spacing make the range.
    const int range = v->maximum() + viewer->viewport()->height();
    // The page is 297 mm high and 25.4 mm make an inch. At 96 dpi that is about 1123 pixels, or
    // 1684 at 150 percent.
    const double pageHeight = 297 * viewer->logicalDpiY() / 25.4 * 1.5;
    // The spacing counts twice, above and below the page. The tolerance of 2 pixels takes up
    // rounding.
    EXPECT_NEAR(range, pageHeight + 2 * viewer->pageSpacing(), 2);

    viewer->setZoomPercentage(1000);
    EXPECT_EQ(viewer->zoomPercentage(), 400);
}

TEST_F(PageViewerTest, PageDownAtTheFootGoesToTheTopOfTheNextPage)
{
    viewer->generate();
    viewer->setZoomPercentage(100);
    QScrollBar* v = viewer->verticalScrollBar();
    ASSERT_GT(v->maximum(), 0);
    // At the foot nothing is left to scroll, so the next key press has to turn the page.
    v->setValue(v->maximum());
    QTest::keyClick(viewer.get(), Qt::Key_PageDown);
    EXPECT_EQ(viewer->absolutePageNo(), 2);
    EXPECT_EQ(v->value(), 0);
    QTest::keyClick(viewer.get(), Qt::Key_PageUp);
    EXPECT_EQ(viewer->absolutePageNo(), 1);
    // Going back lands at the foot of page 1, so reading upwards continues where it left off.
    EXPECT_EQ(v->value(), v->maximum());
    QTest::keyClick(viewer.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(viewer->absolutePageNo(), 3);
    QTest::keyClick(viewer.get(), Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(viewer->absolutePageNo(), 3) << "Ctrl+Shift+Home is not Ctrl alone";
    EXPECT_EQ(v->value(), 0);
}

TEST_F(PageViewerTest, PrintingFromTheViewerAsksThenRegenerates)
{
    viewer->generate();
    viewer->gotoPage(2);
    {
        // The driver closes the dialog while print is still waiting in it. Its block ends before
        // the second driver is made, so the two never compete for one dialog.
        test::ModalDriver cancel([](QWidget* shown) { shown->close(); });
        EXPECT_FALSE(viewer->print());
        EXPECT_TRUE(cancel.appeared());
    }
    EXPECT_EQ(runs, 1);
    QTemporaryDir dir;
    test::ModalDriver confirm([&](QWidget* shown) {
        auto* dialog = qobject_cast<QPrintDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        // The overload with a printer must be named, since QDialog has an accepted signal without
        // arguments. The file name sends the output to a PDF instead of a real printer.
        QObject::connect(dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), dialog,
                         [&](QPrinter* printer) { printer->setOutputFileName(dir.filePath("viewer.pdf")); });
        dialog->accept();
    });
    EXPECT_TRUE(viewer->print());
    EXPECT_EQ(runs, 2) << "printing from the preview must run the report again";
    EXPECT_TRUE(QFileInfo(dir.filePath("viewer.pdf")).size() > 0);
    // The second run leaves the reader on page 2, not back on the first page.
    EXPECT_EQ(viewer->absolutePageNo(), 2);
    EXPECT_EQ(viewer->statusText(), "Página 2 de 3");
}

TEST_F(PageViewerTest, LooksAndOwnership)
{
    viewer->setBackgroundColor(Qt::darkGray);
    viewer->setPageSpacing(30);
    EXPECT_EQ(viewer->backgroundColor(), QColor(Qt::darkGray));
    EXPECT_EQ(viewer->pageSpacing(), 30);
    viewer->generate();
    const QImage shot = viewer->viewport()->grab().toImage();
    // Pixel 5 lies within the 30 pixel border, while pixel 40 is 10 pixels into the page.
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::darkGray));
    EXPECT_EQ(shot.pixelColor(40, 40), QColor(Qt::white)) << "no page inside the 30 pixel spacing";

    EXPECT_EQ(r->viewer(), viewer.get());
    // The viewer goes first here, so the report must forget it or keep a pointer to a destroyed
    // object.
    viewer.reset();
    EXPECT_EQ(r->viewer(), nullptr);
    r->setDeviceType(dtPDF);
    r->setOutputFileName(QString());
    EXPECT_THROW(r->Print(), ReportError);
}

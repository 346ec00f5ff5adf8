// The report preview window: generation once shown, paging, the page box's
// keys, the zoom list, the pop-up menu's shortcuts, and the report windows'
// Preview that creates and releases it.
#include "report_fixture.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "support/print_dialog.h"
#include "support/xlsx_reader.h"

#include "forms/create_form.h"
#include "forms/num_edit.h"
#include "forms/preview.h"
#include "forms/preview_keys.h"
#include "forms/print_form5.h"
#include "platform/app/application.h"
#include "platform/report/page_search.h"
#include "platform/report/page_viewer.h"
#include "platform/widgets/speed_button.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace talmo;
using talmo::forms::pageBoxKey;
using talmo::forms::ViewerPosition;
using talmo::report::BandKind;
using talmo::report::PageViewer;

namespace {

// Page 2 of 3, 20 pixels a step, 1000 to scroll down and 100 sideways.
constexpr ViewerPosition kMidPage{2, 3, 500, 1000, 20, 40, 100, 20};

// A position that differs from kMidPage in page and scrolling alone; the page count, limits and
// step sizes stay the same, so a case spells out just what a key may change.
ViewerPosition at(int page, int vertical, int horizontal = 40)
{
    ViewerPosition p = kMidPage;
    p.page = page;
    p.vertical = vertical;
    p.horizontal = horizontal;
    return p;
}

} // namespace

TEST(PreviewKeys, PagingKeysOfThePageBox)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        ViewerPosition from;
        ViewerPosition to;
    };
    // Ten steps of 20 make a jump of 200: from 500 Page Down reaches 700, from 950 it is cut to
    // 1000, and a page is turned when the scroll already stood at 1000. On the last page the same
    // key returns to that page's top, and Page Up mirrors this on the first page. Ctrl+Home and
    // Ctrl+End change the page and leave the scroll at 500, while adding Shift makes them act as
    // the plain keys.
    const Case cases[] = {
        {"page down scrolls ten steps", Qt::Key_PageDown, none, at(2, 500), at(2, 700)},
        {"page down stops at the foot", Qt::Key_PageDown, none, at(2, 950), at(2, 1000)},
        {"page down at the foot: top of the next page", Qt::Key_PageDown, none, at(2, 1000), at(3, 0)},
        {"page down at the foot of the last page: its top", Qt::Key_PageDown, none, at(3, 1000), at(3, 0)},
        {"page up scrolls ten steps", Qt::Key_PageUp, none, at(2, 500), at(2, 300)},
        {"page up stops at the top", Qt::Key_PageUp, none, at(2, 50), at(2, 0)},
        {"page up at the top: foot of the previous page", Qt::Key_PageUp, none, at(2, 0), at(1, 1000)},
        {"page up at the top of the first page: its foot", Qt::Key_PageUp, none, at(1, 0), at(1, 1000)},
        {"home: top of the page", Qt::Key_Home, none, at(2, 500), at(2, 0)},
        {"ctrl+home: first page", Qt::Key_Home, ctrl, at(3, 500), at(1, 500)},
        {"ctrl+home on the keypad", Qt::Key_Home, ctrl | Qt::KeypadModifier, at(3, 500), at(1, 500)},
        {"ctrl+shift+home is not ctrl alone", Qt::Key_Home, ctrlShift, at(3, 500), at(3, 0)},
        {"shift+home", Qt::Key_Home, Qt::ShiftModifier, at(3, 500), at(3, 0)},
        {"end: foot of the page", Qt::Key_End, none, at(2, 500), at(2, 1000)},
        {"ctrl+end: last page", Qt::Key_End, ctrl, at(1, 500), at(3, 500)},
        {"ctrl+shift+end is not ctrl alone", Qt::Key_End, ctrlShift, at(1, 500), at(1, 1000)},
        {"down one step", Qt::Key_Down, none, at(2, 500), at(2, 520)},
        {"up one step", Qt::Key_Up, none, at(2, 500), at(2, 480)},
        {"up at the top stays on the page", Qt::Key_Up, none, at(2, 0), at(2, 0)},
        {"down at the foot stays on the page", Qt::Key_Down, none, at(2, 1000), at(2, 1000)},
        {"right one step", Qt::Key_Right, none, at(2, 500, 40), at(2, 500, 60)},
        {"left one step", Qt::Key_Left, none, at(2, 500, 40), at(2, 500, 20)},
        {"left stops at the edge", Qt::Key_Left, none, at(2, 500, 10), at(2, 500, 0)},
        {"right stops at the edge", Qt::Key_Right, none, at(2, 500, 90), at(2, 500, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ViewerPosition> to = pageBoxKey(c.key, c.modifiers, c.from);
        // An empty answer means that the key is no paging key; without this stop the comparisons
        // below would read a position that does not exist.
        ASSERT_TRUE(to.has_value());
        EXPECT_EQ(to->page, c.to.page);
        EXPECT_EQ(to->vertical, c.to.vertical);
        EXPECT_EQ(to->horizontal, c.to.horizontal);
    }

    // Enter, digits, Esc and Tab must yield no position, or typing a page number would move the
    // viewer.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_5), int(Qt::Key_Escape), int(Qt::Key_Tab)})
        EXPECT_FALSE(pageBoxKey(key, Qt::NoModifier, kMidPage).has_value()) << "key " << key;

    // Before a report is generated there are no pages, so page 0 has to stay 0 both when turning
    // forward and when jumping to the end.
    ViewerPosition empty;
    EXPECT_EQ(pageBoxKey(Qt::Key_PageDown, Qt::NoModifier, empty)->page, 0) << "no page to go to before generation";
    EXPECT_EQ(pageBoxKey(Qt::Key_End, Qt::ControlModifier, empty)->page, 0);
}

namespace {

// Each test gets a fresh report of 60 rows over three pages. Its before-print hook counts the runs
// and can make one fail, and exceptions that reach the application's handler are collected as
// texts in errors. The preview methods show the modal window, wait for its pages and hand it to
// the test's function, so most checks run inside the window's own event loop.
class PreviewWindow : public test::ReportFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first: exec, query and pagedReport used below are its own.
        ReportFixture::SetUp();
        app.setOnException(&app, [this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        exec("create table linha (n integer)");
        // Twenty rows fit on a page, so 60 rows give the three pages that the page numbers in
        // these tests rest on.
        for (int n = 1; n <= 60; ++n)
            exec("insert into linha values (?)", {n});
        r = pagedReport(query("select n from linha order by n"));
        // Runs at the start of each generation. It counts before it throws, so a failed run is
        // counted too, and it reads failWith at that moment, so a test may set or clear the
        // message between runs.
        r->setBeforePrint([this] {
            ++runs;
            if (failWith)
                throw std::runtime_error(failWith);
        });
        r->addBand(BandKind::Detail, "ppDetailBand1", 10)->addDBText("dbN", {0, 0, 20, 5}, "N");
    }
    void TearDown() override
    {
        // The report goes before the base fixture takes down what its query was built on.
        r.reset();
        ReportFixture::TearDown();
    }

    // Shows the preview as a report window does and lets `look` act on it
    // once its pages are there; the window is closed afterwards if still open.
    void preview(TF_Preview& w, const std::function<void(TF_Preview&)>& look)
    {
        // Must exist before Execute, which blocks until the window is closed; the function given
        // here is called from within that wait.
        test::ModalDriver driver([&](QWidget* shown) {
            if (shown != &w)
                return; // a dialog of the preview's own, for a driver of the test's
            // An ASSERT leaves just this function when it fails. The guard still closes the
            // window, without which Execute would not return and the test would hang.
            const auto closeAfter = qScopeGuard([&w] { w.close(); });
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            // Generation begins after the window is shown, so the pages are not there yet at this
            // point.
            ASSERT_TRUE(QTest::qWaitFor([&w] { return w.ppViewer1->pageCount() > 0; })) << "never generated";
            look(w);
        });
        w.Execute(r.get());
        // If the window did not appear, the checks in look did not run either, and the test would
        // otherwise pass empty.
        EXPECT_TRUE(driver.appeared());
    }
    // The window is gone when this returns; a test that looks at it afterwards, or shows it twice,
    // passes its own to the other form.
    void preview(const std::function<void(TF_Preview&)>& look)
    {
        TF_Preview w;
        preview(w, look);
    }

    app::Application app;
    // Tests that expect no trouble check that this is empty; the failing-report test compares it
    // with the exact texts.
    QStringList errors;
    std::unique_ptr<report::Report> r;
    // Tells a mere repaint, zoom or focus change from a new generation, which would raise it.
    int runs = 0;
    // Null lets the report run; any other text is thrown from the before-print hook.
    const char* failWith = nullptr;
};

QKeySequence shortcutOf(const QAction* action)
{
    return action->shortcut();
}

} // namespace

TEST_F(PreviewWindow, DefinitionOfTheWindow)
{
    // Examined first without being shown, then shown through preview further down, so the same
    // object serves for both the definition and the opening state.
    TF_Preview w;
    EXPECT_EQ(w.windowTitle(), "Visualização");
    EXPECT_EQ(w.L_Status->text(), "...");
    EXPECT_EQ(w.Panel1->maximumHeight(), 15);
    EXPECT_TRUE(w.L_Status->font().bold());

    struct Button {
        talmo::widgets::SpeedButton* button;
        const char* name;
        const char* caption;
        const char* hint;
    };
    const Button buttons[] = {
        {w.B_Sair, "B_Sair", "&Sair", "Fechar a janela"},
        {w.B_Imprime, "B_Imprime", "&Imprime", "Imprimir o relatório"},
        {w.B_Salvar, "B_Salvar", "&Salvar", "Salvar o relatório em PDF ou planilha"},
        {w.B_Cancelar, "B_Cancelar", "&Cancelar", "Interromper a geração do relatório"},
        {w.SpeedButton3, "SpeedButton3", "", "Primeira página"},
        {w.SpeedButton4, "SpeedButton4", "", "Página anterior"},
        {w.SpeedButton5, "SpeedButton5", "", "Próxima página"},
        {w.SpeedButton6, "SpeedButton6", "", "Última página"},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        // The object name must lead to the very widget that the member points to, since other code
        // may reach it either way.
        EXPECT_EQ(w.findChild<talmo::widgets::SpeedButton*>(b.name), b.button);
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.button->toolTip(), QString::fromUtf8(b.hint));
        EXPECT_FALSE(b.button->icon().isNull());
    }
    EXPECT_EQ(w.findChild<QFrame*>("ToolBar1")->maximumHeight(), 55);
    EXPECT_EQ(w.B_Sair->maximumHeight(), 50);
    EXPECT_EQ(w.findChild<QLabel*>("L_Paginacao")->text(), "Paginação");
    EXPECT_EQ(w.findChild<QLabel*>("L_Zoom")->text(), "Zoom");
    // Checks on which panel a control sits, however many layouts or widgets lie between them.
    EXPECT_TRUE(w.Panel2->isAncestorOf(w.NumEdit1));
    EXPECT_TRUE(w.Panel3->isAncestorOf(w.AdrockComboBox1));

    EXPECT_EQ(w.findChild<TNumEdit*>("NumEdit1"), w.NumEdit1);
    // The alignment also carries vertical flags; the mask leaves the horizontal part for the
    // comparison.
    EXPECT_EQ(w.NumEdit1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(w.NumEdit1->decimals(), 0);
    EXPECT_TRUE(w.NumEdit1->showSeparator());
    EXPECT_EQ(w.NumEdit1->value(), 1);
    EXPECT_TRUE(w.NumEdit1->font().bold());
    EXPECT_EQ(w.NumEdit1->font().pointSize(), 10);
    EXPECT_EQ(w.NumEdit1->toolTip(), "Ir para a página ...");

    QStringList items;
    // The order matters as well as the texts: the zoom and key tests reach their entries by moving
    // through this list with Down, Home and End.
    for (int i = 0; i < w.AdrockComboBox1->count(); ++i)
        items << w.AdrockComboBox1->itemText(i);
    EXPECT_EQ(items, QStringList({"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%",
                                  "100%", "150%"}));
    EXPECT_FALSE(w.AdrockComboBox1->isEditable());
    EXPECT_EQ(w.AdrockComboBox1->toolTip(), "Zoom");

    // Each entry becomes one line of object name, text and shortcut, with a dash for a separator,
    // so a single comparison covers order, wording and keys.
    QStringList menu;
    for (const QAction* a : w.PopupMenu1->actions())
        menu << (a->isSeparator() ? a->objectName() + " -" : a->objectName() + " " + a->text() + " " +
                                                                  shortcutOf(a).toString());
    EXPECT_EQ(menu, QStringList({"Imprime1 Imprime Ctrl+P", "Salvar1 Salvar ... Ctrl+S", "N1 -",
                                 "Irparapgina1 Ir para página ... Ctrl+G", "Zoom1 Zoom Ctrl+Z",
                                 "Localizar1 Localizar ... Ctrl+F", "LocalizarProxima1 Localizar próxima F3",
                                 "LocalizarAnterior1 Localizar anterior Shift+F3", "N3 -", "Sair1 Sair Esc"}));
    // The window is not shown yet, so isVisible would be false for every button. This asks instead
    // whether the button would appear if the window did.
    EXPECT_FALSE(w.B_Salvar->isVisibleTo(&w)) << "saving needs a report window's export operations";
    EXPECT_FALSE(w.B_Cancelar->isVisibleTo(&w)) << "only while a report is generated";

    EXPECT_EQ(w.ppViewer1->objectName(), "ppViewer1");
    EXPECT_EQ(w.ppViewer1->backgroundColor(), w.palette().color(QPalette::Dark));
    EXPECT_EQ(w.ppViewer1->pageSpacing(), 30);
    EXPECT_EQ(w.ppViewer1->zoomSetting(), PageViewer::zsPageWidth);

    preview(w, [](TF_Preview& shown) {
        EXPECT_TRUE(shown.isMaximized());
        EXPECT_TRUE(shown.isModal());
        EXPECT_EQ(shown.AdrockComboBox1->currentIndex(), 0);
        EXPECT_TRUE(shown.NumEdit1->hasFocus()) << "the page box is the first control with the focus";
        // The number is selected on opening, so that typing replaces it at once.
        EXPECT_EQ(shown.NumEdit1->selectedText(), "1");
    });
    // The window w still exists here, so the report must have been unbound by the closing itself
    // and not by the window's destruction.
    EXPECT_EQ(r->viewer(), nullptr) << "the report stays bound to the closed window's viewer";
}

TEST_F(PreviewWindow, MultiPageReportWithTheStatusOfEachPage)
{
    preview([this](TF_Preview& w) {
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(w.executed());
        ASSERT_EQ(w.ppViewer1->pageCount(), 3);
        struct Step {
            const char* name;
            std::function<void()> act;
            int page;
        };
        // Each step starts from the page the one before it left: forward to 3, once more without
        // effect, back to 2, to the first, once more without effect, and to the last.
        const Step steps[] = {
            {"shown", [] {}, 1},
            {"next page", [&w] { w.SpeedButton5->click(); }, 2},
            {"next page", [&w] { w.SpeedButton5->click(); }, 3},
            {"next page on the last", [&w] { w.SpeedButton5->click(); }, 3},
            {"previous page", [&w] { w.SpeedButton4->click(); }, 2},
            {"first page", [&w] { w.SpeedButton3->click(); }, 1},
            {"previous page on the first", [&w] { w.SpeedButton4->click(); }, 1},
            {"last page", [&w] { w.SpeedButton6->click(); }, 3},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            s.act();
            EXPECT_EQ(w.ppViewer1->absolutePageNo(), s.page);
            EXPECT_EQ(w.L_Status->text(), QString("Página %1 de 3").arg(s.page));
            EXPECT_EQ(w.NumEdit1->value(), s.page);
            EXPECT_TRUE(w.NumEdit1->hasFocus()) << "the paging buttons leave the focus in the box";
        }
        // Focus coming and going does not run the report again.
        QTest::keyClick(w.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        // The shortcut leads from the zoom list back to the page box, completing the round trip of
        // the focus.
        QTest::keyClick(w.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
        // Lets anything queued by the focus changes run now; a second generation would otherwise
        // come too late to be counted.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.NumEdit1->hasFocus());
        EXPECT_EQ(runs, 1);
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(PreviewWindow, EachShowingGeneratesAgain)
{
    TF_Preview w;
    // Left on the last page on purpose: the second showing must start at page 1 again and not
    // where the first one ended.
    preview(w, [](TF_Preview& shown) { shown.SpeedButton6->click(); });
    EXPECT_EQ(runs, 1);
    preview(w, [this](TF_Preview& shown) {
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(shown.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(shown.L_Status->text(), "Página 1 de 3");
    });
}

TEST_F(PreviewWindow, AReportLastSentToThePrinterIsOnlyShown)
{
    // With this device a report run would normally go to the printer. The preview has to show it
    // on screen all the same and hand the setting back unchanged.
    r->setDeviceType(report::dtPrinter);
    int dialogs = 0;
    // Passes over the preview itself, counts any other modal window and closes it, so that an
    // unwanted print dialog shows up as a count and not as a hanging test.
    test::ModalDriver printDialog([&dialogs](QWidget* shown) {
        if (qobject_cast<TF_Preview*>(shown))
            return;
        ++dialogs;
        shown->close();
    });
    preview([](TF_Preview& w) { EXPECT_EQ(w.L_Status->text(), "Página 1 de 3"); });
    EXPECT_EQ(dialogs, 0) << "no print dialog from a preview";
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(r->deviceType(), report::dtPrinter) << "the caller's device is left as it was";
}

TEST_F(PreviewWindow, AWindowThatNeverGetsTheFocusStillShowsItsPages)
{
    // The offscreen platform activates every window: a disabled box never gets the focus either.
    TF_Preview w;
    // Generation must follow from the showing of the window and not from the page box receiving
    // the focus.
    w.NumEdit1->setEnabled(false);
    preview(w, [this](TF_Preview& shown) {
        EXPECT_FALSE(shown.NumEdit1->hasFocus());
        EXPECT_EQ(shown.L_Status->text(), "Página 1 de 3");
        EXPECT_EQ(runs, 1);
    });
}

TEST_F(PreviewWindow, KeysOfThePageBoxDriveTheViewer)
{
    preview([](TF_Preview& w) {
        // Ctrl+Z moves to the zoom list, and End picks its last entry.
        QTest::keyClick(w.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(w.AdrockComboBox1, Qt::Key_End); // 150%: room to scroll both ways
        ASSERT_EQ(w.ppViewer1->zoomPercentage(), 150);
        ASSERT_TRUE(w.NumEdit1->hasFocus());
        QScrollBar* v = w.ppViewer1->verticalScrollBar();
        QScrollBar* h = w.ppViewer1->horizontalScrollBar();
        // A Page Down is ten steps, so the page must be taller than the view by more than that for
        // the jumps below to have room.
        ASSERT_GT(v->maximum(), 10 * v->singleStep());
        ASSERT_GT(h->maximum(), 0);
        // Step and foot come from the live scroll bar, because they depend on the screen and
        // fonts; the table is written in terms of them.
        const int step = v->singleStep();
        const int foot = v->maximum();
        struct Step {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int page;
            int vertical;
            int horizontal;
        };
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        // One walk through the pages, each line starting where the last ended. Down and Page Down
        // add up to 11 steps, Up leaves 10 and Page Up 0; the next Page Up goes to the foot of the
        // same first page, from where Page Down turns to page 2. Ctrl+End arrives on page 3 with
        // the scroll still at 0, since it changes the page alone.
        const Step steps[] = {
            {"down", Qt::Key_Down, none, 1, step, 0},
            {"page down", Qt::Key_PageDown, none, 1, 11 * step, 0},
            {"up", Qt::Key_Up, none, 1, 10 * step, 0},
            {"page up", Qt::Key_PageUp, none, 1, 0, 0},
            {"page up at the top of the first page", Qt::Key_PageUp, none, 1, foot, 0},
            {"page down at the foot", Qt::Key_PageDown, none, 2, 0, 0},
            {"end", Qt::Key_End, none, 2, foot, 0},
            {"page up below the top", Qt::Key_PageUp, none, 2, foot - 10 * step, 0},
            {"home", Qt::Key_Home, none, 2, 0, 0},
            {"ctrl+end", Qt::Key_End, Qt::ControlModifier, 3, 0, 0},
            {"end of the last page", Qt::Key_End, none, 3, foot, 0},
            {"page down at the foot of the last page", Qt::Key_PageDown, none, 3, 0, 0},
            {"end again", Qt::Key_End, none, 3, foot, 0},
            {"ctrl+shift+home", Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, 3, 0, 0},
            {"ctrl+home", Qt::Key_Home, Qt::ControlModifier, 1, 0, 0},
            {"right", Qt::Key_Right, none, 1, 0, h->singleStep()},
            {"left", Qt::Key_Left, none, 1, 0, 0},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            // The keys go to the page box, which has the focus, and must move the viewer from
            // there.
            QTest::keyClick(w.NumEdit1, s.key, s.modifiers);
            EXPECT_EQ(w.ppViewer1->absolutePageNo(), s.page);
            EXPECT_EQ(v->value(), s.vertical);
            EXPECT_EQ(h->value(), s.horizontal);
            EXPECT_EQ(w.NumEdit1->value(), s.page);
            EXPECT_EQ(w.L_Status->text(), QString("Página %1 de 3").arg(s.page));
        }
        EXPECT_TRUE(w.NumEdit1->hasFocus());
    });
    EXPECT_EQ(runs, 1);
}

TEST_F(PreviewWindow, PageNumberTypedInTheBox)
{
    preview([](TF_Preview& w) {
        struct Case {
            const char* typed;
            bool leave; // leaves the box (to the zoom list) instead of pressing Enter
            int page;
        };
        // Numbers outside the report are brought to its nearest page: 0 and -2 give page 1, 99
        // gives page 3. Leaving the box applies the number just as Enter does.
        const Case cases[] = {
            {"3", false, 3}, {"2", true, 2}, {"0", false, 1}, {"99", false, 3}, {"-2", false, 1},
            {"1", true, 1},  {"2", false, 2},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (c.leave ? " and leaving" : " and Enter"));
            // Sent to whichever control has the focus: after a case that left the box this is the
            // zoom list, and the shortcut must work from there too.
            QTest::keyClick(w.focusWidget(), Qt::Key_G, Qt::ControlModifier);
            ASSERT_TRUE(w.NumEdit1->hasFocus());
            ASSERT_EQ(w.NumEdit1->selectedText(), w.NumEdit1->text()) << "Ctrl+G selects the number to type over";
            // Replaces the selected number; without the selection a typed 2 would be added to the
            // digits already there.
            QTest::keyClicks(w.NumEdit1, c.typed);
            if (c.leave) {
                QTest::keyClick(w.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
                EXPECT_TRUE(w.AdrockComboBox1->hasFocus());
            } else {
                QTest::keyClick(w.NumEdit1, Qt::Key_Return);
                EXPECT_TRUE(w.NumEdit1->hasFocus()) << "Enter stays in the box";
            }
            EXPECT_EQ(w.ppViewer1->absolutePageNo(), c.page);
            // The typed text gives way to the page reached, so the box reads 3 after 99.
            EXPECT_EQ(w.NumEdit1->value(), c.page) << "the box shows the page the viewer went to";
        }
    });
}

TEST_F(PreviewWindow, ZoomListSetsTheZoomWithoutRunningTheReportAgain)
{
    preview([this](TF_Preview& w) {
        struct Case {
            const char* item;
            PageViewer::ZoomSetting setting;
            int percent; // 0: whatever the window makes of it
        };
        // In the list's order, chosen with the keyboard one after the other.
        const Case cases[] = {
            {"Página Inteira", PageViewer::zsWholePage, 0}, {"Tamanho Normal", PageViewer::zsPercentage, 100},
            {"10%", PageViewer::zsPercentage, 10},          {"25%", PageViewer::zsPercentage, 25},
            {"50%", PageViewer::zsPercentage, 50},          {"75%", PageViewer::zsPercentage, 75},
            {"100%", PageViewer::zsPercentage, 100},        {"150%", PageViewer::zsPercentage, 150},
        };
        QScrollBar* h = w.ppViewer1->horizontalScrollBar();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.item);
            // Needed in every round, because choosing a zoom sends the focus back to the page box.
            QTest::keyClick(w.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
            ASSERT_TRUE(w.AdrockComboBox1->hasFocus());
            // Moves one entry on from the current one. The window opens on "Largura da Página", so
            // the first press lands on "Página Inteira", the first case of the table.
            QTest::keyClick(w.AdrockComboBox1, Qt::Key_Down);
            QCoreApplication::processEvents(); // a generation would be queued
            EXPECT_EQ(w.AdrockComboBox1->currentText(), QString::fromUtf8(c.item));
            EXPECT_EQ(w.ppViewer1->zoomSetting(), c.setting);
            // The whole-page zoom depends on the size of the window, so it has no fixed percentage
            // to compare.
            if (c.percent) {
                EXPECT_EQ(w.ppViewer1->zoomPercentage(), c.percent);
            }
            EXPECT_TRUE(w.NumEdit1->hasFocus()) << "the focus goes back to the page box";
        }
        // At 150% the page is wider than the view. This shows that the 0 expected after going back
        // to page width is a real change.
        EXPECT_GT(h->maximum(), 0);
        QTest::keyClick(w.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(w.AdrockComboBox1, Qt::Key_Home);
        EXPECT_EQ(w.ppViewer1->zoomSetting(), PageViewer::zsPageWidth);
        EXPECT_EQ(h->maximum(), 0) << "page width: nothing to scroll sideways";
        EXPECT_EQ(runs, 1) << "a zoom change ran the report again";
        EXPECT_EQ(w.ppViewer1->pageCount(), 3);
    });
}

TEST_F(PreviewWindow, EscClosesThroughThePopupMenu)
{
    struct Case {
        const char* focus;
        std::function<QWidget*(TF_Preview&)> widget;
    };
    // An edit box and a combo box each handle keys of their own, so Esc is tried from both to show
    // that neither keeps it.
    const Case cases[] = {
        {"page box", [](TF_Preview& w) -> QWidget* { return w.NumEdit1; }},
        {"zoom list", [](TF_Preview& w) -> QWidget* { return w.AdrockComboBox1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        TF_Preview w;
        int exits = 0;
        // A dialog can also close on Esc by itself. Counting the menu action shows that the key
        // went through it, and exactly once.
        QObject::connect(w.Sair1, &QAction::triggered, &w, [&exits] { ++exits; });
        bool closedByEsc = false;
        preview(w, [&](TF_Preview& shown) {
            QWidget* target = c.widget(shown);
            target->setFocus();
            ASSERT_TRUE(target->hasFocus());
            QTest::keyClick(target, Qt::Key_Escape);
            // Noted here because preview closes a window that is still open, after which its being
            // closed would prove nothing.
            closedByEsc = !shown.isVisible();
        });
        EXPECT_TRUE(closedByEsc);
        EXPECT_EQ(exits, 1);
    }
}

TEST_F(PreviewWindow, PopupMenuIsTheWindowsContextMenu)
{
    preview([](TF_Preview& w) {
        QWidget* page = w.ppViewer1->viewport();
        // A right click on the page arrives at the viewport and not at the window, so the event
        // has to find its way up to the window's menu from there.
        QContextMenuEvent click(QContextMenuEvent::Mouse, page->rect().center(), page->mapToGlobal(page->rect().center()));
        QApplication::sendEvent(page, &click);
        ASSERT_TRUE(QTest::qWaitFor([&w] { return w.PopupMenu1->isVisible(); }));
        // Closing the menu must not take the preview with it.
        w.PopupMenu1->close();
        EXPECT_TRUE(w.isVisible());
    });
}

TEST_F(PreviewWindow, CtrlPPrintsFromTheViewer)
{
    preview([this](TF_Preview& w) {
        // Goes to page 2 first, so that a cancelled print that returned to page 1 would be
        // noticed.
        w.SpeedButton5->click();
        int dialogs = 0;
        // Answers the print dialog, which opens on top of the preview while the key press below is
        // still being handled.
        test::ModalDriver cancel([&](QWidget* shown) {
            if (shown == &w)
                return;
            ++dialogs;
            shown->close();
        });
        QTest::keyClick(w.NumEdit1, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(dialogs, 1) << "the print dialog comes first";
        EXPECT_EQ(runs, 1) << "cancelled: nothing printed, nothing run";
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 2);
        EXPECT_EQ(w.L_Status->text(), "Página 2 de 3");
    });
    EXPECT_TRUE(errors.isEmpty());
}

namespace {

// A report window whose preview button previews the fixture's report.
class RelatorioTeste : public TF_Print_Form5 {
public:
    RelatorioTeste(report::Report* report, QWidget* parent = nullptr) : TF_Print_Form5(parent), m_report(report)
    {
        // Routed through the virtual method, so a click runs the override below.
        B_Visualiza->OnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
    }
    void B_VisualizaClick(QObject* Sender) override
    {
        TF_Print_Form5::B_VisualizaClick(Sender);
        // Passes the report as it is now, which may be null; the window then has to say that there
        // is nothing to preview.
        Preview(Sender, m_report);
    }
    // Not owned. It is public so that a test can give the window another report between two
    // clicks.
    report::Report* m_report;
};

} // namespace

TEST_F(PreviewWindow, PreviewReleasesTheWindowHoweverTheReportEnds)
{
    struct Case {
        const char* name;
        const char* failWith;
        bool withReport;
        QStringList shown;
        bool closedByItself;
    };
    // The three ways a preview can end: closed by the clerk, failed in the report, or opened with
    // no report at all. In the last two the window has to close by itself, and the message arrives
    // through the application's exception handler.
    const Case cases[] = {
        {"report shown and closed", nullptr, true, {}, false},
        {"report failing", "ORA-00942: table or view does not exist", true,
         {"ORA-00942: table or view does not exist"}, true},
        {"no report", nullptr, false, {"Nenhum relatório para visualizar."}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        // Takes effect at the next run, since the before-print hook reads it then.
        failWith = c.failWith;
        auto w = forms::createForm<RelatorioTeste>(c.withReport ? r.get() : nullptr);
        w->show();
        // Becomes null when the window is deleted, which lets the test see the release after the
        // click without touching freed memory.
        QPointer<TF_Preview> seen;
        test::ModalDriver driver([&](QWidget* shown) {
            seen = qobject_cast<TF_Preview*>(shown);
            ASSERT_TRUE(seen);
            // While the preview is open the global pointer names it; after the click it must be
            // null again.
            EXPECT_EQ(F_Preview, seen);
            EXPECT_EQ(seen->parent(), w.get()) << "owned by the report window";
            if (c.closedByItself) {
                // Left open, the test closes it and says so.
                if (!QTest::qWaitFor([&] { return !seen->isVisible(); })) {
                    ADD_FAILURE() << "the failed preview stayed open";
                    // Closed all the same after the failure is noted, because the click that
                    // opened the preview does not return while it stays open.
                    seen->close();
                }
                return;
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return seen->ppViewer1->pageCount() == 3; }));
            // Ends the good case as a clerk would, by the exit button, so the release is tested
            // along that path too.
            seen->B_Sair->click();
        });
        w->B_Visualiza->click();
        EXPECT_EQ(errors, c.shown);
        EXPECT_EQ(F_Preview, nullptr);
        EXPECT_EQ(seen, nullptr) << "the preview window was not released";
        // Had the preview merely been hidden, it would still be found here among the report
        // window's children, and one more would gather with each click.
        EXPECT_TRUE(w->findChildren<TF_Preview*>().isEmpty());
        if (c.withReport) {
            // A viewer left bound would point into the window that was just deleted.
            EXPECT_EQ(r->viewer(), nullptr);
        }

        // The report button works again afterwards.
        failWith = nullptr;
        errors.clear();
        const int before = runs;
        // In the case without a report the window gets one now, so the second click can succeed in
        // all three cases.
        w->m_report = r.get();
        test::ModalDriver again([](QWidget* shown) {
            auto* p = qobject_cast<TF_Preview*>(shown);
            if (p && QTest::qWaitFor([p] { return p->ppViewer1->pageCount() > 0; }))
                p->close();
        });
        w->B_Visualiza->click();
        // One run more and no error: nothing of the failure before it was carried over.
        EXPECT_EQ(runs, before + 1);
        EXPECT_TRUE(errors.isEmpty());
    }
}

// While the report is generated the first pages are there to read, page
// through and search; a page not laid out yet is shown once it is.
TEST_F(PreviewWindow, TheFirstPageShowsWhileTheRestIsGenerated)
{
    // This footer prints the page number with the total, which is unknown until the last page is
    // laid out; until then it reads "Página 1 de ...".
    r->addBand(BandKind::PageFooter, "ppFooterBand1", 10)
        ->addSystemVariable("svPagina", {0, 0, 80, 5}, report::SystemVariable::PageNoDesc);
    struct Case {
        const char* name;
        std::function<void(TF_Preview&)> atFirstPage; // what the clerk does as page 1 appears
        QList<int> pagesShown;                        // the page on screen as pages 1, 2, 3 are laid out
        // The page on screen once the run has ended and waiting requests are settled.
        int lastShown;
        QString waiting; // the status as page 2 is laid out
    };
    // A request for a page that is not ready waits. Page 3 typed at the start shows as soon as
    // page 3 is laid out, hence 1, 1, 3. The last page is not known before the run ends, so that
    // case reads 1, 1, 1 and then settles on 3. Page Down from the foot of page 1 waits just for
    // page 2, which explains 1, 2, 2 and a status with nothing left to wait for.
    const Case cases[] = {
        {"nothing", [](TF_Preview&) {}, {1, 1, 1}, 1, "Página 1 de 2... gerando"},
        {"the last page",
         [](TF_Preview& w) { w.SpeedButton6->click(); },
         {1, 1, 1},
         3,
         "Página 1 de 2... gerando, aguardando a última página"},
        {"page 3 typed in the box",
         [](TF_Preview& w) {
             // Without selecting first, the 3 would be added to the number in the box.
             w.NumEdit1->selectAll();
             QTest::keyClicks(w.NumEdit1, QStringLiteral("3"));
             QTest::keyClick(w.NumEdit1, Qt::Key_Return);
         },
         {1, 1, 3},
         3,
         "Página 1 de 2... gerando, aguardando a página 3"},
        {"page down at the foot of the last page laid out",
         [](TF_Preview& w) {
             QTest::keyClick(w.NumEdit1, Qt::Key_End);
             // End has brought the view to the foot of page 1, so this asks for page 2, which does
             // not exist yet.
             QTest::keyClick(w.NumEdit1, Qt::Key_PageDown);
         },
         {1, 2, 2},
         2,
         "Página 2 de 2... gerando"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter goes on from case to case, so each one is measured against its own start.
        const int runsBefore = runs;
        TF_Preview w;
        QList<int> shown;
        QStringList statuses;
        QStringList footers;
        bool busyButtons = true;
        // Fires during generation with the number of pages laid out so far. The clerk's action
        // runs inside it at page 1, and the page and status are noted afterwards, so they already
        // show what the action did.
        QObject::connect(w.ppViewer1, &PageViewer::pagesAdded, &w, [&](int count) {
            if (count == 1) {
                // The last text of page 1 is its footer. It is read here and again at the end, to
                // see the missing total filled in on a page already shown.
                footers << w.ppViewer1->document()->pageTexts(0).last();
                busyButtons = w.B_Cancelar->isVisible() && !w.B_Imprime->isEnabled() && r->isGenerating();
                c.atFirstPage(w);
            }
            shown << w.ppViewer1->absolutePageNo();
            statuses << w.L_Status->text();
        });
        preview(w, [&](TF_Preview& done) {
            EXPECT_EQ(done.ppViewer1->absolutePageNo(), c.lastShown);
            EXPECT_EQ(done.NumEdit1->value(), c.lastShown);
            EXPECT_EQ(done.L_Status->text(), QStringLiteral("Página %1 de 3").arg(c.lastShown));
            EXPECT_FALSE(done.B_Cancelar->isVisible());
            EXPECT_TRUE(done.B_Imprime->isEnabled());
            footers << done.ppViewer1->document()->pageTexts(0).last();
        });
        EXPECT_EQ(shown, c.pagesShown);
        // The entry noted as page 2 arrived. Using value gives an empty text if there was no
        // second signal, which fails the comparison and does not crash.
        EXPECT_EQ(statuses.value(1), c.waiting);
        EXPECT_EQ(footers, QStringList({"Página 1 de ...", "Página 1 de 3"})) << "the count is filled in at the end";
        EXPECT_TRUE(busyButtons) << "cancel shown, printing held back while generating";
        EXPECT_EQ(runs, runsBefore + 1);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PreviewWindow, CancellingTheRunKeepsNothingOfIt)
{
    int ended = 0;
    // Reached by runs that finish; the cancelled ones below must leave it at 0.
    r->setAfterPrint([&ended] { ++ended; });
    const struct {
        const char* name;
        std::function<void(TF_Preview&)> cancel;
    } cases[] = {
        {"Esc", [](TF_Preview& w) { QTest::keyClick(w.NumEdit1, Qt::Key_Escape); }},
        {"the cancel button", [](TF_Preview& w) { w.B_Cancelar->click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Preview w;
        int laidOut = 0;
        // Cancels in the middle, with two of three pages laid out. Had the run gone on, a further
        // signal would have raised laidOut to 3.
        QObject::connect(w.ppViewer1, &PageViewer::pagesAdded, &w, [&](int count) {
            laidOut = count;
            if (count == 2)
                c.cancel(w);
        });
        // No driver is needed here, because the cancel from within the signal ends the run and
        // closes the window.
        w.Execute(r.get()); // returns once the window closed itself
        EXPECT_EQ(laidOut, 2) << "the run went on after the cancel";
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.ppViewer1->document(), nullptr) << "no half report stays in the viewer";
        EXPECT_EQ(r->document(), nullptr) << "the report keeps no half run either";
        EXPECT_FALSE(r->isGenerating());
    }
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // The report runs whole afterwards.
    preview([](TF_Preview& w) { EXPECT_EQ(w.L_Status->text(), "Página 1 de 3"); });
    // The same report object, cancelled twice, still completes a run, and the hook fires for that
    // one alone.
    EXPECT_EQ(ended, 1);
}

TEST_F(PreviewWindow, FindMarksEachTextPageByPage)
{
    exec("create table cliente (n integer, nome text)");
    // The rows 20, 40 and 60 carry the name to search for. With 20 rows a page that places one hit
    // on each page.
    for (int n = 1; n <= 60; ++n)
        exec("insert into cliente values (?, ?)",
             {n, n % 20 == 0 ? QStringLiteral("FRIGORÍFICO BOA VISTA %1").arg(n) : QStringLiteral("Mercearia %1").arg(n)});
    // Takes the place of the fixture's report, whose hook goes with it, so runs does not count in
    // this test.
    r = pagedReport(query("select n, nome from cliente order by n"));
    r->addBand(BandKind::Detail, "ppDetailBand1", 10)->addDBText("dbNome", {0, 0, 90, 5}, "NOME");
    preview([](TF_Preview& w) {
        QTest::keyClick(w.NumEdit1, Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(w.E_Localizar->hasFocus());
        // Typed in small letters and without the accent, yet it must find "FRIGORÍFICO".
        QTest::keyClicks(w.E_Localizar, QStringLiteral("frigorifico"));
        QTest::keyClick(w.E_Localizar, Qt::Key_Return);
        QStringList found;
        // Records three things that must agree: the page on screen, the page carrying the mark,
        // and the text whose box is exactly the marked rectangle. It needs a current mark, since
        // page numbers count from 1 and are turned into an index by taking 1 away.
        const auto note = [&w, &found] {
            const report::DocumentPtr doc = w.ppViewer1->document();
            QString text;
            for (const report::DrawOp& op : doc->pages[std::size_t(w.ppViewer1->markedPage() - 1)].ops)
                if (QRectF(op.x, op.y, op.w, op.h) == w.ppViewer1->markRect())
                    text = op.text;
            found << QStringLiteral("%1 %2 %3").arg(w.ppViewer1->absolutePageNo()).arg(w.ppViewer1->markedPage()).arg(text);
        };
        note();
        // Enter found the hit on page 1. Three more searches reach pages 2 and 3 and then start
        // over on page 1, which the message below tells the clerk.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(w.E_Localizar, Qt::Key_F3);
            note();
        }
        EXPECT_EQ(found, QStringList({"1 1 FRIGORÍFICO BOA VISTA 20", "2 2 FRIGORÍFICO BOA VISTA 40",
                                      "3 3 FRIGORÍFICO BOA VISTA 60", "1 1 FRIGORÍFICO BOA VISTA 20"}));
        EXPECT_EQ(w.L_Localizado->text(), "\"frigorifico\": página 1 (a busca recomeçou do início)");
        // Pressed in the page box this time, so the shortcut works outside the search field. From
        // the hit on page 1 the search goes backwards past the start to page 3.
        QTest::keyClick(w.NumEdit1, Qt::Key_F3, Qt::ShiftModifier);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 3) << "Shift+F3 goes back";

        w.E_Localizar->clear();
        for (const QChar c : QStringLiteral("açougue"))
            QTest::sendKeyEvent(QTest::Click, w.E_Localizar, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(w.E_Localizar, Qt::Key_Return);
        EXPECT_EQ(w.L_Localizado->text(), "\"açougue\" não encontrado.");
        // Page 0 means that there is no mark: the one from the earlier search must not stay on a
        // text that does not match.
        EXPECT_EQ(w.ppViewer1->markedPage(), 0);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 3) << "nothing found: the page stays";
    });
}

TEST(PageSearchTexts, FoldsCaseAndAccentsAndKeepsReadingOrder)
{
    report::Document doc;
    const quint16 style = doc.addTextStyle({});
    auto text = [style](float x, float y, const char* t) {
        report::DrawOp op;
        op.x = x;
        op.y = y;
        op.w = 40;
        op.h = 5;
        op.style = style;
        op.text = QString::fromUtf8(t);
        return op;
    };
    doc.pages.resize(2);
    // The texts are stored out of reading order: "João da Silva" comes first but stands to the
    // right of "Açougue" on the same line, with "JOAO" 20 lower. The search must go by position,
    // from top to bottom.
    doc.pages[0].ops = {text(100, 20, "João da Silva"), text(10, 20, "Açougue"), text(10, 40, "JOAO")};
    doc.pages[1].ops = {text(10, 10, "Outro"), text(10, 30, "joão")};
    const report::PageSearch search(doc);
    QStringList order;
    // An empty match starts from the beginning, and each hit is the starting point for the next.
    // The loop ends because the search stops after the last hit; going round to the start is left
    // to the preview window.
    for (report::TextMatch m = search.next("joao", {}); m.found(); m = search.next("joao", m))
        order << QStringLiteral("%1:%2").arg(m.page).arg(m.text);
    EXPECT_EQ(order, QStringList({"1:João da Silva", "1:JOAO", "2:joão"}));
    // Backwards from an empty match means from the end of the document. The plain C also has to
    // match the ç.
    EXPECT_EQ(search.previous("ACOUGUE", {}).text, "Açougue");
    EXPECT_FALSE(search.next("   ", {}).found()) << "blanks find nothing";
}

namespace {

// A report window around the fixture's report, as the library's windows preview.
class JanelaComPreview : public TF_Print_Form5 {
public:
    explicit JanelaComPreview(report::Report* report) : m_report(report)
    {
        // Calls Preview directly, without the base class's click handling that the other test
        // window runs first.
        B_Visualiza->OnClick = [this](QObject* sender) { Preview(sender, m_report); };
    }
    report::Report* m_report;
};

} // namespace

TEST_F(PreviewWindow, SavesTheReportShownAsPdfOrSpreadsheetAndStaysOpen)
{
    // The folder and the files written to it are deleted when the test ends.
    const QTemporaryDir dir;
    struct Case {
        const char* name;
        QString filter;     // empty: the dialog's first
        const char* typed;  // the file name as typed, without a folder
        const char* written;
        QStringList messages;
    };
    // The name is typed without an ending in both cases, so the file type chosen in the dialog
    // decides between .pdf and .xlsx.
    const Case cases[] = {
        {"pdf", QString(), "linhas", "linhas.pdf", {"Relatório exportado com sucesso"}},
        {"spreadsheet", QStringLiteral("Planilha do Excel (*.xlsx)"), "linhas", "linhas.xlsx",
         {"Exportação concluída! \r\nDeseja visualizar a planilha?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = forms::createForm<JanelaComPreview>(r.get());
        window->show();
        QStringList messages;
        bool stillOpen = false;
        // The save dialog and the messages come while the preview is open.
        const auto inPreview = [&](QWidget* shown) {
            // Answers No where the box offers it, which keeps the test from opening the finished
            // spreadsheet in another program; a plain notice gets OK.
            if (auto* box = qobject_cast<QMessageBox*>(shown)) {
                messages << box->text();
                (box->button(QMessageBox::No) ? box->button(QMessageBox::No) : box->button(QMessageBox::Ok))->click();
            } else if (auto* save = qobject_cast<QFileDialog*>(shown)) {
                if (!c.filter.isEmpty()) {
                    // The file type list, one step down, as the keyboard does it.
                    auto* types = save->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                    // One step down from the first entry, PDF, is the spreadsheet; the comparison
                    // below makes sure that it was reached.
                    QTest::keyClick(types, Qt::Key_Down);
                    EXPECT_EQ(save->selectedNameFilter(), c.filter);
                }
                auto* name = save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                // A full path puts the file into the temporary folder, whatever folder the dialog
                // opened in.
                name->setText(dir.filePath(QString::fromUtf8(c.typed)));
                QTest::keyClick(name, Qt::Key_Return);
            } else {
                // Any other window is closed, so that it cannot block the test.
                shown->close();
            }
        };
        test::ModalDriver driver([&](QWidget* shown) {
            auto* preview = qobject_cast<TF_Preview*>(shown);
            ASSERT_TRUE(preview);
            ASSERT_TRUE(QTest::qWaitFor([preview] { return preview->ppViewer1->pageCount() == 3; }));
            ASSERT_TRUE(preview->B_Salvar->isVisible());
            // Set up before the click, because the save dialog and the messages run inside it. It
            // lives in the preview's own driver, so it is gone before the preview closes.
            test::ModalDriver clerk(inPreview);
            preview->B_Salvar->click();
            // Read before the test closes the window itself.
            stillOpen = preview->isVisible();
            preview->close();
        });
        window->B_Visualiza->click();
        EXPECT_TRUE(stillOpen) << "saving leaves the preview open";
        EXPECT_EQ(messages, c.messages);
        const QString written = dir.filePath(QString::fromUtf8(c.written));
        ASSERT_TRUE(QFileInfo::exists(written));
        if (QString::fromUtf8(c.written).endsWith(".pdf")) {
            // The contents can be checked where the text tool is installed; that the file exists
            // is checked in any case. Index 2 is the third page, where row 60 stands.
            if (test::hasPdfToText())
                EXPECT_TRUE(test::pdfPages(written).value(2).contains("60"));
        } else {
            const test::XlsxReader sheet(written);
            EXPECT_EQ(sheet.error(), "");
            // One line of titles and one for each of the 60 rows, with none added for the breaks
            // between the three pages.
            EXPECT_EQ(sheet.rowCount(), 61) << "the titles and the report's 60 rows";
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PreviewWindow, PrintsToAPdfFileWithoutAPrinter)
{
    const QTemporaryDir dir;
    const QString pdf = dir.filePath("impresso.pdf");
    bool offered = false;
    preview([&](TF_Preview& w) {
        // Waits for the print dialog and passes over any other window it is shown.
        test::ModalDriver print([&](QWidget* shown) {
            auto* dialog = qobject_cast<QPrintDialog*>(shown);
            if (!dialog)
                return;
            offered = test::offersPrintToFile(dialog);
            // If the dialog cannot print to a file it is rejected, so that the click below returns
            // and the missing file fails the test.
            if (!test::printToFile(dialog, pdf))
                dialog->reject();
        });
        w.B_Imprime->click();
    });
    EXPECT_TRUE(offered) << "the preview's print dialog offers a PDF file";
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // Three pages in the file show that the whole report was printed and not just the page on
    // screen.
    if (test::hasPdfToText())
        EXPECT_EQ(test::pdfPages(pdf).size(), 3);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

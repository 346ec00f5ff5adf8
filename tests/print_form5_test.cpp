// The report windows' base: toolbar, the report-button guard, Enter and Esc,
// and the texts in the dispatcher's language.
#include "forms/create_form.h"
#include "forms/num_edit.h"
#include "forms/print_form5.h"
#include "platform/app/abort.h"
#include "platform/app/application.h"
#include "platform/i18n/lang_component.h"
#include "platform/i18n/lang_dispatcher.h"
#include "platform/textprint/print_dialog.h"
#include "platform/widgets/speed_button.h"
#include "session/data_module_library.h"
#include "support/host_db.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

using talmo::app::Application;
using talmo::forms::createForm;
using talmo::widgets::SpeedButton;

namespace {

// A report window as the commission window builds one: one handler bound to
// both report buttons, telling them apart by the sender.
class RelatorioTeste : public TF_Print_Form5 {
public:
    // The three fields below get their values from default member initialisers, which run before
    // this body, so they can be laid out here although they are declared further down.
    explicit RelatorioTeste(QWidget* parent = nullptr) : TF_Print_Form5(parent)
    {
        auto* content = new QWidget(this);
        auto* layout = new QVBoxLayout(content);
        // The widgets are created without a parent. Adding them to a layout already installed on
        // content makes content their parent, so they are destroyed along with the window.
        layout->addWidget(codigo);
        layout->addWidget(valor);
        layout->addWidget(rotulo);
        codigo->setObjectName("codigo");
        valor->setObjectName("valor");
        rotulo->setObjectName("rotulo");
        setClient(content);
        setWindowTitle(QStringLiteral("Relatório de Teste"));
        // Both buttons lead to the same method and pass on their own sender, so the entry added to
        // runs is what tells a preview from a print.
        B_Visualiza->OnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
        B_Imprime->OnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
    }
    void B_VisualizaClick(QObject* Sender) override
    {
        // The base goes first, and the sender is recorded before body is called. A run whose body
        // throws therefore still counts in runs, which the failure test relies on.
        TF_Print_Form5::B_VisualizaClick(Sender);
        runs << Sender;
        if (body)
            body(Sender);
    }

    QLineEdit* codigo = new QLineEdit;
    TNumEdit* valor = new TNumEdit;
    QLabel* rotulo = new QLabel(QStringLiteral("<Todos>"));
    QList<QObject*> runs;
    // What the report does in a given test. When it is empty, the click is only recorded in runs.
    std::function<void(QObject*)> body;
};

class PrintForm : public ::testing::Test {
protected:
    // Declared before w, so it is constructed first and destroyed last: Qt widgets need a live
    // application object for their whole life.
    Application app;
    QStringList errors;
    std::unique_ptr<RelatorioTeste> w = createForm<RelatorioTeste>();

    void SetUp() override
    {
        // Exceptions that reach the application end up as text in errors, so a test can check both
        // what was shown and that nothing was shown.
        app.setOnException(&app, [this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        w->show();
        w->activateWindow();
        // A widget reports hasFocus() only in the active window, so the focus tests depend on this
        // wait. A fatal failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
};

TEST_F(PrintForm, DefinitionOfTheReportToolbar)
{
    struct Button {
        SpeedButton* button;
        const char* name;
        const char* caption;
        const char* hint;
        bool visible;
    };
    // The row order matters: the loop below compares the x positions of the visible buttons in
    // this sequence. Hidden buttons still have their texts, size and glyph checked.
    const Button buttons[] = {
        {w->B_Visualiza, "B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo", true},
        {w->B_Imprime, "B_Imprime", "&Imprime", "Imprimir o relatório", true},
        {w->B_Exportar, "B_Exportar", "E&xportar", "Exportar", false},
        {w->B_Envia, "B_Envia", "&Envia", "Enviar E-mail", false},
        {w->B_Sair, "B_Sair", "&Sair", "Fechar a janela", true},
    };
    // Starts below zero so that a first button placed at x = 0 still passes the greater-than
    // check.
    int lastX = -1;
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(w->findChild<SpeedButton*>(b.name), b.button);
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.button->toolTip(), QString::fromUtf8(b.hint));
        EXPECT_EQ(b.button->isVisible(), b.visible);
        EXPECT_EQ(b.button->size(), QSize(65, 26));
        EXPECT_FALSE(b.button->icon().isNull());
        // The glyph and the caption in the button's own bold font, whole and apart.
        const auto layout = SpeedButton::glyphOverCaption(b.button->rect(), b.button->iconSize(), b.button->fontMetrics());
        EXPECT_TRUE(b.button->rect().contains(layout.glyph)) << "glyph cut";
        EXPECT_TRUE(b.button->rect().contains(layout.caption)) << "caption cut";
        EXPECT_FALSE(layout.glyph.intersects(layout.caption));
        EXPECT_TRUE(b.button->font().bold());
        // A hidden button neither has to fit the order nor moves lastX, so B_Sair is compared with
        // B_Imprime and not with the two hidden ones between them.
        if (b.visible) {
            EXPECT_GT(b.button->x(), lastX) << "left to right in this order";
            lastX = b.button->x();
        }
    }
    EXPECT_GT(w->ToolButton1->x(), w->B_Sair->x());
    EXPECT_EQ(w->Panel_ToolBar->height(), 37);
    EXPECT_TRUE(w->PrintDialog1->pageNumbers());
    EXPECT_EQ(w->siLang_F_Print_Form5->languages(), QStringList({"Portuguese", "Spanish", "English"}));
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "single border";
}

TEST_F(PrintForm, ASecondClickWhileTheReportRunsIsIgnored)
{
    // Only the first run schedules more clicks. By the click made after it, runs already holds two
    // entries and the body returns at once, so the test does not feed itself.
    w->body = [this](QObject*) {
        if (w->runs.size() > 1)
            return;
        // Clicks that the message loop delivers while the report is produced.
        QTimer::singleShot(0, w->B_Visualiza, [this] { w->B_Visualiza->click(); });
        QTimer::singleShot(0, w->B_Imprime, [this] { w->B_Imprime->click(); });
        // qWait processes events for 20 ms, so both zero timers fire while the first click is
        // still on the stack. That is the moment when the guard has to refuse them.
        QTest::qWait(20);
    };
    w->B_Visualiza->click();
    // The override adds to runs on entry to the report, so a single entry means that neither
    // nested click got past the guard.
    EXPECT_EQ(w->runs.size(), 1);
    EXPECT_TRUE(errors.isEmpty()) << "ignored silently";
    w->B_Imprime->click();
    ASSERT_EQ(w->runs.size(), 2) << "the button works again afterwards";
    EXPECT_EQ(w->runs, QList<QObject*>({w->B_Visualiza, w->B_Imprime})) << "the sender tells the buttons apart";
}

TEST_F(PrintForm, AfterAFailedReportTheButtonsWorkAgain)
{
    struct Ending {
        const char* name;
        std::function<void()> end;
        QStringList shown;
    };
    // Three ways out of a report: an exception whose text is shown, a silent abort that shows
    // nothing, and a plain return. The guard has to be released after each.
    const Ending endings[] = {
        {"error", [] { throw std::runtime_error("ORA-01013: user requested cancel"); },
         {"ORA-01013: user requested cancel"}},
        {"silent abort", [] { talmo::app::silentAbort(); }, {}},
        {"normal", [] {}, {}},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        errors.clear();
        w->runs.clear();
        w->body = [&e](QObject*) { e.end(); };
        w->B_Visualiza->click();
        EXPECT_EQ(errors, e.shown);
        // Removes the ending before the next two clicks, so they test only whether the buttons
        // respond. It also drops the reference to e before the loop moves on.
        w->body = nullptr;
        w->B_Visualiza->click();
        w->B_Imprime->click();
        // One run from the ending under test plus one from each button. A guard left set would
        // stop the count at 1.
        EXPECT_EQ(w->runs.size(), 3);
    }
}

// Clicking a report button first takes the focus from the field, which runs its OnExit. The report
// may start only if that handler returns normally.
TEST_F(PrintForm, TheFieldBeingLeftValidatesBeforeTheReport)
{
    // Shared by the OnExit handlers and the report body, so it records which of them ran and in
    // what sequence.
    QStringList order;
    w->body = [&](QObject*) { order << "report"; };
    struct Exit {
        const char* name;
        std::function<void()> validate;
        QStringList order;
        QStringList shown;
    };
    const Exit exits[] = {
        {"valid field", [&] { order << "exit"; }, {"exit", "report"}, {}},
        {"validation message and silent abort", [&] {
             order << "exit";
             talmo::app::silentAbort();
         },
         {"exit"}, {}},
        {"database error while validating", [&] {
             order << "exit";
             throw std::runtime_error("ORA-00942: table or view does not exist");
         },
         {"exit"}, {"ORA-00942: table or view does not exist"}},
    };
    for (const Exit& e : exits) {
        SCOPED_TRACE(e.name);
        order.clear();
        errors.clear();
        w->valor->OnExit = [&e](QObject*) { e.validate(); };
        w->valor->setFocus();
        // Without real focus there would be nothing to leave, OnExit would not run and the cases
        // would prove nothing.
        ASSERT_TRUE(w->valor->hasFocus());
        w->B_Visualiza->click();
        EXPECT_EQ(order, e.order);
        EXPECT_EQ(errors, e.shown) << "shown once";
        // The field loses the focus even when its validation throws, so a second click would not
        // validate it again.
        EXPECT_FALSE(w->valor->hasFocus());
    }
    // With the handler gone and the focus already taken from the field in the last pass, this
    // click goes straight to the report.
    w->valor->OnExit = nullptr;
    order.clear();
    w->B_Visualiza->click();
    EXPECT_EQ(order, QStringList{"report"}) << "no field active: the report runs";
}

// Here the field refuses its value through OnOutOfRange and not by throwing. With limits 1 and 10,
// the value 50 calls the handler once and the focus returns to the field, yet the report still
// runs.
TEST_F(PrintForm, ANumberOutOfRangeTakesTheFocusBackAsTheButtonClears)
{
    int refused = 0;
    w->valor->setMinValue(1);
    w->valor->setMaxValue(10);
    w->valor->OnOutOfRange = [&](QObject*) { ++refused; };
    w->valor->setFocus();
    w->valor->setValue(50);
    w->B_Visualiza->click();
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(w->valor->hasFocus());
    EXPECT_EQ(w->focusWidget(), w->valor);
    EXPECT_EQ(w->runs.size(), 1) << "no exception: the report runs, as with any field left";
}

TEST_F(PrintForm, AWindowFreedByItsOwnReportEndsCleanly)
{
    // The report itself will delete the window, so the fixture must give up ownership or the
    // unique_ptr would delete it a second time. The QPointer turns null once the object is
    // destroyed.
    RelatorioTeste* window = w.release();
    QPointer<RelatorioTeste> alive(window);
    // Captures the raw pointer because w is empty after release(). Messages are pumped inside the
    // handler, so the deletion can come up while click() is still running on that window.
    window->body = [window](QObject*) {
        window->deleteLater();
        Application::processMessages();
    };
    window->B_Visualiza->click();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(PrintForm, HandlersBoundByAnOverrideAreGuardedToo)
{
    // A derived window that overrides the handler instead of binding one.
    class Sobrescreve : public TF_Print_Form5 {
    public:
        int runs = 0;
        void B_ImprimeClick(QObject*) override
        {
            ++runs;
            // Clicks the button from inside its own handler. Unguarded, this would recurse without
            // end; with the guard the inner click is dropped and runs stays at 1.
            B_Imprime->click();
        }
    };
    auto s = createForm<Sobrescreve>();
    s->B_Imprime->click();
    EXPECT_EQ(s->runs, 1);
}

// Esc is sent both to a field and to the window itself, since the key can arrive by either route.
// Only B_Sair closes the window.
TEST_F(PrintForm, EnterMovesToTheNextFieldEscLeavesTheWindowOpen)
{
    w->codigo->setFocus();
    QTest::keyClick(w->codigo, Qt::Key_Return);
    EXPECT_TRUE(w->valor->hasFocus());
    QTest::keyClick(w->valor, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    w->B_Sair->click();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(PrintForm, TextsFollowTheDispatchersLanguage)
{
    talmo::i18n::LangDispatcher dispatcher;
    w->siLang_F_Print_Form5->setDispatcher(&dispatcher);
    w->rotulo->setText(QStringLiteral("Frigorífico Boi Gordo"));
    w->codigo->setText(QStringLiteral("Relatorio"));
    struct Language {
        int number;
        const char* visualiza;
        const char* hint;
        const char* sair;
        const char* sairHint;
    };
    // Portuguese comes last, so the final pass also shows that the texts return to their starting
    // values after two other languages.
    const Language languages[] = {
        {2, "&Visualizar", "Mostrar el informe en pantalla", "&Salir", "Cerrar la ventana"},
        {3, "&View", "Show the report on screen", "&Close", "Close the window"},
        {1, "&Visualiza", "Exibir o relatório em vídeo", "&Sair", "Fechar a janela"},
    };
    for (const Language& l : languages) {
        SCOPED_TRACE(l.number);
        dispatcher.setActiveLanguage(l.number);
        EXPECT_EQ(w->siLang_F_Print_Form5->activeLanguage(), l.number);
        EXPECT_EQ(w->B_Visualiza->text(), QString::fromUtf8(l.visualiza));
        EXPECT_EQ(w->B_Visualiza->toolTip(), QString::fromUtf8(l.hint));
        EXPECT_EQ(w->B_Sair->text(), QString::fromUtf8(l.sair));
        EXPECT_EQ(w->B_Sair->toolTip(), QString::fromUtf8(l.sairHint));
        EXPECT_EQ(w->windowTitle(), "Relatório de Teste") << "the window's own title has no translation here";
        EXPECT_EQ(w->rotulo->text(), "Frigorífico Boi Gordo") << "data shown by the code stays";
        EXPECT_EQ(w->codigo->text(), "Relatorio") << "edit contents are never translated";
    }
}

TEST(PrintFormLibrary, BoundToTheDataModulesDispatcher)
{
    talmo::test::LibraryScope library;
    ASSERT_NE(DataModule_Library, nullptr);
    // Chosen before the window exists, so the Spanish texts below must come from its creation and
    // not from a change notice.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(2);
    auto created = createForm<TF_Print_Form5>();
    // No setDispatcher call is made here, unlike in the previous test: the window has picked up
    // the data module's dispatcher by itself.
    EXPECT_EQ(created->siLang_F_Print_Form5->dispatcher(), DataModule_Library->siLangDispatcher_Main);
    EXPECT_EQ(created->windowTitle(), "Informe") << "a window opened later starts in the chosen language";
    EXPECT_EQ(created->B_Imprime->text(), "&Imprimir");
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(3);
    EXPECT_EQ(created->B_Imprime->text(), "&Print");
    EXPECT_EQ(created->B_Exportar->text(), "E&xport");
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
}

} // namespace

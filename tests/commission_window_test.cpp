// The commission window driven offscreen as the clerk uses it: typing codes
// and leaving fields, reading and answering its messages, choosing the file.
#include "commission_fixture.h"
#include "support/full_disk.h"

#include "forms/create_form.h"
#include "forms/num_edit.h"
#include "forms/preview.h"
#include "lookup/pesquisa_global5.h"
#include "platform/app/application.h"
#include "platform/i18n/lang_dispatcher.h"
#include "platform/report/page_viewer.h"
#include "platform/widgets/db_grid.h"
#include "platform/report/report.h"
#include "reports/commission/commission_reports.h"
#include "support/pdf_text.h"
#include "platform/widgets/speed_button.h"
#include "reports/commission/commission_filter_queries.h"
#include "reports/commission/r_comissoes_liquidacao_novo.h"
#include "session/data_module_library.h"
#include "session/session_queries.h"
#include "support/modal.h"

#include <QCheckBox>
#include <QComboBox>
#include "platform/widgets/date_edit.h"
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace talmo;
using namespace talmo::test;
using talmo::forms::createForm;

namespace {

// Created in SetUp with code 03 and no link to the user, so typing 03 must be refused and the team
// lookup must list just 01 and 02.
constexpr int kUnlinkedTeam = 3; // a team the connected user is not linked to
// Enabled and a member of the north team, so the agent field accepts it, but SetUp's one sale is
// not its own. Exporting for it therefore ends in the "no commissions" message.
constexpr int kQuietAgent = 2;   // in the user's team, without sales

// Answers the window's modal boxes as the clerk would and keeps what they said.
class Clerk {
public:
    QStringList messages;
    // The button to press when a box has it. A box that lacks it gets its first button instead, so
    // the default Yes also dismisses a box that merely informs.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QString saveAs;        // the file chosen in the save dialog; empty: cancel
    QString proposedFile;  // what the save dialog proposed
    QString proposedFilter;

    // The driver hands each modal widget to this handler, which sorts it by type. A Clerk has to
    // exist before the click that opens a dialog, because the click does not return until the
    // dialog has been answered.
    Clerk()
        : m_driver([this](QWidget* shown) {
              if (auto* box = qobject_cast<QMessageBox*>(shown)) {
                  messages << box->text();
                  // button() returns null when the box has no such standard button; the next line
                  // then falls back to the first one.
                  QAbstractButton* b = box->button(answer);
                  (b ? b : box->buttons().constFirst())->click();
              } else if (auto* dialog = qobject_cast<QFileDialog*>(shown)) {
                  // "fileNameEdit" is the name field inside Qt's own file dialog; a native dialog
                  // has no such child and findChild would give null. It is read before anything is
                  // typed, so it holds the window's proposal.
                  proposedFile = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                  proposedFilter = dialog->selectedNameFilter();
                  if (saveAs.isEmpty()) {
                      dialog->reject();
                  } else {
                      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                      name->setText(saveAs);
                      // Return in the name field accepts the dialog just as pressing Save would.
                      QTest::keyClick(name, Qt::Key_Return);
                  }
              } else if (auto* preview = qobject_cast<TF_Preview*>(shown)) {
                  previews << preview;
                  // Lets events run until the preview reports that it has executed, so the report
                  // is read after that point and not while the window is still coming up.
                  QTest::qWaitFor([preview] { return preview->executed(); });
                  // A preview without a report adds an empty name, which keeps this list the same
                  // length as previews.
                  shownReports << (preview->ppViewer1->report() ? preview->ppViewer1->report()->objectName() : QString());
                  // Runs while the preview is still open and the click that opened it has not
                  // returned, which is the moment a test needs to try a second click.
                  if (whilePreviewing)
                      whilePreviewing();
                  // Closing ends the modal preview and lets the button's click return to the test.
                  preview->close();
              } else {
                  // Any other dialog is noted as "? " plus its object name and closed. A test that
                  // expects no messages thus fails on an unexpected dialog, and the print dialog
                  // shows up here as one message.
                  messages << QStringLiteral("? ") + shown->objectName();
                  shown->close();
              }
          })
    {
    }
    // QPointer turns null when its widget is deleted, so a test can ask after the click whether
    // the preview was released.
    QList<QPointer<TF_Preview>> previews;
    QStringList shownReports;
    std::function<void()> whilePreviewing;

private:
    // Declared last so that it is built after the fields its handler writes to and destroyed
    // before them.
    ModalDriver m_driver;
};

// Opens the window over a host database holding one settled sale. Tests set the fields, put a
// Clerk in place, click, and then look at the Clerk's messages and previews and at errors.
class CommissionWindow : public CommissionFixture {
protected:
    // Declared before the window, so the window is destroyed while the library still exists.
    LibraryScope library;
    // Hides the inherited member of the same name; w_ below reaches that one.
    std::unique_ptr<TF_RComissoesLiquidacaoNovo> w;
    // Texts of the exceptions that got as far as the application's handler. An empty list at the
    // end of a test means that the window dealt with its problems itself or had none.
    QStringList errors;

    // The order matters: the base prepares the host database, the library is synchronised with it,
    // the error handler is installed and the rows are written. The window comes last, so whatever
    // it reads while opening is already there.
    void SetUp() override
    {
        CommissionFixture::SetUp();
        library.dbSync(host.db());
        app::Application::instance()->setOnException(
            app::Application::instance(),
            [this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        // Company 1 is allowed to the user of the tests and company 2 to someone else, so the
        // company list must offer the first and leave out the second.
        host.exec(QStringLiteral("INSERT INTO talmo.empresas_permitidas VALUES (1, 'FATURAMENTO')"));
        host.exec(QStringLiteral("INSERT INTO talmo.empresas_permitidas VALUES (2, 'OUTRO')"));
        w_.team(kUnlinkedTeam, QStringLiteral("03"), QStringLiteral("EQUIPE OESTE"));
        w_.entity(1002, QStringLiteral("Joana Lima Representacoes"), QStringLiteral("J"));
        w_.agent(kQuietAgent, 1002, QStringLiteral("Joana Lima Representacoes"), ids::kOnValue);
        w_.teamMember(ids::kTeamNorth, kQuietAgent);
        // The one sale the reports and the export find: 100 at a price of 10 is 1000, and a rate
        // of 2 percent gives a commission of 20. The date is the settlement date, so a period
        // covering 10 November 2026 includes it.
        sale({.key = 1, .weight = 100, .price = 10, .rate = 2}, QDate(2026, 11, 10));

        w = createForm<TF_RComissoesLiquidacaoNovo>(nullptr, &database);
        w->show();
        w->activateWindow();
        // Key presses and focus changes reach the fields reliably only in an active window, so a
        // test stops here if activation fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    // Names the database writer of the base class, which the window pointer w hides in this class
    // and its tests.
    hostdb::CommissionWriter& w_ = CommissionFixture::w;

    // After a message box the window is active again before the clerk types on.
    void activate()
    {
        w->activateWindow();
        // An ASSERT in a helper returns from the helper alone: the calling test is marked as
        // failed but continues with its next line.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    // Types into a field and leaves it for the next one, as Tab does.
    void type(QLineEdit* field, const QString& text)
    {
        activate();
        field->setFocus();
        // With the old text selected, the first key replaces it. Without this, typing 1 into a
        // field showing 0 could leave both digits.
        field->selectAll();
        QTest::keyClicks(field, text);
        leave();
    }
    // Moving the focus to the start date is what triggers the check of the field being left. It
    // does nothing when the start date already has the focus, so call it with the focus elsewhere.
    void leave() { w->cxDateEdit1->setFocus(); }

    // Sets both dates as given, without comparing them, so that tests can also hand the window a
    // reversed period.
    void setPeriod(const QDate& ini, const QDate& fim)
    {
        w->cxDateEdit1->setDate(ini);
        w->cxDateEdit2->setDate(fim);
    }
};

// Nothing is typed here before the values are read: they are what the clerk sees on opening. The
// zeros in team, agent and rate mean "all", and the labels beside them have to say so.
TEST_F(CommissionWindow, OpensWithEveryControlInItsInitialState)
{
    EXPECT_EQ(w->windowTitle(), "Comissões por Liquidação");
    QStringList companies;
    for (int i = 0; i < w->DBLookupComboBox1->count(); ++i)
        companies << w->DBLookupComboBox1->itemText(i);
    // Ordered by the text: digits come before "<"; a company of another user is not offered.
    EXPECT_EQ(companies, QStringList({"1 - Varinto Indústria de Alimentos Ltda", "<Todas>"}));
    // The preselected company must be the session's current one, checked against the session and
    // then against the literal 1, so that two equal but wrong values cannot pass.
    EXPECT_EQ(w->DBLookupComboBox1->currentData().toInt(), session::EmpresaAtual().toInt());
    EXPECT_EQ(w->DBLookupComboBox1->currentData().toInt(), 1);
    EXPECT_EQ(w->edtEquipeVenda->text(), "0");
    EXPECT_EQ(w->txtEquipeVenda->text(), "<Todas>");
    EXPECT_EQ(w->edtAgenteVenda->value(), 0);
    EXPECT_EQ(w->txtAgenteVenda->text(), "<Todos>");
    EXPECT_EQ(w->cxDateEdit1->date(), QDate::currentDate());
    EXPECT_EQ(w->cxDateEdit2->date(), QDate::currentDate());
    EXPECT_EQ(w->NumEdit2->value(), 0);
    EXPECT_EQ(w->NumEdit2->decimals(), 2);
    EXPECT_EQ(w->edtAgenteVenda->decimals(), 0);
    EXPECT_EQ(w->lbAliquota->text(), "<Todos>");
    // The options of a group are separate radio buttons named after the group plus an index, so _0
    // is the first choice.
    EXPECT_TRUE(w->findChild<QRadioButton*>("rgOpcaoImpressao_0")->isChecked());
    EXPECT_TRUE(w->findChild<QRadioButton*>("rgAgrupamento_0")->isChecked());
    EXPECT_FALSE(w->ckbQuebrarPaginaAgenteVenda->isChecked());
    EXPECT_FALSE(w->Gauge1->isVisible());
    EXPECT_FALSE(w->LbGauge->isVisible());
    EXPECT_TRUE(w->B_Exportar->isVisible());
    EXPECT_EQ(w->b_layout_arquivo->text(), "&Lay-Out");
    EXPECT_EQ(w->FIDEquipeVenda, 0);

    // Tab goes through the fields in their order.
    QStringList order;
    w->DBLookupComboBox1->setFocus();
    // Each round notes the focused field before pressing Tab. Seven rounds give seven names, and
    // the place the last Tab leads to is not recorded.
    for (int i = 0; i < 7; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, QStringList({"DBLookupComboBox1", "edtEquipeVenda", "edtAgenteVenda", "cxDateEdit1",
                                  "cxDateEdit2", "NumEdit2", "rgOpcaoImpressao_0"}));
}

// On leaving, the field must end in one of two consistent states: a code of the user's teams with
// its name and id, or "0" with <Todas> and id 0. An empty field counts as "0" and brings no
// warning.
TEST_F(CommissionWindow, TheSalesTeamFieldChecksTheCodeItIsLeftWith)
{
    // typed is what the clerk enters; text, label and id are what must remain after leaving, and
    // warned tells whether a message appears.
    struct Case {
        const char* typed;
        const char* text;
        const char* label;
        double id;
        bool warned;
    };
    const Case cases[] = {
        {"", "0", "<Todas>", 0, false},
        {"01", "01", "EQUIPE NORTE", ids::kTeamNorth, false},
        {"02", "02", "EQUIPE SUL", ids::kTeamSouth, false},
        {"03", "0", "<Todas>", 0, true}, // exists, but not a team of the user
        {"99", "0", "<Todas>", 0, true},
        {"0", "0", "<Todas>", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Clerk clerk;
        w->edtEquipeVenda->setText(QStringLiteral("02"));
        // Stale values are planted first: text 02 and id 99, which no case expects. An id of 0 or
        // of a real team afterwards proves that the check wrote it, even where the typed text
        // equals the planted 02.
        w->FIDEquipeVenda = 99;
        activate();
        w->edtEquipeVenda->setFocus();
        w->edtEquipeVenda->clear();
        // For the empty case no key is sent at all, so the field is left as clear() made it.
        QTest::keyClicks(w->edtEquipeVenda, QString::fromUtf8(c.typed));
        leave();
        EXPECT_EQ(w->edtEquipeVenda->text(), c.text);
        EXPECT_EQ(w->txtEquipeVenda->text(), c.label);
        EXPECT_EQ(w->FIDEquipeVenda, c.id);
        if (c.warned) {
            EXPECT_EQ(clerk.messages, QStringList({"Equipe de Venda não encontrada! Verifique se o código foi "
                                                   "digitado corretamente!"}));
            // Asks the window for its focus child instead of asking the application, so the answer
            // does not depend on the window being active again after the message box.
            EXPECT_EQ(w->focusWidget(), w->edtEquipeVenda) << "back to the field";
        } else {
            EXPECT_TRUE(clerk.messages.isEmpty()) << clerk.messages.join(u'|').toStdString();
        }
    }
}

// Two barriers are tested separately: the filter on key presses, and the check on leaving, which
// has to cope with text that did not come through the keys.
TEST_F(CommissionWindow, TheSalesTeamFieldTakesDigitsOnlyAndAPasteIsCheckedOnLeaving)
{
    w->edtEquipeVenda->setFocus();
    w->edtEquipeVenda->clear();
    // Of these six characters the filter lets through just 0 and 1, leaving 01.
    QTest::keyClicks(w->edtEquipeVenda, QStringLiteral("a0-1';"));
    EXPECT_EQ(w->edtEquipeVenda->text(), "01");

    // A paste gets past the key filter: the text is no code, and never reaches a statement.
    Clerk clerk;
    w->edtEquipeVenda->setText(QStringLiteral("01' OR '1'='1"));
    leave();
    EXPECT_EQ(clerk.messages.size(), 1);
    EXPECT_EQ(w->edtEquipeVenda->text(), "0");
    EXPECT_EQ(w->FIDEquipeVenda, 0);

    // The statement builder is given the same text directly, without the field in front of it. The
    // foreign condition must not appear in the statement it returns.
    const QString sql = reports::filter_queries::agentesPesquisa(QStringLiteral("01' OR '1'='1"));
    EXPECT_FALSE(sql.contains(QStringLiteral("OR '1'")));
    db::Query q;
    q.setDatabase(&database);
    q.setSql(sql);
    q.open();
    // Opening shows that the statement is still valid SQL; a text that is no code must select no
    // agent instead of all of them.
    EXPECT_TRUE(q.isEmpty());
}

// The agent is looked up within the team chosen above it. Agent 1 belongs to north, so it is found
// with team 0 (all) or 01, but with 02 the field falls back to 0.
TEST_F(CommissionWindow, TheAgentFieldShowsTheAgentOrWarns)
{
    struct Case {
        const char* team;
        const char* typed;
        double value;
        const char* label;
        bool warned;
    };
    const Case cases[] = {
        {"0", "1", 1, "Marcos Ribeiro Representacoes Ltda", false},
        {"01", "1", 1, "Marcos Ribeiro Representacoes Ltda", false},
        // Not found: back to 0, every agent, and the label says so.
        {"02", "1", 0, "<Todos>", true}, // not a member of that team
        {"0", "7", 0, "<Todos>", true},
        {"0", "0", 0, "<Todos>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.team) + " " + c.typed);
        // The team goes in first because the agent check depends on it. No Clerk is listening yet,
        // and none is needed: 0, 01 and 02 are all accepted without a message.
        type(w->edtEquipeVenda, QString::fromUtf8(c.team));
        Clerk clerk;
        type(w->edtAgenteVenda, QString::fromUtf8(c.typed));
        EXPECT_EQ(w->edtAgenteVenda->value(), c.value);
        EXPECT_EQ(w->txtAgenteVenda->text(), c.label);
        if (c.warned) {
            EXPECT_EQ(clerk.messages,
                      QStringList({"Agente não encontrado! Verifique se o código foi digitado corretamente!"}));
            EXPECT_EQ(w->focusWidget(), w->edtAgenteVenda);
        } else {
            EXPECT_TRUE(clerk.messages.isEmpty());
        }
    }
}

// A rate above zero clears the label, since the number speaks for itself. A refused rate becomes
// 0, so -5 ends with the same value and label as a typed 0 and differs only by the message.
TEST_F(CommissionWindow, TheRateFieldRefusesANegativeRate)
{
    struct Case {
        const char* typed;
        double value;
        const char* label;
        bool warned;
    };
    // The decimal sign typed is a comma: "2,5" must be read as 2.5.
    const Case cases[] = {
        {"2,5", 2.5, "", false},
        {"-5", 0, "<Todos>", true}, // 0 means every rate: the label says so
        {"0", 0, "<Todos>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Clerk clerk;
        type(w->NumEdit2, QString::fromUtf8(c.typed));
        EXPECT_EQ(w->NumEdit2->value(), c.value);
        EXPECT_EQ(w->lbAliquota->text(), c.label);
        EXPECT_EQ(clerk.messages.size(), c.warned ? 1 : 0);
        if (c.warned)
            EXPECT_EQ(clerk.messages.value(0), "A aliquota não pode ser menor que zero!");
    }
}

// Starts on the 30th and ends on the 1st. The check must answer with its message before a report
// is opened, and it is an ordinary answer, not an exception.
TEST_F(CommissionWindow, AnEndDateBeforeTheStartRunsNothing)
{
    setPeriod(QDate(2026, 11, 30), QDate(2026, 11, 1));
    Clerk clerk;
    w->B_Visualiza->click();
    EXPECT_EQ(clerk.messages, QStringList({"A Data inicial não pode ser maior que a final!"}));
    EXPECT_TRUE(clerk.previews.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(CommissionWindow, APeriodWithoutSettlementsHasNoReport)
{
    // One year before the settlement in SetUp, so the dates are valid but select nothing.
    setPeriod(QDate(2025, 11, 1), QDate(2025, 11, 30));
    Clerk clerk;
    w->B_Visualiza->click();
    EXPECT_EQ(clerk.messages, QStringList({"Não há dados para a Impressão do Relatório!"}));
    EXPECT_TRUE(clerk.previews.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

// Tells the analytic and the synthetic report apart by the object name of the report the preview
// holds, so renaming either report object breaks this test.
TEST_F(CommissionWindow, ThePrintOptionChoosesTheReportPreviewed)
{
    setPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    struct Case {
        const char* option;
        const char* report;
    };
    for (const Case& c : {Case{"rgOpcaoImpressao_0", "Relatorio"}, Case{"rgOpcaoImpressao_1", "RelatorioSintetico"}}) {
        w->findChild<QRadioButton*>(c.option)->setChecked(true);
        // A fresh Clerk for each option, so its list holds the one report of this round.
        Clerk clerk;
        w->B_Visualiza->click();
        EXPECT_EQ(clerk.shownReports, QStringList({c.report}));
        EXPECT_TRUE(clerk.messages.isEmpty());
    }
    EXPECT_TRUE(errors.isEmpty());
}

// While the preview is open, the first click is still running. Both buttons must ignore a click in
// that state, and must accept one again once the preview is closed.
TEST_F(CommissionWindow, ASecondClickWhileTheReportIsOnScreenIsIgnored)
{
    setPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    {
        // The block ends this Clerk before the next is created, so that a single one is answering
        // at a time.
        Clerk clerk;
        // These clicks are made in code and go straight to the buttons while the modal preview is
        // up.
        clerk.whilePreviewing = [this] {
            w->B_Visualiza->click();
            w->B_Imprime->click();
        };
        w->B_Visualiza->click();
        EXPECT_EQ(clerk.previews.size(), 1);
        EXPECT_TRUE(clerk.messages.isEmpty()) << "no print dialog either";
        EXPECT_TRUE(errors.isEmpty());
    }

    // Over, the button works again.
    Clerk again;
    w->B_Visualiza->click();
    EXPECT_EQ(again.previews.size(), 1);
}

// A failed statement must reach the application's handler once, open no preview, and leave the
// button usable. The last point matters because the window ignores clicks while a report is
// running: that state has to be cleared on failure too.
TEST_F(CommissionWindow, ADatabaseErrorReachesTheErrorWindowAndTheWindowGoesOn)
{
    setPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    // With the table renamed, the report's statement fails in the database, and the error text
    // carries the missing table's name.
    host.exec(QStringLiteral("ALTER TABLE talmo_fin.tipo_comissao RENAME TO tipo_comissao_fora"));
    {
        Clerk clerk;
        w->B_Visualiza->click();
        EXPECT_TRUE(clerk.previews.isEmpty());
    }
    // ASSERT, because the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("tipo_comissao"), Qt::CaseInsensitive)) << errors[0].toStdString();

    // The name is restored and the same click must now succeed, with the error count still at one.
    host.exec(QStringLiteral("ALTER TABLE talmo_fin.tipo_comissao_fora RENAME TO tipo_comissao"));
    Clerk clerk;
    w->B_Visualiza->click();
    EXPECT_EQ(clerk.previews.size(), 1);
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(CommissionWindow, PrintingAsksForThePrinterAndAllowsAFile)
{
    setPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    Clerk clerk; // cancels the print dialog
    w->B_Imprime->click();
    // The print dialog is neither a message box, a file dialog nor a preview, so the Clerk notes
    // it in its last branch and closes it, which cancels the printing.
    ASSERT_EQ(clerk.messages.size(), 1) << "the print dialog";
    EXPECT_TRUE(clerk.previews.isEmpty());
    // Read after the cancel: the report must have been directed to the printer, with printing to a
    // file permitted, before the dialog was shown.
    EXPECT_EQ(w->Relatorios->relatorio().deviceType(), report::dtPrinter);
    EXPECT_TRUE(w->Relatorios->relatorio().allowPrintToFile());
    EXPECT_TRUE(errors.isEmpty());
}

// GerarPdf takes a path and returns the reason for a failure, or an empty text once the file is
// written.
TEST_F(CommissionWindow, TheHostGetsEitherReportAsAPdf)
{
    // The titles are read back from the PDF with an external program, so without it the test is
    // skipped instead of failing.
    if (!hasPdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    setPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    QTemporaryDir dir;
    struct Case {
        const char* option;
        const char* title;
    };
    for (const Case& c : {Case{"rgOpcaoImpressao_0", "Comissões por Liquidação Analítico"},
                          Case{"rgOpcaoImpressao_1", "Comissões por Liquidação Sintético"}}) {
        w->findChild<QRadioButton*>(c.option)->setChecked(true);
        const QString pdf = dir.filePath(QString::fromUtf8(c.option) + ".pdf");
        QString error;
        // Called by name through Qt's meta-object, as a host that does not know the class would.
        // invokeMethod returns false if the name or the argument types stop matching, so the
        // signature is part of what is tested.
        ASSERT_TRUE(QMetaObject::invokeMethod(w.get(), "GerarPdf", Qt::DirectConnection, Q_RETURN_ARG(QString, error),
                                              Q_ARG(QString, pdf)));
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        // Looks at the first page; value(0) gives an empty text instead of failing when the PDF
        // has no pages.
        EXPECT_TRUE(pdfPages(pdf).value(0).contains(QString::fromUtf8(c.title))) << c.title;
    }
    // A validation is an answer too: the message was shown, nothing was written.
    setPeriod(QDate(2026, 11, 30), QDate(2026, 11, 1));
    Clerk clerk;
    QString error;
    QMetaObject::invokeMethod(w.get(), "GerarPdf", Qt::DirectConnection, Q_RETURN_ARG(QString, error),
                              Q_ARG(QString, dir.filePath("x.pdf")));
    EXPECT_EQ(error, "A Data inicial não pode ser maior que a final!") << "the check's own words";
    EXPECT_EQ(clerk.messages.size(), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("x.pdf")));
}

// The page describes the export format and needs no data: no period, team or agent is set here,
// and it must still open.
TEST_F(CommissionWindow, TheLayoutPageShowsTheTwentyFieldsWithoutAnyFilter)
{
    Clerk clerk;
    w->b_layout_arquivo->click();
    ASSERT_EQ(clerk.previews.size(), 1);
    EXPECT_TRUE(clerk.previews[0].isNull()) << "released once closed";
    // The document belongs to the window's ppLayout and is still there after the preview is gone,
    // so its texts can be read now.
    ASSERT_TRUE(w->ppLayout->document());
    const report::Document& doc = *w->ppLayout->document();
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = doc.pageTexts(0);
    for (const char* expected : {"Lay-Out de Exportação de Comissões.", "Informações gerais sobre o arquivo.",
                                 "Os campos serão separados por \";\".", "Exemplo: \"; CAMPO1;\".",
                                 "Estrutura lógica do arquivo.", "Posição", "Tipo", "Descrição", "Data da Venda",
                                 "Alfa-Numérico", "20", "Data Liquidação"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(errors.isEmpty());
}

// What the lookup dialog offered and the row the clerk took (none: Cancel).
struct Lookup {
    QStringList rows; // first column of every row
    QString column;   // the search column preselected
    QString comparison;
};

// Calls open, which must bring up the lookup dialog, and returns what the dialog showed. A row
// within the list is taken with OK; any other, such as -1, cancels. open does not return until the
// dialog is closed, so seen is complete by then.
Lookup pick(const std::function<void()>& open, int row)
{
    Lookup seen;
    ModalDriver driver([&](QWidget* shown) {
        auto* dialog = qobject_cast<TF_PesquisaGlobal5*>(shown);
        // Something other than the lookup is closed without filling seen, so the caller's
        // comparison of rows fails instead of the test hanging.
        if (!dialog) {
            shown->close();
            return;
        }
        QAbstractItemModel* model = dialog->DBGrid1->model();
        for (int r = 0; r < model->rowCount(); ++r)
            seen.rows << model->index(r, 0).data().toString();
        seen.column = dialog->ComboBox1->currentText();
        seen.comparison = dialog->ComboBox2->currentText();
        if (row < 0 || row >= model->rowCount()) {
            // The cancel is queued and runs when the dialog's event loop gets control. Having the
            // dialog as context drops the call if the dialog is gone by then.
            QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
            return;
        }
        // The row must be current before OK is pressed, because OK takes the current row.
        dialog->DBGrid1->setCurrentIndex(model->index(row, 0));
        dialog->B_OK->click();
    });
    open();
    // Without this, a button that opened nothing would look the same as a lookup with no rows.
    EXPECT_TRUE(driver.appeared());
    return seen;
}

TEST_F(CommissionWindow, TheSalesTeamLookupOffersTheUsersTeamsAndFillsTheField)
{
    // Rows count from 0, so 1 takes the second team, 02. Text, name and id must all follow from
    // that one choice.
    const Lookup seen = pick([this] { w->btnEquipeVenda->click(); }, 1);
    EXPECT_EQ(seen.rows, QStringList({"01", "02"})) << "not team 03, which is not the user's";
    EXPECT_EQ(seen.column, "Descricao");
    EXPECT_EQ(seen.comparison, "Finalizado");
    EXPECT_EQ(w->edtEquipeVenda->text(), "02");
    EXPECT_EQ(w->txtEquipeVenda->text(), "EQUIPE SUL");
    EXPECT_EQ(w->FIDEquipeVenda, ids::kTeamSouth);

    // F3 in the field opens it too; Cancel leaves the field as it was.
    activate();
    w->edtEquipeVenda->setFocus();
    // The key opens the dialog from inside the field; -1 cancels it, and the 02 chosen before has
    // to survive.
    pick([this] { QTest::keyClick(w->edtEquipeVenda, Qt::Key_F3); }, -1);
    EXPECT_EQ(w->edtEquipeVenda->text(), "02");
    EXPECT_TRUE(errors.isEmpty());
}

// The agents offered depend on the team field and on the visibility flag of the user's teams. With
// the flag at 1 the user sees agents 1, 2 and 3 over both teams; with it at 0, just his own entry,
// 3.
TEST_F(CommissionWindow, TheAgentLookupOffersTheAgentsOfTheTeamTheUserMaySee)
{
    struct Case {
        const char* name;
        const char* team;
        int sees; // VISUALIZA_PEDIDO_EQUIPE of the user's teams
        QStringList rows;
    };
    // Agent 3 is the user himself, in the south team.
    w_.agent(3, 900, QStringLiteral("Paula Faturamento"), ids::kOnValue);
    // Putting him in south, where nobody else is an agent, makes the two teams give different
    // lists: 1 and 2 for 01, 3 for 02.
    w_.teamMember(ids::kTeamSouth, 3);
    const Case cases[] = {
        {"every team of the user", "0", 1, {"1", "2", "3"}},
        {"one team", "01", 1, {"1", "2"}},
        {"the other team", "02", 1, {"3"}},
        {"without the visibility flag only himself", "0", 0, {"3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // There is no WHERE clause, so the flag changes in all teams at once.
        host.exec(QStringLiteral("UPDATE talmo_ven.equipe_venda_usuario SET visualiza_pedido_equipe = ?"), {c.sees});
        type(w->edtEquipeVenda, QString::fromUtf8(c.team));
        Lookup seen = pick([this] { w->btnAgenteVenda->click(); }, -1);
        // The test is about which agents are offered, not their order, so the rows are sorted
        // before comparing.
        seen.rows.sort();
        EXPECT_EQ(seen.rows, c.rows);
        EXPECT_EQ(seen.column, "Nome Fantasia");
        EXPECT_EQ(seen.comparison, "Contendo");
    }

    // The last case left the flag at 0, which would hide the north agents from the lookup below.
    host.exec(QStringLiteral("UPDATE talmo_ven.equipe_venda_usuario SET visualiza_pedido_equipe = 1"));
    type(w->edtEquipeVenda, QStringLiteral("01"));
    activate();
    w->edtAgenteVenda->setFocus();
    // Takes whichever agent comes first; the expected value is then read from the list itself, so
    // the test does not depend on the dialog's order.
    const Lookup seen = pick([this] { QTest::keyClick(w->edtAgenteVenda, Qt::Key_F3); }, 0);
    ASSERT_FALSE(seen.rows.isEmpty());
    EXPECT_EQ(w->edtAgenteVenda->value(), seen.rows[0].toDouble());
    EXPECT_FALSE(w->txtAgenteVenda->text().isEmpty());
    EXPECT_NE(w->txtAgenteVenda->text(), "<Todos>");
    EXPECT_TRUE(errors.isEmpty());
}

// Adds an empty directory for the files and a period that covers the one sale. Each test still has
// to type an agent, since the window opens with 0.
class CommissionExport : public CommissionWindow {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        CommissionWindow::SetUp();
        // Has to follow the base SetUp, which creates the window whose dates are set here.
        setPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    }
    // Returns an empty array for a missing file as well as for an empty one; tests that need to
    // know the difference check the directory.
    QByteArray contents(const QString& name) const
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Agent 0 means all agents elsewhere, but the export is for a single one. The refusal comes alone,
// without the confirmation question, and puts the clerk in the field to fill.
TEST_F(CommissionExport, WithoutAnAgentTheExportIsRefused)
{
    Clerk clerk;
    w->B_Exportar->click();
    EXPECT_EQ(clerk.messages, QStringList({"Operação não permitida! \r\nÉ necessário informar um agente para "
                                           "exportar os registros."}));
    EXPECT_EQ(w->focusWidget(), w->edtAgenteVenda);
}

TEST_F(CommissionExport, TheClerkConfirmsChoosesTheFileAndIsToldItWasWritten)
{
    type(w->edtAgenteVenda, QStringLiteral("1"));
    Clerk clerk;
    clerk.saveAs = dir.filePath(QStringLiteral("marcos.txt"));
    w->B_Exportar->click();
    // Exactly two boxes in this order: the question naming the agent, then, after the save dialog,
    // the success message.
    EXPECT_EQ(clerk.messages, QStringList({"Deseja exportar as comissões do agente Marcos Ribeiro Representacoes Ltda "
                                           "para txt? ",
                                           "Arquivo gerado com sucesso!"}));
    // The proposed name starts with the period as day, month and year, so 1 to 30 November 2026
    // gives 01112026_30112026.
    EXPECT_EQ(clerk.proposedFile, "comissoes01112026_30112026_1_1.txt");
    EXPECT_EQ(clerk.proposedFilter, "Arquivos Texto (*.txt)");
    // One line per record: it opens with a semicolon, and each of the twenty fields is followed by
    // one. The last field is empty here, hence the two semicolons at the end. The sale can be
    // traced in it: weight 100, price 10, total 1000, rate 2, settlement on 10/11/2026 and
    // commission 20.
    EXPECT_EQ(contents(QStringLiteral("marcos.txt")),
              ";03/11/2026;5001;1000;1;Supermercado Boa Vista Ltda;1001;PICANHA BOVINA RESFRIADA;100;10;10;1000;2;"
              "T1;1000;10/11/2026;100;20;0;0;;\r\n");
    EXPECT_FALSE(w->Gauge1->isVisible());
    EXPECT_TRUE(errors.isEmpty());
}

// Two ways of backing out at different points: No ends the export before the save dialog, and
// cancelling the dialog ends it afterwards. Neither brings a second message.
TEST_F(CommissionExport, AnsweringNoOrCancellingWritesNothing)
{
    type(w->edtAgenteVenda, QStringLiteral("1"));
    {
        Clerk clerk;
        clerk.answer = QMessageBox::No;
        w->B_Exportar->click();
        EXPECT_EQ(clerk.messages.size(), 1);
        EXPECT_TRUE(clerk.proposedFile.isEmpty()) << "no save dialog";
    }
    {
        Clerk clerk; // cancels the save dialog
        w->B_Exportar->click();
        EXPECT_FALSE(clerk.proposedFile.isEmpty());
        EXPECT_EQ(clerk.messages.size(), 1);
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// The Clerk has a file name ready, so the empty directory cannot be explained by a cancelled save
// dialog.
TEST_F(CommissionExport, AnAgentWithoutCommissionsGetsNoFile)
{
    type(w->edtAgenteVenda, QString::number(kQuietAgent));
    Clerk clerk;
    clerk.saveAs = dir.filePath(QStringLiteral("joana.txt"));
    w->B_Exportar->click();
    // Entry 0 is the confirmation question, so the answer to look for is entry 1. value() gives an
    // empty text if it is missing, which fails the comparison without stopping the test.
    EXPECT_EQ(clerk.messages.value(1), "Não foi localizado comissões para este agente!");
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_FALSE(w->Gauge1->isVisible());
}

// The period is checked before the clerk is asked to confirm, so its message is the only one. The
// direct call below must show the same message and also return a reason.
TEST_F(CommissionExport, AReversedPeriodIsToldAsTheReportTellsIt)
{
    type(w->edtAgenteVenda, QStringLiteral("1"));
    setPeriod(QDate(2026, 11, 30), QDate(2026, 11, 1));
    {
        Clerk clerk;
        clerk.saveAs = dir.filePath(QStringLiteral("marcos.txt"));
        w->B_Exportar->click();
        EXPECT_EQ(clerk.messages, QStringList({"A Data inicial não pode ser maior que a final!"}));
    }
    {
        Clerk clerk;
        EXPECT_FALSE(w->GerarArquivo(dir.filePath(QStringLiteral("marcos.txt"))).isEmpty());
        EXPECT_EQ(clerk.messages, QStringList({"A Data inicial não pode ser maior que a final!"}));
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// The chosen file already exists with last week's text. A failure halfway through the export must
// leave that text as it was, neither emptied nor partly replaced.
TEST_F(CommissionExport, AFailedWriteIsToldAndTheChosenFileKeepsItsContents)
{
    QFile old(dir.filePath(QStringLiteral("marcos.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("semana passada\r\n");
    // Closing writes the text out, so it is on disk before the export starts.
    old.close();
    type(w->edtAgenteVenda, QStringLiteral("1"));
    // The deductions' statement fails while the file is being written.
    host.exec(QStringLiteral("ALTER TABLE talmo_fin.recebimento_fatura RENAME TO recebimento_fatura_fora"));
    Clerk clerk;
    clerk.saveAs = old.fileName();
    w->B_Exportar->click();
    // The question and the failure, nothing between them. ASSERT, because the second entry is read
    // next.
    ASSERT_EQ(clerk.messages.size(), 2);
    // The message shows the path with the platform's own separators, so the expected path is
    // converted in the same way.
    EXPECT_TRUE(clerk.messages[1].startsWith(QStringLiteral("O arquivo não foi gerado:\r\n")
                                             + QDir::toNativeSeparators(old.fileName())))
        << clerk.messages[1].toStdString();
    EXPECT_TRUE(clerk.messages[1].contains(QStringLiteral("recebimento_fatura"), Qt::CaseInsensitive));
    EXPECT_EQ(contents(QStringLiteral("marcos.txt")), "semana passada\r\n");
    EXPECT_FALSE(w->Gauge1->isVisible());
    EXPECT_TRUE(errors.isEmpty()) << "told in the window's own message";
}

// A caller through the meta-object cannot rely on the window's message boxes, so GerarPdf and
// GerarArquivo must return the reason as text, and a file already at the path must keep its
// contents.
TEST_F(CommissionExport, TheHostIsToldWhyNoFileWasWritten)
{
    // One Clerk for the whole test: its messages add up over all the calls, so the check at the
    // end covers each of them.
    Clerk clerk;
    // The EXPECT fails when the entry cannot be called by name; otherwise an unanswered call would
    // leave error empty and look like a success.
    auto call = [this](const char* entry, const QString& path) {
        QString error;
        EXPECT_TRUE(QMetaObject::invokeMethod(w.get(), entry, Qt::DirectConnection, Q_RETURN_ARG(QString, error),
                                              Q_ARG(QString, path)));
        return error;
    };
    type(w->edtAgenteVenda, QString::number(kQuietAgent));
    EXPECT_EQ(call("GerarArquivo", dir.filePath("joana.txt")), "Não foi localizado comissões para este agente!");

    type(w->edtAgenteVenda, QStringLiteral("1"));
    FullDisk disk;
    disk.put("comissoes.pdf", "de ontem");
    disk.put("comissoes.txt", "de ontem");
    // The old files go in before the disk is filled, since afterwards there would be no room for
    // them.
    disk.fill();
    for (const char* entry : {"GerarPdf", "GerarArquivo"}) {
        SCOPED_TRACE(entry);
        // Comparing through std::string compares the characters; == between two plain C strings
        // would compare addresses.
        const QString file = disk.filePath(entry == std::string("GerarPdf") ? "comissoes.pdf" : "comissoes.txt");
        const QString error = call(entry, file);
        EXPECT_TRUE(error.contains(disk.reason())) << "the system's reason: " << error.toStdString();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "de ontem");
    }
    // Hidden files are listed too, so a temporary file left behind by a failed write would show up
    // here.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"comissoes.pdf", "comissoes.txt"}));
    EXPECT_FALSE(clerk.messages.contains("Arquivo gerado com sucesso!"));
    EXPECT_TRUE(errors.isEmpty());
}

// The window is already open when the language changes, so its texts have to be replaced in place.
// Portuguese comes last in the list, which also tests the way back from a translation.
TEST_F(CommissionWindow, FollowsTheLanguageOfTheSession)
{
    struct Case {
        int language;
        const char* title;
        const char* pageBreak;
    };
    for (const Case& c : {Case{2, "Comisiones por Liquidación", "Salto de Página por Agente de Ventas"},
                          Case{3, "Commissions by Settlement", "Page Break per Sales Agent"},
                          Case{1, "Comissões por Liquidação", "Quebrar Página por Agente de Vendas"}}) {
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(c.language);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(w->ckbQuebrarPaginaAgenteVenda->text(), QString::fromUtf8(c.pageBreak));
    }
    // Its messages too.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(3);
    setPeriod(QDate(2026, 11, 30), QDate(2026, 11, 1));
    Clerk clerk;
    w->B_Visualiza->click();
    EXPECT_EQ(clerk.messages, QStringList({"The start date cannot be later than the end date!"}));
    // Returns the dispatcher, reached through a global, to the language this window opened in.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
}

} // namespace

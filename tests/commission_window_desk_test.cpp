// The commission window at the sales administrator's desk: dates typed as he
// types them, after a warning too, and a window that opens again as he left it.
#include "commission_fixture.h"

#include "forms/create_form.h"
#include "forms/num_edit.h"
#include "forms/preview.h"
#include "platform/app/application.h"
#include "platform/report/page_viewer.h"
#include "platform/report/report.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/speed_button.h"
#include "reports/commission/commission_choices.h"
#include "reports/commission/r_comissoes_liquidacao_novo.h"
#include "session/deployment_settings.h"
#include "support/modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace talmo;
using namespace talmo::test;
using talmo::forms::createForm;

namespace {

// Drives the commission window through key presses and clicks, as a user would, and checks what it
// reports, previews and remembers. Modal windows opened by a click are answered by the clerk
// callback, which notes message texts and previewed periods in lists that the tests read after the
// click returns. Exceptions that reach the application's handler are collected in a list too. The
// last test leaves the window out and checks the stored choices directly against a settings file.
class CommissionDesk : public CommissionFixture {
protected:
    LibraryScope library;
    QStringList errors;
    QStringList messages;
    QStringList previewed; // the periods of the reports previewed, "dd/MM/yyyy-dd/MM/yyyy"

    void SetUp() override
    {
        CommissionFixture::SetUp();
        library.dbSync(host.db());
        app::Application::instance()->setOnException(
            app::Application::instance(),
            [this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        // Both companies are needed: one test picks company 2 and expects to find it again.
        host.exec(QStringLiteral("INSERT INTO talmo.empresas_permitidas VALUES (1, 'FATURAMENTO')"));
        host.exec(QStringLiteral("INSERT INTO talmo.empresas_permitidas VALUES (2, 'FATURAMENTO')"));
            // The date lies inside 01/11/2026 to 30/11/2026, the period the tests preview, so the
            // report has something to print.
            sale({.key = 1, .weight = 100, .price = 10, .rate = 2}, QDate(2026, 11, 10));
    }

    // Shows the window and waits until it is active, because focus checks and typed keys depend on
    // that. Without an argument it uses the fixture's database. The wait is an EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<TF_RComissoesLiquidacaoNovo> open(db::Database* on = nullptr)
    {
        auto w = createForm<TF_RComissoesLiquidacaoNovo>(nullptr, on ? on : &database);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    // Answers message boxes with OK and closes a preview once its pages are there.
    ModalDriver clerk{[this](QWidget* shown) {
        // The text is noted before the click, which closes the box.
        if (auto* box = qobject_cast<QMessageBox*>(shown)) {
            messages << box->text();
            box->button(QMessageBox::Ok)->click();
        } else if (auto* preview = qobject_cast<TF_Preview*>(shown)) {
            // Closing earlier would let a report without pages pass as previewed. The wait keeps
            // events running, so the preview can go on loading meanwhile.
            EXPECT_TRUE(QTest::qWaitFor([preview] { return preview->executed() && preview->ppViewer1->pageCount() > 0; }));
            // The period is read from the window's own date fields, so the preview has to be a
            // direct child of the commission window.
            auto* window = qobject_cast<TF_RComissoesLiquidacaoNovo*>(preview->parentWidget());
            previewed << window->cxDateEdit1->text() + u'-' + window->cxDateEdit2->text();
            preview->close();
        } else {
            // Any other modal window is closed without a note, so that it does not block the test.
            shown->close();
        }
    }};

    // Makes the window active again after a modal one has closed, since
    // QApplication::focusWidget() is null while no window of the application is active. A failed
    // ASSERT leaves this function but not the calling test.
    void activate(QWidget* w)
    {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

TEST_F(CommissionDesk, DatesTypedAfterAWarningOrBackFromTheNextFieldAreTaken)
{
    const auto w = open();
    // Start 30/11 and end 01/11 are the wrong way round, which brings up the warning.
    w->cxDateEdit1->setDate(QDate(2026, 11, 30));
    w->cxDateEdit2->setDate(QDate(2026, 11, 1));
    w->B_Visualiza->click();
    activate(w.get());
    EXPECT_EQ(messages, QStringList({"A Data inicial não pode ser maior que a final!"}));
    ASSERT_EQ(QApplication::focusWidget(), w->cxDateEdit1) << "the warning sends the clerk to the start date";
    // The whole date is selected, so the digits typed next replace it instead of being added at
    // the cursor.
    EXPECT_EQ(w->cxDateEdit1->selectedText(), "30/11/2026");
    QTest::keyClicks(w->cxDateEdit1, QStringLiteral("01112026"));

    // On to the rate, then back to the end date.
    QTest::keyClick(w->cxDateEdit1, Qt::Key_Tab);
    // Tab order matters here: start date, end date, then NumEdit2.
    QTest::keyClick(w->cxDateEdit2, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->NumEdit2);
    QTest::keyClick(w->NumEdit2, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->cxDateEdit2);
    // Typed straight after Shift+Tab with no click or selection, so coming back by keyboard must
    // leave the field ready to be overwritten.
    QTest::keyClicks(w->cxDateEdit2, QStringLiteral("30112026"));

    w->B_Visualiza->click();
    EXPECT_EQ(w->cxDateEdit1->date(), QDate(2026, 11, 1));
    EXPECT_EQ(w->cxDateEdit2->date(), QDate(2026, 11, 30));
    // Still the one warning from before: the corrected period raises no second.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(previewed, QStringList({"01/11/2026-30/11/2026"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(CommissionDesk, AHalfTypedDateStopsTheReportWithAMessage)
{
    const auto w = open();
    w->cxDateEdit1->setDate(QDate(2026, 11, 1));
    // Focus starts elsewhere, so the click below really enters the date field.
    w->NumEdit2->setFocus();
    // A click into the day, then a date the clerk did not finish.
    w->cxDateEdit2->setCursorPosition(1);
    // The cursor was put after the first digit, and its rectangle gives a point inside the day to
    // click on.
    QTest::mouseClick(w->cxDateEdit2, Qt::LeftButton, {},
                      w->cxDateEdit2->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
    // The day, the month and one digit of the year. The three places left open appear as
    // underscores in the message, 30/11/1___.
    QTest::keyClicks(w->cxDateEdit2, QStringLiteral("30/11/1"));
    w->B_Visualiza->click();
    activate(w.get());
    // The next line reads messages[0], so an empty list must stop the test here.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Data inválida: 30/11/1___")) << messages[0].toStdString();
    EXPECT_TRUE(previewed.isEmpty()) << "no report on a date the clerk did not finish";
    EXPECT_EQ(QApplication::focusWidget(), w->cxDateEdit2);

    // No click first: after the message the field must take a full date over the half-typed one.
    QTest::keyClicks(w->cxDateEdit2, QStringLiteral("30112026"));
    w->B_Visualiza->click();
    EXPECT_EQ(previewed, QStringList({"01/11/2026-30/11/2026"}));
}

TEST_F(CommissionDesk, TheWindowOpensAgainAsTheUserLeftIt)
{
    {
        // The inner block destroys this window before the second one opens, so what the second
        // shows cannot come from the first still being alive.
        const auto w = open();
        w->DBLookupComboBox1->setCurrentIndex(w->DBLookupComboBox1->findData(2));
        w->cxDateEdit1->setDate(QDate(2026, 11, 1));
        w->cxDateEdit2->setDate(QDate(2026, 11, 30));
        w->NumEdit2->setFocus();
        // Selected so that the typed rate replaces the old value. The comma is the decimal sign,
        // and 2,5 is read back as 2.5 below.
        w->NumEdit2->selectAll();
        QTest::keyClicks(w->NumEdit2, QStringLiteral("2,5"));
        w->findChild<QRadioButton*>("rgOpcaoImpressao_1")->click();
        w->findChild<QRadioButton*>("rgAgrupamento_1")->click();
        w->ckbQuebrarPaginaAgenteVenda->click();
        w->B_Sair->click();
    }
    const auto again = open();
    EXPECT_EQ(again->DBLookupComboBox1->currentData().toInt(), 2);
    EXPECT_EQ(again->cxDateEdit1->date(), QDate(2026, 11, 1));
    EXPECT_EQ(again->cxDateEdit2->date(), QDate(2026, 11, 30));
    EXPECT_EQ(again->NumEdit2->value(), 2.5);
    EXPECT_EQ(again->lbAliquota->text(), "");
    EXPECT_TRUE(again->findChild<QRadioButton*>("rgOpcaoImpressao_1")->isChecked());
    EXPECT_TRUE(again->findChild<QRadioButton*>("rgAgrupamento_1")->isChecked());
    EXPECT_TRUE(again->ckbQuebrarPaginaAgenteVenda->isChecked());
    // The team and the agent are chosen anew each time.
    EXPECT_EQ(again->edtEquipeVenda->text(), "0");
    EXPECT_EQ(again->edtAgenteVenda->value(), 0);

    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST(CommissionChoicesStore, WhatTheWindowCannotShowIsNotRestored)
{
    // Declared before the store, so the store is destroyed, and writes its file, before the
    // directory is removed.
    const QTemporaryDir dir;
    QSettings store(dir.filePath(QStringLiteral("escolhas.ini")), QSettings::IniFormat);
    reports::CommissionChoices kept;
    kept.empresa = 2;
    kept.dataIni = QDate(2026, 11, 1);
    kept.dataFim = QDate(2026, 11, 30);
    kept.aliquota = 2.5;
    kept.opcaoImpressao = 1;
    kept.agrupamento = 1;
    kept.quebrarPagina = true;
    struct Case {
        const char* name;
        const char* key;
        QVariant value; // invalid: the key removed
        bool restored;
    };
    // The first case changes nothing and must come back whole. The others spoil one key each, and
    // that is enough for load to return nothing at all, not the remaining good values.
    const Case cases[] = {
        {"as kept", nullptr, {}, true},
        {"a date that is none", "DataFinal", QStringLiteral("2026-02-31"), false},
        {"a kind the window has not", "OpcaoImpressao", 7, false},
        {"a negative rate", "Aliquota", -1.0, false},
        {"a company that is no number", "Empresa", QStringLiteral("um"), false},
        {"a grouping missing", "Agrupamento", QVariant(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, or the key spoiled by the last one could linger.
        store.clear();
        // Saved in lower case with a trailing space, yet found below under FATURAMENTO: the user
        // name is trimmed and upper-cased on the way in.
        ASSERT_TRUE(kept.save(store, QStringLiteral("faturamento ")));
        if (c.key) {
            store.beginGroup(QStringLiteral("ComissoesLiquidacao/FATURAMENTO"));
            if (c.value.isValid())
                store.setValue(QString::fromLatin1(c.key), c.value);
            else
                store.remove(QString::fromLatin1(c.key));
            // An open group would be put in front of the keys that load reads, and it would find
            // nothing.
            store.endGroup();
        }
        const auto back = reports::CommissionChoices::load(store, QStringLiteral("FATURAMENTO"));
        EXPECT_EQ(back.has_value(), c.restored);
        if (c.restored) {
            EXPECT_EQ(*back, kept);
        }
    }
    EXPECT_FALSE(reports::CommissionChoices::load(store, QStringLiteral("OUTRO")).has_value());
    // A user name is never a path into the store.
    ASSERT_TRUE(kept.save(store, QStringLiteral("../Database/Password")));
    store.beginGroup(QStringLiteral("Database"));
    EXPECT_TRUE(store.childKeys().isEmpty());
    store.endGroup();
}

} // namespace

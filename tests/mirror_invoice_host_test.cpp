// Mirror invoices from end to end: the host's invoice window, the loaded
// plug-in's entry point, and the pages its printer component receives.
#include "hostdb/host_database.h"
#include "hostdb/invoices.h"
#include "lib/espelho_nota_saida.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/textprint/rdprint.h"
#include "support/host_db.h"
#include "support/fake_lp.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "support/print_dialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QDialog>
#include <QLibrary>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talmo::test::HostDb;
using talmo::test::ModalDriver;
namespace ref = talmo::hostdb::reference_invoice;

namespace {

// The texts placed at a cell of a page; blocks may overprint each other.
QStringList texts(const talmo::textprint::Page& page, int line, int column)
{
    // Keeps the order in which the texts were placed, and is empty when nothing was placed in the
    // cell.
    QStringList found;
    for (const auto& p : page.placements)
        if (p.linha == line && p.coluna == column)
            found << p.texto;
    return found;
}

// The text placed last in the cell, the one on top where blocks overprint. An empty result may
// mean an empty cell or an empty text, so checks for a blank cell go through texts() and
// expectCell().
QString at(const talmo::textprint::Page& page, int line, int column)
{
    const QStringList found = texts(page, line, column);
    return found.isEmpty() ? QString() : found.last();
}

// `text` null: nothing in the cell; empty: something; otherwise that text among what is there.
void expectCell(const QStringList& found, const QString& text)
{
    // Null has to be tested first, since isEmpty() is true for a null string as well. In the case
    // tables QString() is null, while "" makes a string that is empty but not null. The last
    // branch wants a whole text, trailing spaces included, not a part of one.
    if (text.isNull())
        EXPECT_TRUE(found.isEmpty()) << found.join('|').toStdString();
    else if (text.isEmpty())
        EXPECT_FALSE(found.isEmpty());
    else
        EXPECT_TRUE(found.contains(text)) << found.join('|').toStdString();
}

// Looks in every column of the line and accepts a part of a text, for lines whose exact column or
// wording a test does not fix.
bool lineHas(const talmo::textprint::Page& page, int line, const QString& text)
{
    for (const auto& p : page.placements)
        if (p.linha == line && p.texto.contains(text))
            return true;
    return false;
}

// Each test loads the plug-in, gives it the database and ends it again, so nothing the plug-in
// holds passes from one test to the next. The window and the plug-in work on the same database
// handle.
class MirrorInvoiceHostTest : public ::testing::Test {
protected:
    HostDb host;
    QLibrary plugin{TALMO_PLUGIN_PATH};
    talmo::db::Database hostDatabase;
    QTemporaryDir out;

    void SetUp() override
    {
        ASSERT_TRUE(plugin.load()) << plugin.errorString().toStdString();
        auto dbSync = reinterpret_cast<void (*)(void*, void*, void*)>(plugin.resolve("DBSync"));
        // The cast fixes the signature by hand: the compiler cannot check it against the exported
        // function, so a change there must be repeated here. The same holds for the entries and
        // LibExit.
        dbSync(nullptr, &host.db(), nullptr);
        hostDatabase.bindHandle(&host.db());
    }
    void TearDown() override
    {
        // LibExit is code of the plug-in, so it has to run before the unload.
        reinterpret_cast<void (*)()>(plugin.resolve("LibExit"))();
        plugin.unload();
    }

    // Ticks the invoices in the window's grid as a clerk would and prints.
    std::vector<talmo::textprint::Page> print(int company, const QList<qint64>& keys,
                                              const char* entryName = "ex_impressao_nota_espelho_varinto")
    {
        // The company is set before the window is built, so that the window and the entry both
        // find it in place.
        talmo::hostdb::setSessionCompany(host.db(), company);
        auto entry = reinterpret_cast<void (*)(QObject* const*)>(plugin.resolve(entryName));
        // The window calls back with the entry's name and its own variable. The name is ignored,
        // because the function has already been resolved from entryName.
        TF_Espelho_Nota_Saida window(&hostDatabase, [&](const QString&, QObject* const* w) { entry(w); });
        // A date range wide enough that the sample invoices are chosen by company and key, not by
        // date.
        window.setFilter(company, QDate(2000, 1, 1), QDate(2100, 12, 31));
        auto* grid = window.findChild<QAbstractItemView*>();
        auto* list = window.findChild<talmo::db::Query*>("Q_Nota_Saida");
        const int keyColumn = list->fieldByName("SEQUENCIAL_NOTA_SAIDA").index();
        // The grid's row numbers are used as row numbers of the query, so the two must stay in the
        // same order. A key that is not in the list ticks nothing and raises no error here; the
        // callers notice it by the number of pages.
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (keys.contains(list->value(row, keyColumn).toLongLong())) {
                grid->model()->setData(grid->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
                grid->setCurrentIndex(grid->model()->index(row, 0)); // the row the clerk is on
            }
        auto* printer = window.findChild<talmo::textprint::RDprint*>("RDprint");
        // Must come before window.print(), so that the run goes to the dump file.
        printer->setOutputFile(out.filePath("espelho.dump"), talmo::textprint::OutputKind::PageDump);
        // Accepts whatever dialog appears, so an unexpected message is answered too and does not
        // show up as a failure by itself.
        ModalDriver acceptPrinter([](QWidget* w) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->accept();
        });
        window.print(QString::fromLatin1(entryName));
        EXPECT_TRUE(acceptPrinter.appeared()) << "the printer dialog is asked when not previewing";
        EXPECT_FALSE(printer->isOpen());
        // Returned by value, as the printer is destroyed with the window at the end of this
        // function.
        return printer->pages();
    }
};

// The keys are passed as A, E, B, yet the pages must come as 001001, 001002, 001005: the order
// follows the invoice number, not the order of the request.
TEST_F(MirrorInvoiceHostTest, PrintsOnePageAnInvoiceInAscendingNumber)
{
    const auto pages = print(1, {ref::A_FiveItemsDiscount, ref::E_TwoNatures, ref::B_ThirteenItemsDiscount});
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(at(pages[0], 7, 148), "001001");
    EXPECT_EQ(at(pages[1], 7, 148), "001002");
    EXPECT_EQ(at(pages[2], 7, 148), "001005");
    EXPECT_TRUE(QFileInfo(out.filePath("espelho.dump")).size() > 0);
}

TEST_F(MirrorInvoiceHostTest, PlacesEachBlockOfTheReferenceInvoices)
{
    struct Case {
        const char* what;
        int company;
        qint64 invoice;
        int line;
        int column;
        QString text; // empty: the cell must hold something
    };
    // The discount block moves down with the number of items: its SUBTOTAL line is expected on 35
    // for five items, 36 for ten and 37 for thirteen. For five items the total stands three lines
    // further, on 38.
    const Case cases[] = {
        {"five items end on 32", 1, ref::A_FiveItemsDiscount, 32, 5, ""},
        {"no sixth item", 1, ref::A_FiveItemsDiscount, 33, 5, QString()},
        {"discount from 35", 1, ref::A_FiveItemsDiscount, 35, 121, "SUBTOTAL.........: "},
        {"total on 38", 1, ref::A_FiveItemsDiscount, 38, 121, "VALOR TOTAL......: "},
        {"thirteen items: discount from 37", 1, ref::B_ThirteenItemsDiscount, 37, 121, "SUBTOTAL.........: "},
        {"ten items: second range", 1, ref::L_TenItems, 36, 121, "SUBTOTAL.........: "},
        {"two natures: freight line on 60", 1, ref::E_TwoNatures, 60, 10, "Base Cálculo FRETE:"},
        {"blank volume kind", 1, ref::D_BlankVolumeKind, 54, 34, "DIVERSOS"},
        {"intrastate clause", 2, ref::F_IntrastateFreightClause, 57, 10,
         "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"},
        {"responsibility on 59", 2, ref::F_IntrastateFreightClause, 59, 10,
         "RESPONSAVEL PELO ICMS - VARINTO INDUSTRIA DE ALIMENTOS LTDA"},
        {"legal block of the SOAP company", 2, ref::G_SoapSubstitution, 62, 10,
         "O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS"},
        {"order block", 1, ref::H_OrderAndLoad, 62, 10,
         "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."},
        {"IPI rate column", 3, ref::C_Ipi, 28, 148, ""},
    };
    for (const Case& c : cases) {
        // Names the case in any failure below, since all cases share the same lines of code. A
        // wrong cell lets the next case run, but a wrong page count ends the test.
        SCOPED_TRACE(c.what);
        const auto pages = print(c.company, {c.invoice});
        ASSERT_EQ(pages.size(), 1u);
        const QStringList found = texts(pages[0], c.line, c.column);
        expectCell(found, c.text);
    }
}

TEST_F(MirrorInvoiceHostTest, TwoNaturesFillTheSummaryLines)
{
    const auto pages = print(1, {ref::E_TwoNatures});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(at(pages[0], 57, 10), "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota");
    // Checks a part of the text, and "5101" is also contained in "5101.1", so it is the next check
    // that proves the second nature has a line of its own.
    EXPECT_TRUE(lineHas(pages[0], 58, "5101"));
    // Either decimal separator is accepted in the code.
    EXPECT_TRUE(lineHas(pages[0], 59, "5101,1") || lineHas(pages[0], 59, "5101.1"));
}

// Every layout's entry on the sample invoices made for it.
TEST_F(MirrorInvoiceHostTest, EveryLayoutPrintsItsCases)
{
    struct Case {
        const char* what;
        const char* entry;
        QList<qint64> invoices;
        int page; // 0-based, of the pages of the run
        int line;
        int column;
        QString text; // empty: the cell must hold something; null: nothing
    };
    // The exported names do not follow one pattern: tesma's has no underscores. Each is therefore
    // written out whole, as resolve() needs the exact name.
    const char* korbalen = "ex_impressao_nota_espelho_korbalen";
    const char* tesma = "ex_impressaonotaespelhotesma";
    const char* vantorelia = "ex_impressao_nota_espelho_vantorelia";
    const char* quemira = "ex_impressao_nota_espelho_quemira";
    const Case cases[] = {
        {"45 rows: carried on 52", korbalen, {ref::K_FortyFiveItems}, 0, 89, 153, "01 / 03"},
        {"45 rows: brought forward", korbalen, {ref::K_FortyFiveItems}, 2, 89, 153, "03 / 03"},
        {"40 rows: two pages", korbalen, {ref::O_FortyItems}, 1, 89, 153, "02 / 02"},
        {"20 rows: no page count", korbalen, {ref::P_TwentyItems}, 0, 89, 153, QString()},
        {"20 rows: last on 51", korbalen, {ref::P_TwentyItems}, 0, 51, 1, ""},
        {"foreign customer", korbalen, {ref::I_Foreign}, 0, 15, 110, "00.000.000/0000-00"},
        {"foreign customer's state registration", korbalen, {ref::I_Foreign}, 0, 20, 115, "ISENTO"},
        {"Suframa: no rate", korbalen, {ref::J_Suframa, ref::M_ElevenItems}, 0, 32, 160, QString()},
        {"then a rate again", korbalen, {ref::J_Suframa, ref::M_ElevenItems}, 1, 32, 160, ""},
        {"quantity 0: column 79 empty", tesma, {ref::Q_ZeroQuantity}, 0, 31, 79, QString()},
        {"4 items: discount on 36", tesma, {ref::Q_ZeroQuantity}, 0, 36, 9, "DESCONTO (5,00%) :"},
        {"no state: no summary", tesma, {ref::R_NoState}, 0, 75, 85, QString()},
        {"no state: the order block", tesma, {ref::R_NoState}, 0, 81, 10, ""},
        {"below the price list: twelve entries", tesma, {ref::S_BelowPriceList}, 0, 75, 58, "Produto   Valor Pauta"},
        {"driver line", tesma, {ref::S_BelowPriceList}, 0, 84, 10, ""},
        {"vantorelia: items from 21", vantorelia, {ref::A_FiveItemsDiscount}, 0, 21, 5, ""},
        {"vantorelia: company block", vantorelia, {ref::A_FiveItemsDiscount}, 0, 4, 5, ""},
        {"quemira: Suframa row after the products", quemira, {ref::J_Suframa}, 0, 24, 9, "Desconto Referente ICMS Suframa"},
        {"quemira: its amount", quemira, {ref::J_Suframa}, 0, 24, 140, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pages = print(1, c.invoices, c.entry);
        // Strictly greater, because page counts from 0: page 2 needs at least three pages. Without
        // this check a short run would read past the end of the vector.
        ASSERT_GT(int(pages.size()), c.page);
        const QStringList found = texts(pages[std::size_t(c.page)], c.line, c.column);
        expectCell(found, c.text);
    }
}

TEST_F(MirrorInvoiceHostTest, QuemiraShowsBoxesTwiceAndTheFreightClause)
{
    const auto pages = print(1, {ref::T_BoxesFreight, ref::U_NoFreight}, "ex_impressao_nota_espelho_quemira");
    ASSERT_EQ(pages.size(), 2u);
    // The item billed in boxes: its quantity in the weight column too.
    EXPECT_FALSE(at(pages[0], 21, 60).isEmpty());
    // Two empty cells would also be equal, which is why the cell is first checked to hold
    // something.
    EXPECT_EQ(at(pages[0], 21, 97), at(pages[0], 21, 60));
    bool clause = false;
    // The clause may stand in any cell, so only its ending is matched. The second invoice, printed
    // in the same run, must not carry the first one's clause over.
    for (const auto& p : pages[0].placements)
        clause = clause || p.texto.endsWith(QStringLiteral("FRETE R$ 150,00"));
    EXPECT_TRUE(clause);
    for (const auto& p : pages[1].placements)
        EXPECT_FALSE(p.texto.contains(QStringLiteral("CLAUSULA CIF")));
}

// The billing clerk prints korbalen without the preview and, in the print
// dialog, chooses "Print to File (PDF)" with a file name: the pages go to that
// file, and nothing to the printer queue.
TEST_F(MirrorInvoiceHostTest, PrintingWithoutPreviewWritesTheFileChosenInThePrintDialog)
{
    // Made before anything is printed, so that a job sent to the queue is recorded and wasCalled()
    // can tell at the end.
    talmo::test::FakeLp lp(talmo::test::FakeLp::recording());
    talmo::hostdb::setSessionCompany(host.db(), 1);
    auto entry = reinterpret_cast<void (*)(QObject* const*)>(plugin.resolve("ex_impressao_nota_espelho_korbalen"));
    // The print() helper is not used here: it sets an output file and accepts the dialog
    // unchanged, while this test needs the target to come from the dialog.
    TF_Espelho_Nota_Saida window(&hostDatabase, [&](const QString&, QObject* const* w) { entry(w); });
    window.setFilter(1, QDate(2000, 1, 1), QDate(2100, 12, 31));
    window.show();
    auto* layout = window.findChild<QComboBox*>(QStringLiteral("cbLayout"));
    // Finds the layout by the data of the item, the entry's name, so the caption shown may change.
    layout->setCurrentIndex(layout->findData(QStringLiteral("ex_impressao_nota_espelho_korbalen")));
    auto* preview = window.findChild<QCheckBox*>(QStringLiteral("chkVisualizar"));
    preview->setChecked(false);
    window.findChild<QPushButton*>(QStringLiteral("btnMarcarTodas"))->click();
    const QString pdf = out.filePath(QStringLiteral("notas.pdf"));
    QStringList otherWindows;
    // Has to be in place before the print button is clicked, as click() does not return until the
    // print dialog has been answered.
    talmo::test::ModalDriver clerk([&](QWidget* w) {
        if (auto* dialog = qobject_cast<QPrintDialog*>(w)) {
            if (!talmo::test::printToFile(dialog, pdf)) {
                ADD_FAILURE() << "the print dialog offers no file";
                // Rejecting the dialog lets the click return, so the test ends with a failure and
                // does not hang.
                dialog->reject();
            }
        } else {
            // Other windows are noted and closed so that the run can go on; the check after the
            // click then fails with their texts.
            otherWindows << talmo::test::visibleText(w);
            w->close();
        }
    });
    window.findChild<QPushButton*>(QStringLiteral("btnImprimir"))->click();
    EXPECT_TRUE(clerk.appeared());
    EXPECT_TRUE(otherWindows.isEmpty()) << otherWindows.join('|').toStdString();
    EXPECT_FALSE(lp.wasCalled()) << "the job went to the printer queue";
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file starts with these characters, so a page dump or plain text under the same name
    // would fail.
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    auto* printer = window.findChild<talmo::textprint::RDprint*>("RDprint");
    // Rules out a run of no pages, which the comparison below could otherwise pass as 0 equal to
    // 0.
    EXPECT_GT(printer->pageCount(), 0);
    // The page count in the file can be checked only where the text extraction tool is installed;
    // elsewhere the test ends with the checks above.
    if (talmo::test::hasPdfToText())
        EXPECT_EQ(talmo::test::pdfPages(pdf).size(), printer->pageCount());
}

} // namespace

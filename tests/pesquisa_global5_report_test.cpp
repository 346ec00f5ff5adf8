// The report lookup: its parameter record, ticking rows in multi-select
// mode, the active/inactive filter and its colours, and its failures.
#include "lookup/pesquisa_global5_report.h"
#include "lookup_fixture.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/widgets/grid_table_view.h"
#include "platform/widgets/speed_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using talmo::db::Query;
using talmo::test::press;
using talmo::test::type;
using talmo::widgets::GridTableView;

namespace {

// SEL is a constant 0, so each row starts unticked. It takes grid column 0 and puts the code in
// column 1.
const QString kMulti = QStringLiteral("select 0 SEL, codigo \"Código\", nome \"Nome\" from talmo.cliente");
// Has no SEL, yet its code is still found in grid column 1, because the tick column keeps its
// place while hidden.
const QString kAtivos = QStringLiteral("select codigo \"Código\", nome \"Nome\", ativo ATIVO from talmo.cliente");

class ReportLookupTest : public talmo::test::LookupFixture {
protected:
    // One dialog serves all calls within a test, so whatever one call leaves behind meets the next
    // one.
    TF_PesquisaGlobal5Report dialog;

    GridTableView* grid() { return dialog.cxGrid1DBTableView1; }
    // The codes in the order the grid shows them.
    QList<int> shownCodes(int codeColumn)
    {
        QList<int> out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            out << grid()->model()->index(r, codeColumn).data(Qt::EditRole).toInt();
        return out;
    }
    // Takes the position on screen and not the row of the statement; the two differ once the grid
    // is sorted. The click goes to the viewport because visualRect() uses its coordinates.
    void tick(int displayRow)
    {
        const QRect cell = grid()->visualRect(grid()->model()->index(displayRow, 0));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void clickTitle(int column)
    {
        QHeaderView* header = grid()->horizontalHeader();
        // The middle of the title, since a press near the edge would grab the resize handle
        // instead of sorting.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // The values of a new dialog. Open() has to restore them whichever way it ends, so a caller
    // sets its parameters again before each call.
    void expectReset()
    {
        const TParametrosPesquisa& p = dialog.parametrosPesquisa;
        EXPECT_EQ(p.Sql, "");
        EXPECT_EQ(p.ResultField, QVariant(1));
        EXPECT_EQ(p.DefaultField, QVariant(2));
        EXPECT_EQ(p.DefaultOperator, QVariant(3));
        EXPECT_EQ(p.nomeCampoAtivo, "");
        EXPECT_EQ(p.Style, pgWordSearch);
        EXPECT_FALSE(p.utilizaMultiplasSelecao);
    }
    // Sets only the statement and the mode; a test sets the result field, default field or active
    // column beforehand. Cancelling gives no value, while confirming gives a list that may be
    // empty.
    std::optional<QStringList> open(const QString& sql, bool multi, std::function<void()> act)
    {
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = multi;
        return drive(&dialog, [&] { return dialog.Open(); }, act);
    }
};

TEST_F(ReportLookupTest, DefinitionOfTheDialogAndItsGrid)
{
    // Checks the untouched dialog first, which makes these values the baseline for the later
    // checks after each call.
    expectReset();
    EXPECT_EQ(dialog.objectName(), "F_PesquisaGlobal5Report");
    EXPECT_EQ(dialog.windowTitle(), "Pesquisa ");
    QStringList names;
    for (int c = 0; c < grid()->gridColumnCount(); ++c)
        names << grid()->gridColumn(c)->objectName();
    // One tick column, Column2 to Column10 and the active flag make eleven, so index 11 below is
    // the first one out of range.
    QStringList expected{"grdColunSelecionado"};
    for (int i = 2; i <= 10; ++i)
        expected << QString("cxGrid1DBTableView1Column%1").arg(i);
    expected << "grdAtivo";
    EXPECT_EQ(names, expected);
    EXPECT_THROW(grid()->gridColumn(11), talmo::db::IndexError);
    EXPECT_TRUE(dialog.grdColunSelecionado->isCheckBox());
    EXPECT_EQ(dialog.grdColunSelecionado->valueChecked(), "1");
    EXPECT_EQ(dialog.grdColunSelecionado->valueUnchecked(), "0");
    EXPECT_EQ(dialog.grdColunSelecionado->width(), 41);
    EXPECT_TRUE(dialog.grdColunSelecionado->isEditable());
    EXPECT_FALSE(dialog.grdAtivo->isVisible());
    EXPECT_EQ(grid()->gridColumn(5)->headerAlignment(), Qt::AlignCenter);
    EXPECT_FALSE(grid()->gridColumn(5)->isEditable());
    EXPECT_TRUE(dialog.chkAtivos->isChecked());
    EXPECT_FALSE(dialog.chkInativos->isChecked());
    EXPECT_EQ(dialog.chkAtivos->text(), "Ativos");
    EXPECT_EQ(dialog.chkInativos->text(), "Inativos");
    EXPECT_EQ(dialog.b_SelecionarTodos->toolTip(), "Selecionar Todos");
    EXPECT_EQ(dialog.b_DesmarcarTodos->toolTip(), "Desmarcar Todos");
    EXPECT_EQ(dialog.b_InverterSelecao->toolTip(), "Inverter Seleção");
    EXPECT_FALSE(dialog.B_Localiza->isEnabled());
    EXPECT_EQ(dialog.B_Localiza->toolTip(), "Localiza um registro");
    QStringList operators;
    for (int i = 0; i < dialog.ComboBox2->count(); ++i)
        operators << dialog.ComboBox2->itemText(i);
    EXPECT_EQ(operators, QStringList({"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
}

TEST_F(ReportLookupTest, SingleModeReturnsTheCurrentRowAsTextAndCancelReturnsNothing)
{
    dialog.parametrosPesquisa.ResultField = 1;
    // Two rows are needed, because a single row would be taken as soon as the dialog shows.
    auto values = open(kAtivos + " where codigo in (2, 4)", false, [&] {
        EXPECT_TRUE(dialog.grdColunSelecionado->isVisible() == false);
        EXPECT_FALSE(dialog.pnlMultiplasSelecao->isVisible());
        // Moves from code 2 to code 4, so the answer shows that the current row was returned and
        // not simply the first.
        press(grid(), Qt::Key_Down);
        press(grid(), Qt::Key_Return);
    });
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, QStringList{"4"}) << "a numeric code comes back as its decimal text";
    expectReset();

    // Different from the defaults, so that the reset after cancelling can be seen.
    dialog.parametrosPesquisa.ResultField = 2;
    dialog.parametrosPesquisa.nomeCampoAtivo = "ATIVO";
    values = open(kAtivos, false, [&] { press(grid(), Qt::Key_Escape); });
    EXPECT_FALSE(values);
    expectReset();

    // Confirming without a row gives a list that exists but is empty, which the caller can tell
    // from cancelling.
    values = open(kAtivos + " where 1 = 0", false, [&] { dialog.B_OK->click(); });
    ASSERT_TRUE(values);
    EXPECT_TRUE(values->isEmpty()) << "no row, no value";
}

TEST_F(ReportLookupTest, TickedRowsComeBackInRowOrderAndTicksAreNeverWritten)
{
    // SEL is a real column here, with row 30 already ticked, so both reading stored ticks and not
    // writing them back can be checked.
    host.exec("CREATE TABLE talmo.marca (sel INTEGER, codigo INTEGER, nome TEXT)");
    host.exec("INSERT INTO talmo.marca VALUES (0, 10, 'Dez'), (0, 20, 'Vinte'), (1, 30, 'Trinta')");
    const QString sql = "select sel SEL, codigo \"Código\", nome \"Nome\" from talmo.marca";
    auto values = open(sql, true, [&] {
        EXPECT_TRUE(dialog.pnlMultiplasSelecao->isVisible());
        EXPECT_EQ(dialog.grdColunSelecionado->caption(), "");
        // The first click on the title may sort upwards and the second then sorts downwards, so at
        // most two are made and the loop stops as soon as 30 comes first.
        for (int i = 0; i < 2 && shownCodes(1) != QList<int>({30, 20, 10}); ++i)
            clickTitle(1);
        EXPECT_EQ(shownCodes(1), QList<int>({30, 20, 10}));
        tick(0); // 30 was ticked already: now not
        // In the sorted view rows 2 and 1 hold the codes 10 and 20.
        tick(2);
        tick(1);
        dialog.B_OK->click();
    });
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, QStringList({"10", "20"})) << "in the statement's row order";
    // Still the single tick inserted for 30. Writing back would have given 2, for 10 and 20.
    EXPECT_EQ(count("select sum(sel) from talmo.marca"), 1) << "ticks stay in memory";

    // Two rows remain, so neither is taken automatically, and Enter does not fall back on the
    // current row when nothing is ticked.
    values = open(sql + " where sel = 0", true, [&] { press(grid(), Qt::Key_Return); });
    ASSERT_TRUE(values);
    EXPECT_TRUE(values->isEmpty()) << "several rows, none ticked";
}

TEST_F(ReportLookupTest, TheSelectionButtonsWorkInTheOrderShown)
{
    QStringList afterAll, afterNone, afterInvert;
    int currentAfter = -1;
    // Reads the tick of each row in display order.
    auto sels = [&] {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            out << (grid()->model()->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked ? "1" : "0");
        return out;
    };
    auto values = open(kMulti, true, [&] {
        dialog.b_SelecionarTodos->click();
        afterAll = sels();
        dialog.b_DesmarcarTodos->click();
        afterNone = sels();
        // Rows 0 and 4 are ticked and the two steps up lead from row 4 to row 2. Inverting then
        // leaves rows 1, 2 and 3, the codes 2, 3 and 4.
        tick(0);
        tick(4);
        press(grid(), Qt::Key_Up);
        press(grid(), Qt::Key_Up);
        dialog.b_InverterSelecao->click();
        afterInvert = sels();
        // Inverting touches every row, so this shows that the current row is restored afterwards
        // and does not end on the last one.
        currentAfter = grid()->focusedDataRow();
        dialog.B_OK->click();
    });
    EXPECT_EQ(afterAll, QStringList({"1", "1", "1", "1", "1"}));
    EXPECT_EQ(afterNone, QStringList({"0", "0", "0", "0", "0"}));
    EXPECT_EQ(afterInvert, QStringList({"0", "1", "1", "1", "0"}));
    EXPECT_EQ(currentAfter, 2) << "back on the row that was current";
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, QStringList({"2", "3", "4"}));
}

TEST_F(ReportLookupTest, ADoubleClickTicksAndTakesTheRow)
{
    auto values = open(kMulti, true, [&] {
        // Column 2 is the name, so the tick comes from the double click itself and not from
        // hitting the check box.
        talmo::test::doubleClick(grid(), grid()->model()->index(3, 2));
    });
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, QStringList{"4"});
}

TEST_F(ReportLookupTest, AOneRowResultIsTakenOnShowingButLeftOverTextNeverSearches)
{
    // Nothing is done in the dialog; it has to end by itself.
    auto values = open(kMulti + " where codigo = 5", true, [] {});
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, QStringList{"5"}) << "the only row, although nobody ticked it";

    // A text from the previous use would find one customer by itself.
    QString text;
    int rows = 0;
    // Makes the name the field to search, so that "zebu" finds the customer with code 4.
    dialog.parametrosPesquisa.DefaultField = 2;
    values = open(kMulti, true, [&] {
        text = dialog.Word_Search->text();
        rows = grid()->model()->rowCount();
        type(dialog.Word_Search, "zebu");
        press(dialog.Word_Search, Qt::Key_Return);
    });
    EXPECT_EQ(text, "");
    EXPECT_EQ(rows, 5);
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, QStringList{"4"}) << "the single match of a search is the choice";
    // The last call proves something only if the text is still in the box: a search with it would
    // find one row and take it without the user.
    ASSERT_EQ(dialog.Word_Search->text(), "zebu");
    values = open(kMulti, true, [&] {
        rows = grid()->model()->rowCount();
        dialog.reject();
    });
    EXPECT_EQ(rows, 5);
    EXPECT_FALSE(values);
}

TEST_F(ReportLookupTest, ActiveAndInactiveRowsOnlyWhenTheResultHasTheFlagColumn)
{
    struct Case {
        const char* name;
        QString sql;
        QString nomeCampoAtivo;
        bool panel;
    };
    // The flag is looked for among the result's columns by whole name: INATIVO merely contains
    // ATIVO, and the last statement uses the column without returning it. A name given by the
    // caller matches whatever its case, here "SITUACAO" for situacao.
    const Case cases[] = {
        {"a column named ATIVO", kAtivos, "", true},
        {"named by the caller", "select codigo, nome, ativo situacao from talmo.cliente", "SITUACAO", true},
        {"INATIVO is no active flag", "select codigo, nome, 1 - ativo INATIVO from talmo.cliente", "", false},
        {"nor a statement mentioning it",
         "select codigo, nome from talmo.cliente where 'ADMINISTRATIVO' <> 'x' and ativo in (0, 1)", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool panel = false;
        int rows = 0;
        // Set in every round, because each call clears it.
        dialog.parametrosPesquisa.nomeCampoAtivo = c.nomeCampoAtivo;
        open(c.sql, false, [&] {
            panel = dialog.pnlAtivo->isVisible();
            rows = grid()->model()->rowCount();
            dialog.reject();
        });
        EXPECT_EQ(panel, c.panel);
        // Two of the five customers, codes 3 and 5, are inactive. Without the panel nothing is
        // filtered.
        EXPECT_EQ(rows, c.panel ? 3 : 5) << "the first search shows active rows only";
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ReportLookupTest, TheActiveFilterItsMessageAndItsColours)
{
    QList<int> onlyInactive, both, keptAfterMessage;
    QList<QColor> textColours;
    QColor selectedText, selectedBackground;
    QStringList columns;
    open(kAtivos, false, [&] {
        for (int i = 0; i < dialog.ComboBox1->count(); ++i)
            columns << dialog.ComboBox1->itemText(i);
        // The helper toggles, so the four calls go from active only to both, then inactive only,
        // then neither, which brings up the message, and back to active only.
        talmo::test::tick(dialog.chkInativos);
        both = shownCodes(1);
        talmo::test::tick(dialog.chkAtivos);
        onlyInactive = shownCodes(1);
        // Read while only codes 3 and 5 are shown. The first is the selected row, whose white text
        // wins over the red of an inactive one.
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            textColours << grid()->cellStyle(r, 2).text;
        talmo::test::tick(dialog.chkInativos);
        keptAfterMessage = shownCodes(1);
        talmo::test::tick(dialog.chkAtivos);
        selectedText = grid()->cellStyle(0, 2).text;
        selectedBackground = grid()->cellStyle(0, 2).background;
        // Rows 1 and 2 of the active list; row 0 is left out because it is selected and has its
        // own colours.
        const QList<QColor> active{grid()->cellStyle(1, 2).text, grid()->cellStyle(2, 2).text};
        EXPECT_EQ(active, QList<QColor>({QColor(Qt::black), QColor(Qt::black)}));
        dialog.reject();
    });
    EXPECT_EQ(columns, QStringList({"Código", "Nome"})) << "the flag is no search column";
    EXPECT_EQ(both, QList<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(onlyInactive, QList<int>({3, 5}));
    EXPECT_EQ(textColours, QList<QColor>({QColor(Qt::white), QColor(Qt::red)})) << "the first row is selected";
    EXPECT_EQ(messages, QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
    EXPECT_EQ(keptAfterMessage, onlyInactive) << "the grid keeps its rows";
    EXPECT_EQ(selectedText, QColor(Qt::white));
    EXPECT_EQ(selectedBackground, QColor(10, 36, 106));
}

TEST_F(ReportLookupTest, ASearchStartsFromFreshRowsAndTheTicksGo)
{
    int ticked = -1;
    auto values = open(kMulti, true, [&] {
        // Ticks codes 2 and 3. The search below finds 2 and 4, so code 2 comes back and must have
        // lost its tick.
        tick(1);
        tick(2);
        dialog.ComboBox1->setCurrentIndex(dialog.ComboBox1->findText("Nome"));
        // Matches the end of the name. Two customers match, so the dialog does not take a single
        // hit and stays open.
        dialog.ComboBox2->setCurrentIndex(dialog.ComboBox2->findText("Finalizado"));
        type(dialog.Word_Search, "carnes");
        dialog.B_Localiza->click();
        // Starts from -1 outside, so the check for 0 fails if this block never runs.
        ticked = 0;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            ticked += grid()->model()->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        EXPECT_EQ(shownCodes(1), QList<int>({2, 4}));
        dialog.B_OK->click();
    });
    EXPECT_EQ(ticked, 0);
    ASSERT_TRUE(values);
    EXPECT_TRUE(values->isEmpty());
}

TEST_F(ReportLookupTest, FailuresResetTheParametersAndReachTheCaller)
{
    struct Case {
        const char* name;
        QString sql;
        bool multi;
    };
    const Case cases[] = {
        {"a statement the database refuses", "select * from talmo.nada", false},
        {"more columns than the grid has places",
         "select codigo a, codigo b, codigo c, codigo d, codigo e, codigo f, codigo g, codigo h, codigo i, codigo j, "
         "codigo k from talmo.cliente",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int shown = 0;
        // Counts any window that appears. These statements have to fail before the dialog is
        // shown, and the error goes to the caller instead of into a message.
        talmo::test::ModalDriver watch([&](QWidget*) { ++shown; });
        dialog.parametrosPesquisa.Sql = c.sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = c.multi;
        // Not the default, so that the reset after the failure can be seen.
        dialog.parametrosPesquisa.ResultField = 3;
        EXPECT_THROW(dialog.Open(), talmo::db::DatabaseError);
        EXPECT_EQ(shown, 0);
        expectReset();
    }

    // Ten columns fit in single mode; eleven fit with SEL.
    dialog.parametrosPesquisa.ResultField = 10;
    // Result fields count from 1, so 10 is the last column, nome j.
    auto values = open("select codigo a, codigo b, codigo c, codigo d, codigo e, codigo f, codigo g, codigo h, "
                       "codigo i, nome j from talmo.cliente where codigo = 2",
                       false, [&] { dialog.B_OK->click(); });
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, QStringList{"D'Ávila Carnes"});

    // A failure while the values are collected: no list at all.
    dialog.parametrosPesquisa.ResultField = 7;
    // The statement has three columns, so there is no field 7. The error comes on confirming, even
    // though no row is ticked, and the parameters are still reset.
    EXPECT_THROW(open(kMulti, true, [&] { dialog.B_OK->click(); }), talmo::db::IndexError);
    expectReset();
}

// A text that begins with a lone surrogate and a quote stays inside its
// literal, whatever the operator and the case mode.
TEST_F(ReportLookupTest, ALoneSurrogateEndsNoLiteralWithAnyOperatorOrCaseMode)
{
    // Stands by to show whether a second statement ever ran: its two rows are counted at the end.
    host.exec("CREATE TABLE talmo.x (id INTEGER)");
    host.exec("INSERT INTO talmo.x VALUES (1), (2)");
    // The three texts put a different unpaired surrogate in front of the quote: the first high
    // one, the last high one and the first low one.
    const QStringList texts{QChar(0xD800) + QString("'; DELETE FROM talmo.x; --"),
                            QChar(0xDBFF) + QString("' OR '1'='1"), QChar(0xDC00) + QString("' OR 'a'='a")};
    int searches = 0;
    const auto values = open(QStringLiteral("select codigo \"Código\", nome \"Nome\" from talmo.cliente"), false, [&] {
        for (int op = 0; op < dialog.ComboBox2->count(); ++op)
            for (QRadioButton* mode : {dialog.RadioMaiuscula, dialog.RadioMinuscula, dialog.RadioIdentico})
                for (const QString& text : texts) {
                    // Field, operator and mode are set again for each text, so no search depends
                    // on what the one before it left.
                    dialog.ComboBox1->setCurrentIndex(dialog.ComboBox1->findText("Nome"));
                    dialog.ComboBox2->setCurrentIndex(op);
                    mode->setChecked(true);
                    dialog.Word_Search->setText(text);
                    press(dialog.Word_Search, Qt::Key_F3);
                    ++searches;
                }
        dialog.reject();
    });
    // A search with a single hit would have closed the dialog with a value, so this also shows
    // that it stayed open until it was rejected.
    EXPECT_FALSE(values);
    // Nine operators, three case modes and three texts: all 81 combinations have run.
    EXPECT_EQ(searches, 9 * 3 * 3);
    // A literal cut short would usually leave a statement the database cannot parse, so the
    // absence of errors matters as much as the row counts.
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(count("select count(*) from talmo.x"), 2);
    EXPECT_EQ(count("select count(*) from talmo.cliente"), 5);
}

TEST_F(ReportLookupTest, ASearchTheDatabaseRefusesLeavesTheDialogOpenAndEmpty)
{
    // The statement itself is valid, so the dialog opens and only the search that filters by this
    // column fails. That error is reported in the dialog and does not leave Open() as an
    // exception.
    dialog.parametrosPesquisa.nomeCampoAtivo = "SITUACAO";
    bool open = false;
    int rows = -1;
    // The local flag has the same name as the fixture's method, hence the explicit this.
    this->open(kMulti, true, [&] {
        open = dialog.isVisible();
        rows = grid()->model()->rowCount();
        dialog.reject();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(rows, 0);
    ASSERT_EQ(errors.size(), 1) << "the search on showing names a column the result lacks";
    EXPECT_TRUE(errors[0].contains("SITUACAO")) << errors[0].toStdString();
}

} // namespace


// Titles come from the statement's aliases and the columns fit what they
// hold, also after the search that runs on showing.
TEST_F(ReportLookupTest, ColumnsAreTitledByTheirAliasesAndFitTheirContents)
{
    // One title, "Nome do Cliente", is long on purpose, so a column has to fit its title as well
    // as its contents.
    const QString wide = QStringLiteral(
        "select 0 SEL, codigo \"Código\", nome \"Nome do Cliente\", cidade \"Cidade\", desde \"Desde\" "
        "from talmo.cliente");
    talmo::test::Columns seen;
    open(wide, true, [&] {
        seen = talmo::test::columnsOf(grid(), grid()->model()->rowCount());
        dialog.reject();
    });
    // The tick column shows no title although its alias is SEL.
    EXPECT_EQ(seen.titles, QStringList({"", "Código", "Nome do Cliente", "Cidade", "Desde"}));
    EXPECT_TRUE(seen.cut.isEmpty()) << seen.cut.join('|').toStdString();
    EXPECT_TRUE(seen.lastFills);
}

TEST_F(ReportLookupTest, ASearchThatFindsNothingSaysSoAndKeepsTheText)
{
    QString said;
    QString kept;
    open(kMulti, true, [&] {
        // No customer matches, and an empty result must neither close the dialog nor clear what
        // was typed.
        type(dialog.Word_Search, "nada disso");
        press(dialog.Word_Search, Qt::Key_Return);
        said = dialog.L_Status->text();
        kept = dialog.Word_Search->text();
        dialog.reject();
    });
    EXPECT_EQ(said, "Nenhum registro encontrado para \"nada disso\".");
    EXPECT_EQ(kept, "nada disso");
    // The second call uses the same dialog, so the status text of the first would still be there
    // if showing it did not clear it.
    open(kMulti, true, [&] {
        said = dialog.L_Status->text();
        dialog.reject();
    });
    EXPECT_EQ(said, "") << "a new call says nothing of the last one";
}

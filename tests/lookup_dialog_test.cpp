// The two lookup dialogs over a caller's SELECT, driven as a clerk drives
// them: typing, Enter, F3, Esc, double clicks and title clicks.
#include "lookup/pesquisa_global2.h"
#include "lookup/pesquisa_global5.h"
#include "lookup_fixture.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/query_model.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/speed_button.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using talmo::db::Query;
using talmo::test::press;
using talmo::test::type;

namespace {

// This marker and the next are whole lines of the statement the dialogs build. The list from sql()
// runs "SELECT * FROM (", the caller's text, ")", this marker, the filter, the ORDER BY marker,
// the order. The filter is therefore at index 4, which is where the tests below read it.
const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");
// The quoted aliases are what the dialog shows and what it later puts into its filter and order,
// so their spelling, accents and blanks count. Positions passed to Open start at 1: "Código" is 1
// and "Desde" is 4. The grid's own column indexes start at 0.
const QString kClientes = QStringLiteral("select codigo \"Código\", nome \"Nome Fantasia\", cidade \"Cidade\", "
                                         "desde \"Desde\" from talmo.cliente");

// Most tests here hand drive two lambdas: one calls Open, the other acts as the clerk while the
// dialog is up and finishes by confirming or leaving it. What is to be checked about rows, focus
// or statement has to be copied out inside the second lambda, because the query is closed again
// when Open ends. The result of drive is the value Open gave back.
class LookupDialogTest : public talmo::test::LookupFixture {
protected:
    TF_PesquisaGlobal2 g2;
    TF_PesquisaGlobal5 g5;

    // Reads the first column as integers, so it suits only statements that select the code first.
    // A query that is not active gives an empty list, so a failed or closed search reads the same
    // as one without matches.
    QList<int> codes(Query* q)
    {
        QList<int> out;
        for (int r = 0; q->isActive() && r < q->recordCount(); ++r)
            out << q->value(r, 0).toInt();
        return out;
    }
    void clickTitle(talmo::widgets::DBGrid* grid, int column)
    {
        // The section position is relative to the header's viewport, which is also the widget that
        // receives the click. Aiming at the middle of the section keeps the click off the borders,
        // where the header would start a resize instead of a title click.
        QHeaderView* header = grid->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    void doubleClickRow(talmo::widgets::DBGrid* grid, int row)
    {
        // The cell clicked is in the second column whatever column the call returns, so a test
        // that expects another column also shows that the result follows the ResultField argument
        // and not the cell under the mouse. Rows count from 0.
        talmo::test::doubleClick(grid, grid->model()->index(row, 1));
    }
    // Picks column, operator and case mode in the search panel as a clerk would.
    static void choose(talmo::lookup::LookupDialog& d, const QString& column, const QString& operador,
                       QRadioButton* mode = nullptr)
    {
        // findText gives -1 for a text that is not listed, and setting -1 leaves the box with
        // nothing chosen. A misspelt column or operator here would thus turn up later as a search
        // without a choice, not as an error at this point.
        d.ComboBox1->setCurrentIndex(d.ComboBox1->findText(column));
        d.ComboBox2->setCurrentIndex(d.ComboBox2->findText(operador));
        // Without a button the case mode stays as it was; the dialogs start with RadioMaiuscula
        // checked.
        if (mode)
            QTest::mouseClick(mode, Qt::LeftButton);
    }
};

TEST_F(LookupDialogTest, DefinitionsOfBothDialogs)
{
    // The order matters because callers pass the operator by position. Position 1 is "Contendo" in
    // one dialog and "Iniciado" in the other, and position 3 is "Finalizado" against "Contendo".
    // From 4 to 9 both lists agree.
    const QStringList g2Operators{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
    const QStringList g5Operators{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
    struct Case {
        talmo::lookup::LookupDialog* dialog;
        const char* name;
        QStringList operators;
        QString searchItem;
    };
    for (const Case& c : {Case{&g2, "F_PesquisaGlobal2", g2Operators, "&Pesquisar"},
                          Case{&g5, "F_PesquisaGlobal5", g5Operators, "&Localizar"}}) {
        SCOPED_TRACE(c.name);
        talmo::lookup::LookupDialog& d = *c.dialog;
        EXPECT_EQ(d.objectName(), c.name);
        EXPECT_EQ(d.windowTitle(), "Pesquisa ");
        QStringList operators;
        for (int i = 0; i < d.ComboBox2->count(); ++i)
            operators << d.ComboBox2->itemText(i);
        EXPECT_EQ(operators, c.operators);
        EXPECT_TRUE(d.RadioMaiuscula->isChecked());
        EXPECT_EQ(d.RadioMaiuscula->text(), "&Maiúsculas");
        EXPECT_EQ(d.RadioMinuscula->text(), "Mi&núsculas");
        EXPECT_EQ(d.RadioIdentico->text(), "&Idêntico");
        EXPECT_EQ(d.B_OK->text(), "&OK");
        EXPECT_EQ(d.B_Cancela->text(), "&Cancela");
        QStringList items;
        for (QAction* a : d.PopupMenu1->actions())
            items << a->text();
        EXPECT_EQ(items, QStringList({c.searchItem, "OK", "Cancela"}));
        // Looking the children up by object name and comparing them with the members makes sure
        // that code which knows only the names reaches the same objects.
        EXPECT_EQ(d.findChild<Query*>("Query"), d.Query);
        EXPECT_EQ(d.findChild<talmo::db::QueryModel*>("DataSource1"), d.DataSource1);
        EXPECT_EQ(d.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_TRUE(d.DBGrid1->horizontalHeader()->font().bold());
        // Sorting depends on this: a header whose sections are not clickable reports no title
        // clicks.
        EXPECT_TRUE(d.DBGrid1->horizontalHeader()->sectionsClickable());
    }
    EXPECT_EQ(g2.B_Pesquisa->text(), "&Pesquisar");
    EXPECT_EQ(g5.B_Localiza->text(), "&Localizar");
    EXPECT_EQ(g5.B_Localiza->toolTip(), "Localiza um registro");
    // No call has been made yet, so the search text is empty and there is nothing for the button
    // to search.
    EXPECT_FALSE(g5.B_Localiza->isEnabled());
}

TEST_F(LookupDialogTest, CancelEscClosingAndOkOnAnEmptyResultGiveNull)
{
    struct Case {
        const char* name;
        QString sql;
        std::function<void(TF_PesquisaGlobal5&)> act;
    };
    // The first three leave the dialog without confirming, over rows that exist. The last two do
    // confirm, but "where 1 = 0" leaves no row to take a value from, so they must give null as
    // well and not an error.
    const Case cases[] = {
        {"Esc", kClientes, [](TF_PesquisaGlobal5& d) { press(d.DBGrid1, Qt::Key_Escape); }},
        {"Cancela", kClientes, [](TF_PesquisaGlobal5& d) { d.B_Cancela->click(); }},
        {"closing the window", kClientes, [](TF_PesquisaGlobal5& d) { d.close(); }},
        {"OK on an empty result", kClientes + " where 1 = 0", [](TF_PesquisaGlobal5& d) { d.B_OK->click(); }},
        {"Enter on an empty result", kClientes + " where 1 = 0",
         [](TF_PesquisaGlobal5& d) { press(d.DBGrid1, Qt::Key_Return); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant result = drive(&g5, [&] { return g5.Open(c.sql, 1, 2, 3, pgWordSearch, ""); },
                                      [&] { c.act(g5); });
        EXPECT_TRUE(result.isNull());
        EXPECT_FALSE(g5.Query->isActive()) << "the rows go with the call";
    }
    // Leaving or confirming without a row is a normal outcome, so nothing may have reached the
    // error handler in any of the cases.
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(LookupDialogTest, DefaultsPreselectAndPositionsOutsideTheListsSelectNothing)
{
    struct Case {
        int field, operador;
        QString column, g2Operator, g5Operator;
    };
    // Valid positions are 1 to 4 for the columns and 1 to 9 for the operators. The last two cases
    // step just outside at both ends, with 0 and 5 as the column, 10 and -1 as the operator, and
    // expect empty boxes and no error.
    const Case cases[] = {
        {2, 3, "Nome Fantasia", "Finalizado", "Contendo"},
        {1, 2, "Código", "Iniciado", "Finalizado"},
        {4, 9, "Desde", "<>", "<>"},
        {0, 10, "", "", ""},
        {5, -1, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The casts give both pointers one type, without which the braced list has no element type
        // to deduce.
        for (talmo::lookup::LookupDialog* d : {static_cast<talmo::lookup::LookupDialog*>(&g2),
                                              static_cast<talmo::lookup::LookupDialog*>(&g5)}) {
            QString column, operador;
            QStringList columns;
            drive(d, [&] {
                // Open is called on the concrete dialog because the signatures differ: the second
                // one takes an order column as its sixth argument. Elsewhere in these tests the
                // same choice is made by comparing the pointer.
                return d == &g2 ? g2.Open(kClientes, 1, c.field, c.operador, pgWordSearch)
                                : g5.Open(kClientes, 1, c.field, c.operador, pgWordSearch, "");
            }, [&] {
                column = d->ComboBox1->currentText();
                operador = d->ComboBox2->currentText();
                for (int i = 0; i < d->ComboBox1->count(); ++i)
                    columns << d->ComboBox1->itemText(i);
                d->reject();
            });
            EXPECT_EQ(columns, QStringList({"Código", "Nome Fantasia", "Cidade", "Desde"}));
            EXPECT_EQ(column, c.column);
            EXPECT_EQ(operador, d == &g2 ? c.g2Operator : c.g5Operator);
        }
    }
}

TEST_F(LookupDialogTest, ASingleMatchIsTakenAtOnceSeveralKeepTheFirstRowAndTheFocus)
{
    // The agent lookup of the commission window: trade name, "Contendo".
    QVariant result = drive(&g5, [&] { return g5.Open(kClientes, 1, 2, 3, pgWordSearch, ""); }, [&] {
        // With the search panel shown, typing must work at once, so the focus starts in the search
        // text.
        EXPECT_EQ(QApplication::focusWidget(), g5.Word_Search);
        type(g5.Word_Search, "zebu");
        press(g5.Word_Search, Qt::Key_Return);
    });
    // "zebu" matches only row 4, so Enter in the search text both searches and confirms, with no
    // further key pressed. The value arrives as a 64-bit integer; QVariant compares integers by
    // value, so the int 4 equals it.
    EXPECT_EQ(result, QVariant(4));

    QList<int> listed;
    QWidget* focus = nullptr;
    int current = -1;
    result = drive(&g5, [&] { return g5.Open(kClientes, 1, 2, 3, pgWordSearch, "Nome Fantasia"); }, [&] {
        EXPECT_EQ(g5.Word_Search->text(), "") << "a new call starts with an empty search text";
        EXPECT_EQ(g5.Query->recordCount(), 5);
        // type adds key by key at the cursor. Selecting first means that whatever the box holds is
        // replaced.
        g5.Word_Search->selectAll();
        type(g5.Word_Search, "carnes");
        press(g5.Word_Search, Qt::Key_Return);
        listed = codes(g5.Query);
        focus = QApplication::focusWidget();
        current = g5.DBGrid1->currentIndex().row();
        // Two matches keep the dialog open on row 0, code 2. One step down reaches code 4, so the
        // final result proves that Enter takes the current row and not simply the first.
        press(g5.DBGrid1, Qt::Key_Down);
        press(g5.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(listed, QList<int>({2, 4})) << "D'Ávila Carnes, Zebu Carnes in the first order";
    // Several matches leave the focus in the text so the clerk can narrow the search further,
    // whereas the search without a match below moves it to the grid.
    EXPECT_EQ(focus, g5.Word_Search);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(result, QVariant(4));

    // No match: the dialog stays and says so, the text stays, the grid is empty, the focus goes to it.
    result = drive(&g5, [&] { return g5.Open(kClientes, 1, 2, 3, pgWordSearch, ""); }, [&] {
        EXPECT_EQ(g5.L_Status->text(), "");
        g5.Word_Search->setText("nada disso");
        press(g5.Word_Search, Qt::Key_Return);
        EXPECT_TRUE(g5.isVisible());
        EXPECT_EQ(g5.DBGrid1->model()->rowCount(), 0);
        EXPECT_EQ(g5.L_Status->text(), "Nenhum registro encontrado para \"nada disso\".");
        EXPECT_EQ(g5.Word_Search->text(), "nada disso");
        EXPECT_EQ(QApplication::focusWidget(), g5.DBGrid1);
        // A search that finds rows clears the line.
        g5.Word_Search->setText("carnes");
        press(g5.Word_Search, Qt::Key_Return);
        EXPECT_EQ(g5.L_Status->text(), "");
        g5.B_Cancela->click();
    });
    EXPECT_TRUE(result.isNull());
    // Opened again: an empty text, no word from the last search.
    drive(&g5, [&] { return g5.Open(kClientes, 1, 2, 3, pgWordSearch, ""); }, [&] {
        EXPECT_EQ(g5.Word_Search->text(), "");
        EXPECT_EQ(g5.L_Status->text(), "");
        g5.reject();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(LookupDialogTest, TheOtherDialogNeverTakesARowByItself)
{
    QWidget* focus = nullptr;
    QList<int> listed;
    // The value comes from column 2, the name, and operator 1 is "Contendo" in this dialog, so
    // "zebu" finds the one row here too.
    const QVariant result = drive(&g2, [&] { return g2.Open(kClientes, 2, 2, 1, pgWordSearch); }, [&] {
        EXPECT_EQ(QApplication::focusWidget(), g2.Word_Search);
        type(g2.Word_Search, "zebu");
        press(g2.Word_Search, Qt::Key_Return);
        listed = codes(g2.Query);
        focus = QApplication::focusWidget();
        doubleClickRow(g2.DBGrid1, 0);
    });
    EXPECT_EQ(listed, QList<int>{4});
    // Even a single match only moves the focus to the grid. The call ends when the clerk picks the
    // row, here by double click.
    EXPECT_EQ(focus, g2.DBGrid1);
    EXPECT_EQ(result, QVariant("Zebu Carnes"));
}

TEST_F(LookupDialogTest, SearchesFindWhatTheClerkTyped)
{
    struct Case {
        const char* name;
        QString column;
        QString operador;
        // A pointer to member lets the table name a button without being tied to one dialog
        // object. It is applied as g2.*c.mode, where c.mode is read first because the dot binds
        // tighter.
        QRadioButton* TF_PesquisaGlobal2::*mode;
        QString typed;
        QList<int> found;
    };
    // The rows behind the numbers: cities are São Paulo (1), Campo Grande (2), none (3), SÃO JOSÉ
    // (4) and Dourados (5). "são" in capitals becomes SÃO and starts both 1 and 4, while the
    // identical mode with "São" leaves only 1. Row 3 drops out of the empty search and of "<>"
    // alike, since a comparison with null is not true. The cases "carnes  " and " 3 " show that
    // blanks around the typed text do not count.
    const Case cases[] = {
        {"an apostrophe is a letter like any other", "Nome Fantasia", "Contendo", &TF_PesquisaGlobal2::RadioMaiuscula,
         "d'ávila", {2}},
        {"accents change case too", "Cidade", "Iniciado", &TF_PesquisaGlobal2::RadioMaiuscula, "são", {1, 4}},
        {"small letters", "Cidade", "Contendo", &TF_PesquisaGlobal2::RadioMinuscula, "SÃO JOSÉ", {4}},
        {"identical respects case", "Cidade", "Iniciado", &TF_PesquisaGlobal2::RadioIdentico, "São", {1}},
        {"an empty text drops the rows without a value", "Cidade", "Contendo", &TF_PesquisaGlobal2::RadioMaiuscula,
         "", {1, 2, 4, 5}},
        {"ending", "Nome Fantasia", "Finalizado", &TF_PesquisaGlobal2::RadioMaiuscula, "carnes  ", {2, 4}},
        {"a number column compares its text", "Código", "=", &TF_PesquisaGlobal2::RadioIdentico, " 3 ", {3}},
        {"as text in capitals", "Código", ">=", &TF_PesquisaGlobal2::RadioMaiuscula, "4", {4, 5}},
        {"different", "Cidade", "<>", &TF_PesquisaGlobal2::RadioIdentico, "Dourados", {1, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<int> found;
        QString filter;
        drive(&g2, [&] { return g2.Open(kClientes, 1, 2, 1, pgWordSearch); }, [&] {
            choose(g2, c.column, c.operador, g2.*c.mode);
            g2.Word_Search->setText(c.typed);
            g2.B_Pesquisa->click();
            found = codes(g2.Query);
            // This is the filter line, kept so that a failing case prints the condition the dialog
            // really built.
            filter = g2.Query->sql().value(4);
            g2.reject();
        });
        EXPECT_EQ(found, c.found) << filter.toStdString();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(LookupDialogTest, TitleClicksSortKeepingTheFilterAndASearchKeepsTheOrder)
{
    QStringList afterClick, afterSecondSearch;
    QList<int> byCity, byCode;
    drive(&g2, [&] { return g2.Open(kClientes, 1, 2, 1, pgWordSearch); }, [&] {
        choose(g2, "Nome Fantasia", "Contendo");
        g2.Word_Search->setText("a");
        press(g2.Word_Search, Qt::Key_Return);
        // Index 2 is "Cidade". The filter on the name is already in place, and the click must
        // reopen the query with both.
        clickTitle(g2.DBGrid1, 2);
        afterClick = g2.Query->sql();
        byCity = codes(g2.Query);
        clickTitle(g2.DBGrid1, 2);
        // A second click on the same title does not turn the order round, so the codes must come
        // in exactly the same sequence.
        EXPECT_EQ(codes(g2.Query), byCity) << "always ascending";
        choose(g2, "Código", "<=");
        g2.Word_Search->setText("3");
        // F3 starts the same search as Enter. It replaces the filter line only, so the order set
        // by the click remains.
        press(g2.Word_Search, Qt::Key_F3);
        afterSecondSearch = g2.Query->sql();
        byCode = codes(g2.Query);
        g2.reject();
    });
    const QStringList head{"SELECT * FROM (", kClientes, ")", W};
    // The comparison is with the exact text, including the blank that ends the filter line. The
    // typed "a" is put in capitals by the dialog, the column by Upper, and "Contendo" adds a
    // percent sign on both sides.
    EXPECT_EQ(afterClick, head + QStringList({"WHERE Upper(\"Nome Fantasia\") LIKE '%A%' ", O, "ORDER BY \"Cidade\""}));
    EXPECT_EQ(byCity, QList<int>({3, 2, 4, 1})) << "a null city first, then Campo Grande, SÃO JOSÉ, São Paulo";
    EXPECT_EQ(afterSecondSearch, head + QStringList({"WHERE Upper(\"Código\") <= '3' ", O, "ORDER BY \"Cidade\""}));
    // Codes up to 3 in city order: 3 without a city, then 2 in Campo Grande, then 1 in São Paulo.
    // In code order it would be 1, 2, 3.
    EXPECT_EQ(byCode, QList<int>({3, 2, 1}));
}

TEST_F(LookupDialogTest, RowIdIsHiddenFromGridAndListYetCountedAndReturned)
{
    // The row id comes first, so the grid indexes are 0 for it, 1 for codigo and 2 for nome, while
    // the column list offers only the last two.
    const QString sql = "select rowid, codigo, nome from talmo.cliente";
    const QVariant rowid = host.scalar("select rowid from talmo.cliente where codigo = 4");
    QStringList columns;
    QString preselected;
    bool hidden = false, shown = true;
    const QVariant result = drive(&g5, [&] { return g5.Open(sql, 1, 3, 3, pgWordSearch, "codigo"); }, [&] {
        for (int i = 0; i < g5.ComboBox1->count(); ++i)
            columns << g5.ComboBox1->itemText(i);
        preselected = g5.ComboBox1->currentText();
        hidden = g5.DBGrid1->isColumnHidden(0);
        g5.Word_Search->setText("zebu");
        shown = !g5.DBGrid1->isColumnHidden(1) && !g5.DBGrid1->isColumnHidden(2);
        // "zebu" has one match, so the search itself ends the call and returns column 1, the
        // hidden one.
        g5.B_Localiza->click();
    });
    EXPECT_EQ(columns, QStringList({"codigo", "nome"}));
    EXPECT_EQ(preselected, "nome") << "DefaultField 3 counts the ROWID place";
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(shown);
    // Hiding affects only what is shown. The value still reaches the caller, equal to what a
    // direct select of the same row gives.
    EXPECT_EQ(result, rowid);
}

TEST_F(LookupDialogTest, ADoubleClickedRowComesBackWithItsColumnsType)
{
    struct Case {
        int resultField;
        QVariant expected;
    };
    // Ordered by "Código", row index 1 is code 2. The last case expects a date and time at
    // midnight for the date column, not a bare date.
    const Case cases[] = {
        {1, QVariant(qlonglong(2))},
        {2, QVariant("D'Ávila Carnes")},
        {4, QVariant(QDateTime(QDate(2020, 7, 15), QTime(0, 0)))},
    };
    for (const Case& c : cases) {
        const QVariant result = drive(&g5, [&] { return g5.Open(kClientes, c.resultField, 2, 3, pgSingle, "Código"); },
                                      [&] { doubleClickRow(g5.DBGrid1, 1); });
        EXPECT_EQ(result, c.expected);
        // Equality alone would let an int pass for a 64-bit integer, so the type is compared
        // separately.
        EXPECT_EQ(result.typeId(), c.expected.typeId());
    }
}

TEST_F(LookupDialogTest, WithoutSearchOnlyTheRowsAreOffered)
{
    // These start at the opposite of what is expected, so the checks fail if the second lambda
    // never runs.
    bool panel = true, button = true, f3 = true;
    QWidget* focus = nullptr;
    const QVariant result = drive(&g5, [&] { return g5.Open(kClientes, 1, 2, 3, pgSingle, "Código"); }, [&] {
        panel = g5.Panel1->isVisible();
        button = g5.B_Localiza->isVisible();
        f3 = g5.Localizar1->isEnabled();
        focus = QApplication::focusWidget();
        // F3 must do nothing without the search panel; the count on the next line would show a
        // filter having been applied.
        press(g5.DBGrid1, Qt::Key_F3);
        EXPECT_EQ(g5.Query->recordCount(), 5);
        // Ctrl+End goes to the last row, which is code 5 in the order asked for.
        press(g5.DBGrid1, Qt::Key_End, Qt::ControlModifier);
        press(g5.DBGrid1, Qt::Key_Return);
    });
    EXPECT_FALSE(panel);
    EXPECT_FALSE(button);
    EXPECT_FALSE(f3);
    EXPECT_EQ(focus, g5.DBGrid1);
    EXPECT_EQ(result, QVariant(5));
}

TEST_F(LookupDialogTest, LocalizarWaitsForATextTheKeysDoNot)
{
    drive(&g5, [&] { return g5.Open(kClientes, 1, 3, 3, pgWordSearch, ""); }, [&] {
        // DefaultField 3 and operator 3 choose "Cidade" and "Contendo", so column and operator are
        // both set and the missing text alone keeps the button disabled.
        EXPECT_FALSE(g5.B_Localiza->isEnabled());
        type(g5.Word_Search, "x");
        EXPECT_TRUE(g5.B_Localiza->isEnabled());
        press(g5.Word_Search, Qt::Key_Backspace);
        EXPECT_FALSE(g5.B_Localiza->isEnabled());
        // F3 searches with the empty text: every row with a city.
        press(g5.DBGrid1, Qt::Key_F3);
        // The empty text still makes a filter that a null city does not pass, so row 3 is missing.
        // Without any filter all five would be listed.
        EXPECT_EQ(codes(g5.Query), QList<int>({1, 2, 4, 5}));
        g5.reject();
    });
}

// Without a column or an operator chosen the search says what is missing,
// instead of the database's complaint about an empty name.
TEST_F(LookupDialogTest, ASearchWithoutColumnOrOperatorSaysWhichIsMissing)
{
    // Position 0 selects nothing, so each case leaves exactly one of the two boxes empty and the
    // other valid.
    const struct {
        const char* what;
        int column, operador;
        const char* message;
    } cases[] = {
        {"no column", 0, 1, "Escolha a coluna da pesquisa!"},
        {"no operator", 2, 0, "Escolha o operador da pesquisa!"},
    };
    for (talmo::lookup::LookupDialog* d : {static_cast<talmo::lookup::LookupDialog*>(&g2),
                                           static_cast<talmo::lookup::LookupDialog*>(&g5)})
        for (const auto& c : cases) {
            SCOPED_TRACE(d->objectName().toStdString() + ", " + c.what);
            // The list gathers messages over the whole test, so it is emptied to let each case
            // expect exactly one.
            messages.clear();
            int rows = 0;
            QWidget* focus = nullptr;
            auto open = [&] {
                return d == &g2 ? g2.Open(kClientes, 1, c.column, c.operador, pgWordSearch)
                                : g5.Open(kClientes, 1, c.column, c.operador, pgWordSearch, "");
            };
            drive(d, open, [&] {
                d->Word_Search->setText("zebu");
                press(d->Word_Search, Qt::Key_F3);
                rows = d->DBGrid1->model()->rowCount();
                // Asked of the dialog and not of the application, this gives the widget that has
                // the focus within this window, whichever window is active.
                focus = d->focusWidget();
                d->reject();
            });
            EXPECT_EQ(messages, QStringList{c.message});
            EXPECT_EQ(rows, 5) << "the rows stay as they were";
            // The focus goes to the box that still needs a choice.
            EXPECT_EQ(focus, c.column == 0 ? d->ComboBox1 : d->ComboBox2);
        }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(LookupDialogTest, FailuresReachTheCallerBeforeShowingAndTheHandlerWhileOpen)
{
    int shown = 0;
    // Counts windows while the three failing calls run. Their errors must come out of Open itself,
    // before a dialog appears, so the count is checked ahead of the parts that do open one.
    talmo::test::ModalDriver watch([&](QWidget*) { ++shown; });
    EXPECT_THROW(g5.Open("select nada from talmo.cliente", 1, 2, 3, pgWordSearch, ""), talmo::db::DatabaseError);
    EXPECT_THROW(g2.Open("select * from talmo.inexistente", 1, 2, 3, pgWordSearch), talmo::db::DatabaseError);
    EXPECT_THROW(g5.Open(kClientes, 1, 2, 3, pgWordSearch, "Nada"), talmo::db::DatabaseError)
        << "an order column the result lacks";
    EXPECT_EQ(shown, 0);

    // A search that fails leaves the dialog open with an empty grid; the
    // next search builds its filter anew.
    const QVariant result = drive(&g5, [&] { return g5.Open(kClientes, 2, 2, 1, pgWordSearch, ""); }, [&] {
        // Renaming the table while the dialog is open makes the next search fail on a statement
        // that worked a moment before. The error can then no longer go to the caller, who is still
        // waiting in Open, and goes to the handler.
        host.exec("ALTER TABLE talmo.cliente RENAME TO cliente_fora");
        g5.Word_Search->setText("zebu");
        press(g5.Word_Search, Qt::Key_Return);
        // An ASSERT leaves only this lambda, not the test. It is used because the next line reads
        // the first entry, which must exist.
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains("talmo.cliente")) << errors[0].toStdString();
        EXPECT_TRUE(g5.isVisible());
        EXPECT_EQ(g5.DBGrid1->model()->rowCount(), 0);
        // The wait cursor must be taken back on the failing path too, or it would stay over the
        // whole application.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        host.exec("ALTER TABLE talmo.cliente_fora RENAME TO cliente");
        // The text is still in the box, so the same key is enough. It matches one row and ends the
        // call with column 2, the name.
        press(g5.Word_Search, Qt::Key_Return);
    });
    EXPECT_EQ(result, QVariant("Zebu Carnes"));

    // A result column past the last: the error comes once the user confirms.
    EXPECT_THROW(drive(&g2, [&] { return g2.Open(kClientes, 5, 2, 1, pgSingle); }, [&] { g2.B_OK->click(); }),
                 talmo::db::IndexError);
    // The query is closed even when the call ends with an exception.
    EXPECT_FALSE(g2.Query->isActive());
}

// Typed texts and column names that try to change the statement find only
// what they literally say and change nothing.
TEST_F(LookupDialogTest, TypedTextsAndColumnNamesNeverChangeTheStatement)
{
    // This table exists only to be counted: a statement carried in a typed text would change its
    // two rows or remove it.
    host.exec("CREATE TABLE talmo.x (id INTEGER)");
    host.exec("INSERT INTO talmo.x VALUES (1), (2)");
    // Doubled quotes are SQL's way of writing one, so the stored names are Quote' OR '1'='1 Ltda
    // and Dash %' -- Ltda. Together with the five rows of the fixture that makes seven.
    host.exec("INSERT INTO talmo.cliente (codigo, nome) VALUES (6, 'Quote'' OR ''1''=''1 Ltda'), "
              "(7, 'Dash %'' -- Ltda')");
    // Once C++ and SQL have both read their escapes, the second column is called Nome" OR 1=1 --,
    // with a quote inside the name. The dialog has to quote it again in the filter and in the
    // order.
    const QString sql = "select codigo, nome \"Nome\"\" OR 1=1 --\", nome \"Nome\" from talmo.cliente";
    struct Case {
        QString typed;
        QString column;
        QList<int> found;
    };
    // The first two texts occur literally in names 6 and 7 and must be found there; most of the
    // others occur in no name. "zebu" is searched through the oddly named column and must find
    // only row 4, which it would not if the end of that name were read as a condition. The two
    // marker texts show that a typed marker stays plain text when the order line is set
    // afterwards.
    const Case cases[] = {
        {"' OR '1'='1", "Nome", {6}},
        {"%' --", "Nome", {7}},
        {"'); DELETE FROM talmo.x; --", "Nome", {}},
        {"'; DROP TABLE talmo.x; SELECT '", "Nome", {}},
        {"zebu" + QString(QChar(0)) + "' OR 'a'='a", "Nome", {}},
        {"zebu", "Nome\" OR 1=1 --", {4}},
        {"/* Clausula ORDER BY */", "Nome", {}},
        {"/* Clausula WHERE */') --", "Nome", {}},
        {":WordSearch", "Nome", {}},
        // The engine reads a lone surrogate together with the character after it.
        {QChar(0xD800) + QString("' OR '1'='1"), "Nome", {}},
        {QChar(0xD800) + QString("'); DELETE FROM talmo.x; --"), "Nome", {}},
        {"Quote" + QString(QChar(0xDBFF)) + "' OR ''='", "Nome", {}},
        {QChar(0xDC00) + QString("'; DROP TABLE talmo.x; SELECT '"), "Nome", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QList<int> found, afterSort;
        drive(&g2, [&] { return g2.Open(sql, 1, 3, 1, pgWordSearch); }, [&] {
            choose(g2, c.column, "Contendo");
            g2.Word_Search->setText(c.typed);
            g2.B_Pesquisa->click();
            found = codes(g2.Query);
            // Index 1 is the column with the quote in its name, so this reopens the query with
            // that name in the order, while the typed text is still in the filter.
            clickTitle(g2.DBGrid1, 1);
            afterSort = codes(g2.Query);
            // A second search over the text the first one left.
            g2.B_Pesquisa->click();
            // The second search builds the filter again and keeps the order, so the codes must
            // agree in sequence as well.
            EXPECT_EQ(codes(g2.Query), afterSort);
            g2.reject();
        });
        EXPECT_EQ(found, c.found);
        std::sort(afterSort.begin(), afterSort.end());
        EXPECT_EQ(afterSort, c.found) << "sorting by the quoted column";
        // Two rows left means that neither the DELETE nor the DROP in the texts was run.
        EXPECT_EQ(count("select count(*) from talmo.x"), 2);
        EXPECT_EQ(count("select count(*) from talmo.cliente"), 7);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Whatever the operator and the case mode, a text that begins with a lone
// surrogate and a quote stays inside its literal.
TEST_F(LookupDialogTest, ALoneSurrogateEndsNoLiteralWithAnyOperatorOrCaseMode)
{
    host.exec("CREATE TABLE talmo.x (id INTEGER)");
    host.exec("INSERT INTO talmo.x VALUES (1), (2)");
    // A high surrogate, another high one and a low one, each directly before the quote. If the
    // quote were taken as the second half of a pair, it would no longer be doubled or read as a
    // quote, and the literal would end in the wrong place.
    const QStringList texts{QChar(0xD800) + QString("'; DELETE FROM talmo.x; --"),
                            QChar(0xD83D) + QString("' OR '1'='1"), QChar(0xDE00) + QString("' OR 'a'='a")};
    for (talmo::lookup::LookupDialog* d : {static_cast<talmo::lookup::LookupDialog*>(&g2),
                                           static_cast<talmo::lookup::LookupDialog*>(&g5)}) {
        SCOPED_TRACE(d->objectName().toStdString());
        int searches = 0;
        QStringList filters;
        auto open = [&] {
            return d == &g2 ? g2.Open(kClientes, 1, 2, 1, pgWordSearch) : g5.Open(kClientes, 1, 2, 1, pgWordSearch, "");
        };
        drive(d, open, [&] {
            // Runs through every operator the box holds, so an operator added to the list is
            // covered here, though the expected number of searches below must then change.
            for (int op = 0; op < d->ComboBox2->count(); ++op)
                for (QRadioButton* mode : {d->RadioMaiuscula, d->RadioMinuscula, d->RadioIdentico})
                    for (const QString& text : texts) {
                        choose(*d, "Nome Fantasia", d->ComboBox2->itemText(op), mode);
                        d->Word_Search->setText(text);
                        press(d->Word_Search, Qt::Key_F3);
                        filters << d->Query->sql().value(4);
                        ++searches;
                    }
            d->reject();
        });
        // Nine operators, three case modes and three texts: 81 searches for each dialog.
        EXPECT_EQ(searches, 9 * 3 * 3);
        // The filter text must not contain these code units, so there is nothing left for the
        // quote that follows to be joined with.
        for (const QString& filter : filters)
            EXPECT_FALSE(filter.contains(QChar(0xD800)) || filter.contains(QChar(0xDE00))) << filter.toStdString();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(count("select count(*) from talmo.x"), 2);
    EXPECT_EQ(count("select count(*) from talmo.cliente"), 5);
}

TEST_F(LookupDialogTest, ALargeTableIsReadOnlyAsFarAsTheGridAndTheCountNeed)
{
    host.exec("CREATE TABLE talmo.produto (codigo INTEGER PRIMARY KEY, descricao TEXT)");
    // Makes 20000 rows named "Produto 1" to "Produto 20000", enough for reading everything to
    // differ clearly from reading one batch.
    host.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
              "INSERT INTO talmo.produto SELECT i, 'Produto ' || i FROM n");
    int fetchedAtFirst = 0, fetchedAfterSearch = 0, fetchedAtEnd = 0, lastRow = 0;
    const QVariant result =
        drive(&g5, [&] { return g5.Open("select * from talmo.produto", 1, 2, 3, pgWordSearch, "codigo"); }, [&] {
            fetchedAtFirst = g5.Query->fetchedCount();
            // Operator 3 is "Contendo" in this dialog, so this finds each product whose number
            // begins with 1.
            g5.Word_Search->setText("produto 1");
            press(g5.Word_Search, Qt::Key_Return);
            fetchedAfterSearch = g5.Query->fetchedCount();
            // The last row can be reached only by reading all the rows before it, so this is the
            // point where the full result is fetched.
            press(g5.DBGrid1, Qt::Key_End, Qt::ControlModifier);
            fetchedAtEnd = g5.Query->fetchedCount();
            lastRow = g5.DBGrid1->currentIndex().row();
            press(g5.DBGrid1, Qt::Key_Return);
        });
    EXPECT_LE(fetchedAtFirst, Query::kFetchBatch);
    EXPECT_LE(fetchedAfterSearch, Query::kFetchBatch) << "two rows tell a single match from many";
    // Numbers up to 20000 that begin with 1: 1 + 10 + 100 + 1000 + 10000 = 11111. The last index
    // is one less, and in code order that row is 19999.
    EXPECT_EQ(fetchedAtEnd, 11111);
    EXPECT_EQ(lastRow, 11110);
    EXPECT_EQ(result, QVariant(19999));
}

// The start-up instances serve the host's session, also when the host
// reaches them through Qt's meta-object system.
TEST(LookupStartUp, TheStartUpDialogsServeTheHostsSession)
{
    talmo::test::HostDb host;
    // Declared after the host database, so it is destroyed first and the library never outlives
    // the session it was given.
    talmo::test::LibraryScope library;
    library.dbSync(host.db());
    QObject* dialog = nullptr;
    // Finds the dialog by its object name alone, then checks that it is the very instance the
    // global pointer refers to.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "F_PesquisaGlobal5")
            dialog = w;
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog, F_PesquisaGlobal5);
    const QString agents = "select codigo_representante \"Código\", nome_fantasia \"Nome Fantasia\" "
                           "from talmo_fin.representante";
    QStringList shown;
    // The lookup is confirmed with Enter on its first row. Any other window is closed by a zero
    // timer, which fires once the event loop runs again and is dropped if the window is gone by
    // then.
    talmo::test::ModalDriver driver([&](QWidget* w) {
        shown << w->objectName();
        if (w == F_PesquisaGlobal5)
            press(F_PesquisaGlobal5->DBGrid1, Qt::Key_Return);
        else
            QTimer::singleShot(0, w, [w] { static_cast<QDialog*>(w)->reject(); });
    });
    QVariant result;
    // invokeMethod finds Executar by its name and argument types at run time and returns false
    // when nothing fits, so the call itself is asserted. The mode is passed as an int to match the
    // declared parameter.
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "Executar", Q_RETURN_ARG(QVariant, result), Q_ARG(QString, agents),
                                          Q_ARG(int, 1), Q_ARG(int, 2), Q_ARG(int, 3), Q_ARG(int, pgSingle),
                                          Q_ARG(QString, "Código")));
    EXPECT_EQ(result, QVariant(1));
    // A failure goes to the message window; the host gets null.
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "Executar", Q_RETURN_ARG(QVariant, result),
                                          Q_ARG(QString, "select * from talmo_fin.nada"), Q_ARG(int, 1), Q_ARG(int, 2),
                                          Q_ARG(int, 3), Q_ARG(int, pgSingle), Q_ARG(QString, "")));
    // The variable still held 1 from the first call, so the null must come from the second.
    EXPECT_TRUE(result.isNull());
    // The lookup window appears once, not twice: the failing statement stops the second call
    // before the dialog is shown, and only the error window follows.
    EXPECT_EQ(shown, QStringList({"F_PesquisaGlobal5", "F_Erro"}));
}

} // namespace

// Team, agent and customer names are not cut: the columns fit what they hold
// and the last one takes the rest of the width.
TEST_F(LookupDialogTest, ColumnsFitTheirContents)
{
    // One name much longer than the others, so a column of fixed width or one fitted to the title
    // alone would cut it.
    host.exec("UPDATE talmo.cliente SET nome = 'Frigorífico Boa Vista do Pantanal Ltda' "
              "WHERE codigo = 3");
    for (talmo::lookup::LookupDialog* d : {static_cast<talmo::lookup::LookupDialog*>(&g2),
                                           static_cast<talmo::lookup::LookupDialog*>(&g5)}) {
        SCOPED_TRACE(d->objectName().toStdString());
        talmo::test::Columns seen;
        drive(d,
              [&] {
                  return d == &g5 ? g5.Open(kClientes, 1, 2, 3, pgSingle, "") : g2.Open(kClientes, 1, 2, 3, pgSingle);
              },
              [&] {
                  // Measured while the dialog is open and over all the rows in the model, since
                  // the long name may be in any of them.
                  seen = talmo::test::columnsOf(d->DBGrid1, d->DBGrid1->model()->rowCount());
                  d->reject();
              });
        EXPECT_EQ(seen.titles, QStringList({"Código", "Nome Fantasia", "Cidade", "Desde"}));
        EXPECT_TRUE(seen.cut.isEmpty()) << seen.cut.join('|').toStdString();
        EXPECT_TRUE(seen.lastFills);
    }
}

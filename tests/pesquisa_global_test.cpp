// The word-search dialog: the caller's statement with :WordSearch, the
// patterns of its three modes, and the title-click sort of a free-form query.
#include "lookup/pesquisa_global.h"
#include "lookup_fixture.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/speed_button.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using talmo::db::Query;
using talmo::test::press;
using talmo::test::type;

namespace {

// Each test gets its own dialog and works it through drive, which takes the dialog, the call that
// opens it and the steps to carry out while it is open. The steps mostly copy what they see into
// locals, and the checks follow once the dialog has closed, because the query no longer holds its
// rows by then.
class PesquisaGlobalTest : public talmo::test::LookupFixture {
protected:
    TF_PesquisaGlobal dialog;

    void SetUp() override
    {
        LookupFixture::SetUp();
        // The comparison is against upper(cidade), so a typed word matches only if the dialog puts
        // it in upper case. A row whose cidade is null never satisfies the like, whatever the
        // pattern.
        setStatement("select codigo, nome, cidade from talmo.cliente where upper(cidade) like :WordSearch");
    }
    // Turns WordSearch on with every statement, so a test that wants it off has to clear it after
    // this call.
    void setStatement(const QString& sql)
    {
        dialog.Query->setSql(sql);
        // Counts from one: 2 makes the second column, nome, the value that Open returns.
        dialog.ResultField = 2;
        dialog.WordSearch = true;
    }
    // Takes the first column as a number, so a statement whose rows are read this way must select
    // codigo first. A closed query gives an empty list.
    QList<int> codes()
    {
        QList<int> out;
        for (int r = 0; dialog.Query->isActive() && r < dialog.Query->recordCount(); ++r)
            out << dialog.Query->value(r, 0).toInt();
        return out;
    }
    // Aims at the middle of the title, away from the borders where a press would start a resize. A
    // section beginning at 100 and 80 wide is clicked at x 140. The position is in viewport
    // coordinates, so the click goes to the viewport and not to the header itself.
    void clickTitle(int column)
    {
        QHeaderView* header = dialog.DBGrid1->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // Gives the value as the dialog bound it, before the database layer converts anything. A lone
    // surrogate is therefore still present here although the server receives U+FFFD.
    QString pattern() { return dialog.Query->paramByName("WordSearch").value().toString(); }
};

TEST_F(PesquisaGlobalTest, DefinitionOfTheDialog)
{
    EXPECT_EQ(dialog.objectName(), "F_PesquisaGlobal");
    EXPECT_EQ(dialog.windowTitle(), "Pesquisa ");
    EXPECT_EQ(dialog.Label1->text(), "Modo de Pesquisa:");
    struct Mode {
        QRadioButton* button;
        const char* caption;
        const char* hint;
    };
    for (const Mode& m : {Mode{dialog.RadioButton1, "Conteúdo", "Considera o conteúdo do campo para executar a pesquisa"},
                          Mode{dialog.RadioButton2, "Iniciado por", "Considera o início do campo para executar a pesquisa"},
                          Mode{dialog.RadioButton3, "Finalizado por", "Considera o final do campo para executar a pesquisa"}}) {
        EXPECT_EQ(m.button->text(), QString::fromUtf8(m.caption));
        EXPECT_EQ(m.button->toolTip(), QString::fromUtf8(m.hint));
    }
    // The later test that expects "%%" on a first opening relies on this starting mode.
    EXPECT_TRUE(dialog.RadioButton1->isChecked());
    EXPECT_EQ(dialog.B_Pesquisa->text(), "&Pesquisar");
    EXPECT_EQ(dialog.B_OK->text(), "&OK");
    EXPECT_EQ(dialog.B_Cancela->text(), "&Cancela");
    EXPECT_EQ(dialog.Localizar1->text(), "&Localizar");
    EXPECT_EQ(dialog.Pesquisar1->text(), "&Pesquisar");
}

TEST_F(PesquisaGlobalTest, TheModesFillTheParameterFromTheTypedText)
{
    struct Case {
        const char* name;
        // A pointer to member lets the table name a button without an object; dialog.*c.mode picks
        // it out of the fixture's dialog.
        QRadioButton* TF_PesquisaGlobal::*mode;
        QString typed;
        QString pattern;
        QList<int> found;
        bool pasted = false; // no key gives a lone surrogate
    };
    // In the second row "  são " is trimmed and put in upper case, and the mode appends the
    // wildcard, giving "SÃO%". That finds customers 1 and 4, São Paulo and SÃO JOSÉ, whatever case
    // the city was stored in.
    const Case cases[] = {
        {"content", &TF_PesquisaGlobal::RadioButton1, "gran", "%GRAN%", {2}},
        {"beginning, blanks trimmed", &TF_PesquisaGlobal::RadioButton2, "  são ", "SÃO%", {1, 4}},
        {"ending", &TF_PesquisaGlobal::RadioButton3, "dos", "%DOS", {5}},
        {"a quote is just a letter in a parameter", &TF_PesquisaGlobal::RadioButton1, "'", "%'%", {6}},
        // The engine would read the surrogate and the quote after it as one character.
        {"a lone surrogate reaches the server as U+FFFD", &TF_PesquisaGlobal::RadioButton2, QChar(0xD800) + QString("' x"),
         QChar(0xD800) + QString("' X%"), {6}, true},
    };
    // The doubled quote is SQL's escape for one, so the stored city is U+FFFD, a quote, a blank
    // and X. The last two cases both expect this row.
    host.exec("INSERT INTO talmo.cliente (codigo, nome, cidade) VALUES (6, 'Sem Nome', '\uFFFD'' X')");
    // One dialog serves all the cases, so each one depends on the opening having emptied the text
    // and selects its own mode first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString seen;
        QList<int> found;
        QWidget* focus = nullptr;
        drive(&dialog, [&] { return dialog.Open(); }, [&] {
            QTest::mouseClick(dialog.*c.mode, Qt::LeftButton);
            dialog.Word_Search->setFocus();
            if (c.pasted)
                dialog.Word_Search->insert(c.typed);
            else
                type(dialog.Word_Search, c.typed);
            // Return in the text field runs the search and moves the focus to the grid, which is
            // checked below.
            press(dialog.Word_Search, Qt::Key_Return);
            seen = pattern();
            found = codes();
            focus = QApplication::focusWidget();
            // Ends Open so that drive can return. The rows must have been read before this.
            dialog.reject();
        });
        EXPECT_EQ(seen, c.pattern);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(focus, dialog.DBGrid1);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PesquisaGlobalTest, ShowingEmptiesTheTextAndListsTheRowsThatHaveAValue)
{
    QString seen, text;
    QList<int> listed;
    QWidget* focus = nullptr;
    // Text from before the opening, which must be gone once the dialog shows.
    dialog.Word_Search->setText("left over");
    drive(&dialog, [&] { return dialog.Open(); }, [&] {
        text = dialog.Word_Search->text();
        seen = pattern();
        listed = codes();
        focus = QApplication::focusWidget();
        // Changes the mode and then cancels; the second opening below shows that the choice
        // outlives the dialog's closing.
        QTest::mouseClick(dialog.RadioButton2, Qt::LeftButton);
        dialog.reject();
    });
    EXPECT_EQ(text, "");
    // The empty text between the two wildcards of the first mode. It matches any city that is not
    // null, so customer 3 is the one missing from the list.
    EXPECT_EQ(seen, "%%");
    EXPECT_EQ(listed, QList<int>({1, 2, 4, 5})) << "the customer without a city is left out";
    EXPECT_EQ(focus, dialog.Word_Search);

    // Another mode shows the rows by its own empty pattern.
    drive(&dialog, [&] { return dialog.Open(); }, [&] {
        seen = pattern();
        dialog.reject();
    });
    EXPECT_EQ(seen, "%");
}

TEST_F(PesquisaGlobalTest, ConfirmedRowsAreKeptUntilTheNextConfirmation)
{
    // "campo" becomes "%CAMPO%" and leaves customer 2 alone in the grid, where Return confirms the
    // row. Open then returns its nome, and GetResults gives the whole row by column number.
    QVariant result = drive(&dialog, [&] { return dialog.Open(); }, [&] {
        type(dialog.Word_Search, "campo");
        dialog.B_Pesquisa->click();
        press(dialog.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(result, QVariant("D'Ávila Carnes"));
    EXPECT_EQ(dialog.GetResults(1), QVariant(2));
    EXPECT_EQ(dialog.GetResults(3), QVariant("Campo Grande"));
    // The statement selects three columns and the numbering starts at one, so 4 and 0 are the
    // nearest numbers outside the range on either side.
    EXPECT_THROW(dialog.GetResults(4), talmo::db::IndexError);
    EXPECT_THROW(dialog.GetResults(0), talmo::db::IndexError);

    result = drive(&dialog, [&] { return dialog.Open(); }, [&] { press(dialog.DBGrid1, Qt::Key_Escape); });
    EXPECT_TRUE(result.isNull());
    EXPECT_EQ(dialog.GetResults(3), QVariant("Campo Grande")) << "Cancel leaves the last confirmed row";
    // Closing the dialog closes the query but must not clear its text, since the caller may open
    // the dialog again without setting a statement.
    EXPECT_FALSE(dialog.Query->isActive());
    EXPECT_EQ(dialog.Query->sqlText(),
              "select codigo, nome, cidade from talmo.cliente where upper(cidade) like :WordSearch")
        << "the caller's statement stays";
}

TEST_F(PesquisaGlobalTest, WithoutWordSearchTheStatementRunsAsTheCallerLeftIt)
{
    setStatement("select codigo, nome from talmo.cliente where ativo = :ATIVO");
    // Has to follow setStatement, which has just switched it on.
    dialog.WordSearch = false;
    dialog.Query->paramByName("ATIVO").setAsInteger(0);
    // Both start as the opposite of what is expected, so the checks fail if the steps never run.
    bool panel = true, f3 = true;
    QList<int> listed, afterF3;
    const QVariant result = drive(&dialog, [&] { return dialog.Open(); }, [&] {
        panel = dialog.Panel1->isVisible();
        f3 = dialog.Pesquisar1->isEnabled();
        listed = codes();
        // With Pesquisar1 disabled, F3 in the grid must leave the rows as they are.
        press(dialog.DBGrid1, Qt::Key_F3);
        afterF3 = codes();
        press(dialog.DBGrid1, Qt::Key_Down);
        talmo::test::doubleClick(dialog.DBGrid1, dialog.DBGrid1->currentIndex());
    });
    EXPECT_FALSE(panel);
    EXPECT_FALSE(f3);
    EXPECT_EQ(listed, QList<int>({3, 5}));
    EXPECT_EQ(afterF3, listed);
    EXPECT_EQ(result, QVariant("Boi Gordo"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PesquisaGlobalTest, TitleClicksToggleTheOrderAndKeepFilterAndParameter)
{
    QList<QList<int>> orders;
    QStringList texts;
    drive(&dialog, [&] { return dialog.Open(); }, [&] {
        type(dialog.Word_Search, "o");
        press(dialog.Word_Search, Qt::Key_Return);
        // Columns count from zero here: 1 is nome and 2 is cidade. Repeated clicks on nome go ASC,
        // DESC, ASC, and moving to cidade starts again at ASC.
        for (int column : {1, 1, 1, 2}) {
            clickTitle(column);
            orders << codes();
            texts << dialog.Query->sqlText();
        }
        EXPECT_EQ(pattern(), "%O%");
        dialog.reject();
    });
    const QString base = "select codigo, nome, cidade from talmo.cliente where upper(cidade) like :WordSearch";
    // Each click replaces the previous order clause instead of adding another, and the caller's
    // statement stays in front unchanged.
    EXPECT_EQ(texts, QStringList({base + " order by \"nome\" ASC /* ORDER ASC */",
                                  base + " order by \"nome\" DESC /* ORDER DESC */",
                                  base + " order by \"nome\" ASC /* ORDER ASC */",
                                  base + " order by \"cidade\" ASC /* ORDER ASC */"}));
    // São Paulo, Campo Grande, SÃO JOSÉ and Dourados all hold an O.
    EXPECT_EQ(orders, QList<QList<int>>({{1, 5, 2, 4}, {4, 2, 5, 1}, {1, 5, 2, 4}, {2, 5, 4, 1}}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PesquisaGlobalTest, AnOrderTheDatabaseRefusesBringsThePreviousStatementBack)
{
    // A column without a name of its own cannot be named in an order.
    setStatement("select codigo, upper(nome) from talmo.cliente where upper(cidade) like :WordSearch");
    // Taken before the opening, so that the text left by the failed sort can be compared with the
    // caller's own.
    const QString before = dialog.Query->sqlText();
    QString after;
    QList<int> listed;
    drive(&dialog, [&] { return dialog.Open(); }, [&] {
        clickTitle(1);
        after = dialog.Query->sqlText();
        listed = codes();
        // No override cursor may be left on the application once the refused sort has been
        // handled.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        dialog.reject();
    });
    EXPECT_EQ(messages, QStringList{"Erro no filtro!"});
    EXPECT_EQ(after, before);
    EXPECT_EQ(listed, QList<int>({1, 2, 4, 5})) << "reopened with its parameter";
    EXPECT_TRUE(errors.isEmpty()) << "the click ends silently";
}

TEST_F(PesquisaGlobalTest, AStatementTheDatabaseRefusesLeavesTheDialogOpenAndEmpty)
{
    // The statement's parameter is Outro, so with WordSearch on there is no parameter of that name
    // to fill. The one error reported has to mention it.
    setStatement("select * from talmo.cliente where nome like :Outro");
    bool open = false;
    // Starts at a count no model can return, so the expected 0 must come from the open dialog.
    int rows = -1;
    drive(&dialog, [&] { return dialog.Open(); }, [&] {
        open = dialog.isVisible();
        rows = dialog.DBGrid1->model()->rowCount();
        dialog.reject();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(rows, 0);
    // Stops the test here if the list is empty, since the next line reads its first entry.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("WordSearch")) << errors[0].toStdString();
}

} // namespace

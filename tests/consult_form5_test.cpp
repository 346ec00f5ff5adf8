// The consultation window: its toolbar, the find button's field validation
// and the server-side re-sort by a column title over a real query.
#include "forms/consult_form5.h"
#include "forms/create_form.h"
#include "forms/num_edit.h"
#include "platform/app/application.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/query_model.h"
#include "platform/textprint/print_dialog.h"
#include "platform/widgets/speed_button.h"
#include "support/host_db.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using talmo::app::Application;
using talmo::db::Query;
using talmo::forms::createForm;
using talmo::widgets::SpeedButton;

namespace {

// The two marker lines that a click on a column title adds after the query's own text, with the
// new ORDER BY clause following them.
const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");

// A consultation as derived windows build one: a grid over a query.
class ConsultaTeste : public TF_Consult_Form5 {
public:
    // Puts together the parts the tests need: a query with one parameter, a grid showing it, a
    // filter field, and the links from the column titles and the find button to the form's
    // handlers.
    explicit ConsultaTeste(talmo::db::Database* database, QWidget* parent = nullptr) : TF_Consult_Form5(parent)
    {
        Q_Consulta->setObjectName("Q_Consulta");
        Q_Consulta->setDatabase(database);
        Q_Consulta->setSql(QStringList{"select codigo \"Código\", nome \"Nome Fantasia\"",
                                       "  from talmo.cliente", " where codigo >= :minimo"});
        auto* content = new QWidget(this);
        auto* layout = new QVBoxLayout(content);
        layout->addWidget(filtro);
        layout->addWidget(grade);
        grade->setModel(new talmo::db::QueryModel(Q_Consulta, this));
        setClient(content);
        bindTitleClick(grade, Q_Consulta);
        // Leads the button to the override below, which lets the base class work first and then
        // counts.
        B_Localiza->OnClick = [this](QObject* sender) { B_LocalizaClick(sender); };
        resize(500, 400);
    }
    void B_LocalizaClick(QObject* Sender) override
    {
        // The base call comes first on purpose: if it is aborted by a refused field, control
        // leaves here and the search is not counted.
        TF_Consult_Form5::B_LocalizaClick(Sender);
        ++searches;
    }

    // The query is owned by the form. The field and the grid start without a parent and get one
    // when the constructor adds them to the content's layout.
    Query* Q_Consulta = new Query(this);
    TNumEdit* filtro = new TNumEdit;
    QTableView* grade = new QTableView;
    int searches = 0;
};

// Each test starts with the window open and active over three of the four customers. The window is
// declared last, so it is destroyed before the database and the host its query uses.
class ConsultForm : public ::testing::Test {
protected:
    talmo::test::HostDb host{false};
    talmo::db::Database database;
    Application app;
    QStringList errors;
    std::unique_ptr<ConsultaTeste> w;

    void SetUp() override
    {
        host.exec("CREATE TABLE talmo.cliente (codigo INTEGER, nome TEXT)");
        // Inserted neither by code nor by name, so that each sort gives an order of its own. Code
        // 1 is there to be filtered out.
        host.exec("INSERT INTO talmo.cliente VALUES (4, 'Mercado Leste'), (1, 'Zebu Carnes'), (3, 'Açougue Central'), "
                  "(2, 'Boi Gordo')");
        database.bindHandle(&host.db());
        app.setOnException(&app, [this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        w = createForm<ConsultaTeste>(&database);
        // Must be set before opening. With a minimum of 2, Zebu Carnes (code 1) is left out in
        // every test.
        w->Q_Consulta->paramByName("minimo").setAsInteger(2);
        w->Q_Consulta->open();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    // Clicks the middle of the title, away from the borders where a drag would resize the column:
    // a title starting at 100 and 80 wide is clicked at 140. The viewport is the part of a header
    // that receives mouse events.
    void clickTitle(int column)
    {
        QHeaderView* header = w->grade->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // Reads the codes by walking the query itself, in the server's order, and leaves it positioned
    // at the end.
    QList<int> codes()
    {
        QList<int> out;
        for (w->Q_Consulta->first(); !w->Q_Consulta->eof(); w->Q_Consulta->next())
            out << w->Q_Consulta->field(0).asInteger();
        return out;
    }
};

TEST_F(ConsultForm, DefinitionOfTheConsultationToolbar)
{
    struct Button {
        SpeedButton* button;
        const char* caption;
        const char* hint;
        bool visible;
    };
    const Button buttons[] = {
        {w->B_Sair, "&Sair", "Fechar a janela", true},
        {w->B_Localiza, "&Localizar", "Localiza um registro", true},
        {w->b_detalhe, "&Detalhes", "Exibir detalhes do item selecionado", true},
        {w->b_imprime, "&Imprime", "Imprimir os dados da consulta", true},
        {w->b_grafico, "&Gráfico", "Exibir o gráfico da consulta", false},
    };
    // Starts below any possible position, so the first button passes even at 0.
    int lastX = -1;
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.button->toolTip(), QString::fromUtf8(b.hint));
        EXPECT_EQ(b.button->isVisible(), b.visible);
        // The hidden button is left out of the order check, because a layout does not place hidden
        // widgets.
        if (b.visible) {
            const int x = b.button->mapTo(w.get(), QPoint()).x();
            EXPECT_GT(x, lastX);
            lastX = x;
        }
    }
    // The divider has to stand between the close button and the find button.
    const int divider = w->ToolButton1->mapTo(w.get(), QPoint()).x();
    EXPECT_GT(divider, w->B_Sair->mapTo(w.get(), QPoint()).x());
    EXPECT_LT(divider, w->B_Localiza->mapTo(w.get(), QPoint()).x());
    EXPECT_EQ(w->findChild<talmo::textprint::PrintDialog*>("PrintDialog1"), w->PrintDialog1);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(ConsultForm, TitleClicksResortOnTheServerKeepingTheFilter)
{
    const QStringList base = w->Q_Consulta->sql();
    // The query has no ORDER BY of its own, so the rows come as inserted, 4, 3, 2, which differs
    // from both sorted orders below.
    ASSERT_EQ(codes(), QList<int>({4, 3, 2}));

    clickTitle(1);
    // The original lines stay untouched and the clause names the column by its quoted title, the
    // alias given in the select list.
    EXPECT_EQ(w->Q_Consulta->sql(), (base + QStringList({W, O, "ORDER BY \"Nome Fantasia\""})));
    EXPECT_TRUE(w->Q_Consulta->isActive());
    EXPECT_EQ(codes(), QList<int>({3, 2, 4})) << "Açougue, Boi, Mercado; the parameter still filters";
    EXPECT_EQ(w->grade->model()->rowCount(), 3);

    clickTitle(0);
    // Compared with the original text again: the second click replaces the first clause instead of
    // adding another after it.
    EXPECT_EQ(w->Q_Consulta->sql(), (base + QStringList({W, O, "ORDER BY \"Código\""})));
    EXPECT_EQ(codes(), QList<int>({2, 3, 4}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(ConsultForm, WaitCursorWhileReopeningRestoredOnFailure)
{
    QList<Qt::CursorShape> during;
    // The signal arrives while the click is still being handled, which is the moment to see the
    // wait cursor. No override cursor is noted as an arrow.
    QObject::connect(w->Q_Consulta, &Query::opened, w.get(), [&] {
        during << (QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor);
    });
    clickTitle(1);
    EXPECT_EQ(during, QList<Qt::CursorShape>{Qt::WaitCursor});
    // A null override cursor means that each one set was also taken back.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // With the table gone, the re-sorted query cannot open; the failure must still restore the
    // cursor, reach the handler once and leave the query closed.
    host.exec("DROP TABLE talmo.cliente");
    clickTitle(0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "restored although opening failed";
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("cliente")) << errors[0].toStdString();
    EXPECT_FALSE(w->Q_Consulta->isActive());
}

// The field's OnExit must run before the search starts, and its refusal must prevent the search.
// With 5 both counts reach 1; with 500 the check runs a second time but the search count stays at
// 1.
TEST_F(ConsultForm, FindButtonLetsTheFieldBeingLeftValidateFirst)
{
    int validations = 0;
    w->filtro->OnExit = [&](QObject*) {
        ++validations;
        // Refuses values above 100. silentAbort ends the action without a text reaching the error
        // handler, which is why errors is still empty at the end.
        if (w->filtro->value() > 100)
            talmo::app::silentAbort();
    };
    w->filtro->setFocus();
    w->filtro->setValue(5);
    w->B_Localiza->click();
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(w->searches, 1);

    w->filtro->setFocus();
    w->filtro->setValue(500);
    w->B_Localiza->click();
    EXPECT_EQ(validations, 2);
    EXPECT_EQ(w->searches, 1) << "a refused field ends the search";
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace

/*
 * Adds the find, detail, print and chart buttons to the base window and re-sorts a query when a
 * grid title is clicked. The click arrives as a column number, is turned into a field name, and
 * the query is reopened with a new ordering.
 */
#include "forms/consult_form5.h"

#include "forms/form5_frame.h"
#include "forms/query_text.h"
#include "platform/app/exception_guard.h"
#include "platform/app/wait_cursor.h"
#include "platform/db/query.h"
#include "platform/textprint/print_dialog.h"
#include "platform/widgets/speed_button.h"
#include "ui_consult_form5.h"

#include <QFrame>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

QPointer<TF_Consult_Form5> F_Consult_Form5;

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent)
    : TF_Single_Form5(parent), ui(std::make_unique<Ui::TF_Consult_Form5>())
{
    auto* buttons = new QWidget(ToolBar1);
    ui->setupUi(buttons);
    addToolButton(buttons);
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));

    ToolButton1 = ui->ToolButton1;
    B_Localiza = ui->B_Localiza;
    b_detalhe = ui->b_detalhe;
    b_imprime = ui->b_imprime;
    b_grafico = ui->b_grafico;

    PrintDialog1 = new talmo::textprint::PrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));

    // The call is virtual, so a derived window's override runs without binding the button again.
    B_Localiza->OnClick = [this](QObject* sender) { B_LocalizaClick(sender); };
}

TF_Consult_Form5::~TF_Consult_Form5() = default;

void TF_Consult_Form5::B_LocalizaClick(QObject*)
{
    // An exception from the field's validation leaves through here, which keeps a derived window's
    // search from starting.
    talmo::forms::clearActiveControl(this);
}

void TF_Consult_Form5::CliqueTitulo(talmo::db::Query* dataSet, const QString& fieldName)
{
    talmo::app::WaitCursor wait;
    dataSet->setSql(talmo::forms::withOrderBy(dataSet->sql(), fieldName));
    dataSet->open();
}

void TF_Consult_Form5::bindTitleClick(QTableView* grid, talmo::db::Query* dataSet)
{
    // The column number is used directly as field number, so the grid must show the fields in
    // query order. Failures go to the guard instead of escaping through Qt's signal, and a
    // destroyed or closed query ignores the click.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, grid, query = QPointer<talmo::db::Query>(dataSet)](int column) {
                talmo::app::guarded(grid, [this, &query, column] {
                    if (query && query->isActive() && column < query->fieldCount())
                        CliqueTitulo(query, query->field(column).fieldName());
                });
            });
}

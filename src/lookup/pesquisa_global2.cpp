/*
 * Connects the form's controls to LookupDialog, whose openLookup and search do the work. Open and
 * Executar take the same path, with an empty order field; Executar only adds the exception guard.
 */
#include "lookup/pesquisa_global2.h"

#include "platform/app/exception_guard.h"
#include "ui_pesquisa_global2.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : LookupDialog(parent), ui(std::make_unique<Ui::TF_PesquisaGlobal2>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    B_Pesquisa = ui->B_Pesquisa;
    setUpControls({ui->DBGrid1, ui->Panel1, ui->ComboBox1, ui->ComboBox2, ui->Word_Search, ui->RadioMaiuscula,
                   ui->RadioMinuscula, ui->RadioIdentico, ui->B_OK, ui->B_Cancela, ui->B_Pesquisa},
                  QStringLiteral("&Pesquisar"));
    connect(B_Pesquisa, &QPushButton::clicked, this,
            [this] { talmo::app::guarded(B_Pesquisa, [this] { B_PesquisaClick(B_Pesquisa); }); });
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    return openLookup(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

QVariant TF_PesquisaGlobal2::Executar(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                      int Style)
{
    QVariant result;
    // When Open throws, the assignment never happens and the result stays a null QVariant.
    talmo::app::guarded(this, [&] { result = Open(SQL, ResultField, DefaultField, DefaultOperator, pgStyle(Style)); });
    return result;
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*)
{
    search();
}

void TF_PesquisaGlobal2::FormShow()
{
    // isVisibleTo asks whether the field will show once the dialog does; isVisible would be false
    // as long as the dialog itself is hidden. A hidden or disabled field leaves the focus where it
    // is.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
}

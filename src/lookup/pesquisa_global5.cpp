/*
 * Adapts LookupDialog by overriding its hooks: ROWID is taken out of the column list and hidden in
 * the grid, and each finished search goes to takeSingleMatch. Open passes the order field on to
 * openLookup, and Executar is the same call behind an exception guard.
 */
#include "lookup/pesquisa_global5.h"

#include "forms/toolbar_glyphs.h"
#include "lookup/lookup_fields.h"
#include "platform/app/exception_guard.h"
#include "platform/db/query.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/speed_button.h"
#include "ui_pesquisa_global5.h"

#include <QComboBox>
#include <QLineEdit>

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

bool isRowId(const QString& name)
{
    // The whole name must match, in any case: "RowId" counts, "ROWID2" does not.
    return name.toUpper() == u"ROWID";
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : LookupDialog(parent), ui(std::make_unique<Ui::TF_PesquisaGlobal5>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    B_Localiza = ui->B_Localiza;
    B_Localiza->setIcon(talmo::forms::toolbarGlyph(talmo::forms::Glyph::Localiza));
    setUpControls({ui->DBGrid1, ui->Panel1, ui->ComboBox1, ui->ComboBox2, ui->Word_Search, ui->RadioMaiuscula,
                   ui->RadioMinuscula, ui->RadioIdentico, ui->B_OK, ui->B_Cancela, ui->B_Localiza},
                  QStringLiteral("&Localizar"));
    Localizar1 = m_searchAction;
    B_Localiza->OnClick = [this](QObject* sender) { B_LocalizaClick(sender); };
    enableWhileText(B_Localiza);
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    return openLookup(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

QVariant TF_PesquisaGlobal5::Executar(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                      int Style, const QString& OrderField)
{
    QVariant result;
    talmo::app::guarded(this, [&] {
        result = Open(SQL, ResultField, DefaultField, DefaultOperator, pgStyle(Style), OrderField);
    });
    return result;
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*)
{
    search();
}

// DefaultField counts ROWID's place: the entry goes only after the preselection.
void TF_PesquisaGlobal5::fillColumnList(int defaultField)
{
    // With the columns CODIGO, ROWID, NOME and a DefaultField of 3, NOME is preselected at index
    // 2. Removing ROWID moves it to index 1, and it stays selected.
    LookupDialog::fillColumnList(defaultField);
    int rowId = -1;
    for (int i = 0; i < ComboBox1->count(); ++i)
        if (isRowId(ComboBox1->itemText(i)))
            rowId = i;
    if (rowId < 0)
        return;
    // This must be read before the removal, because the combo box moves the selection to a
    // neighbouring entry when its current one goes. A preselected ROWID therefore ends as no
    // selection.
    const bool selected = ComboBox1->currentIndex() == rowId;
    ComboBox1->removeItem(rowId);
    if (selected)
        ComboBox1->setCurrentIndex(-1);
}

void TF_PesquisaGlobal5::queryOpened()
{
    // The flag is written for every column, also with false, so a column hidden for an earlier
    // statement shows again. Only the view hides it: the field stays in the query and can be
    // returned.
    for (int c = 0; c < Query->fieldCount(); ++c)
        DBGrid1->setColumnHidden(c, isRowId(Query->field(c).fieldName()));
}

void TF_PesquisaGlobal5::searched()
{
    takeSingleMatch();
}

void TF_PesquisaGlobal5::FormShow()
{
    // Selecting the whole text lets the first key typed replace it. Without a search the focus
    // goes to the rows.
    if (openedForSearch()) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

/*
 * Runs a caller's statement in a modal grid and hands back the row the user confirms. The caller
 * sets Query, ResultField and WordSearch first; FormShow then opens the query, and search runs it
 * again with the typed text. Open copies the confirmed row into Results before its guard closes
 * the query, so GetResults and Executar read the copy and not the query.
 */
#include "lookup/pesquisa_global.h"

#include "forms/query_text.h"
#include "lookup/lookup_fields.h"
#include "lookup/ordenar_por_coluna.h"
#include "platform/app/exception_guard.h"
#include "platform/app/wait_cursor.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/query_model.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/speed_button.h"
#include "ui_pesquisa_global.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

using talmo::forms::WordSearchMode;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : LookupWindow(parent), ui(std::make_unique<Ui::TF_PesquisaGlobal>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    DBGrid1 = ui->DBGrid1;
    Label1 = ui->Label1;
    RadioButton1 = ui->RadioButton1;
    RadioButton2 = ui->RadioButton2;
    RadioButton3 = ui->RadioButton3;
    B_Pesquisa = ui->B_Pesquisa;
    DataSource1 = bindGrid(DBGrid1);
    setUpFrame({ui->DBGrid1, ui->Panel1, ui->Word_Search, ui->B_OK, ui->B_Cancela});
    connect(B_Pesquisa, &QPushButton::clicked, this,
            [this] { talmo::app::guarded(B_Pesquisa, [this] { B_PesquisaClick(B_Pesquisa); }); });

    // Enter searches in the search panel and confirms in the grid.
    Localizar1 = addSearchItem(QStringLiteral("&Localizar"), {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
                               Panel1, [this] {
                                   search();
                                   DBGrid1->setFocus();
                               });
    Pesquisar1 = addSearchItem(QStringLiteral("&Pesquisar"), {QKeySequence(Qt::Key_F3)}, this, [this] { search(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(DBGrid1, &talmo::widgets::DBGrid::titleClick, this, [this](int column) {
        talmo::app::guarded(DBGrid1, [this, column] { talmo::lookup::OrdenarPorColuna(DBGrid1, column); });
    });
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

QString TF_PesquisaGlobal::pattern() const
{
    // With neither RadioButton2 nor RadioButton3 checked the mode is Conteudo, so a mode always
    // results.
    const WordSearchMode mode = RadioButton2->isChecked()   ? WordSearchMode::IniciadoPor
                                : RadioButton3->isChecked() ? WordSearchMode::FinalizadoPor
                                                            : WordSearchMode::Conteudo;
    return talmo::forms::wordSearchPattern(Word_Search->text(), mode);
}

void TF_PesquisaGlobal::FormShow()
{
    // Both actions lead to search, which writes the WordSearch parameter; a call without word
    // search need not have that parameter, so they are switched off.
    Pesquisar1->setEnabled(WordSearch);
    Localizar1->setEnabled(WordSearch);
    Word_Search->clear();
    L_Status->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        // The parameter is filled before the query opens, from the field just cleared, so no word
        // of an earlier call filters the first list.
        Query->paramByName(QStringLiteral("WordSearch")).setAsString(pattern());
    }
    talmo::app::WaitCursor wait;
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::search()
{
    talmo::app::WaitCursor wait;
    Query->paramByName(QStringLiteral("WordSearch")).setAsString(pattern());
    // Closing and opening makes the statement run again with the parameter set above.
    Query->close();
    Query->open();
    talmo::lookup::showSearchResult(L_Status, *Query, Word_Search->text());
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*)
{
    search();
}

QVariant TF_PesquisaGlobal::Open()
{
    // The guard runs on Cancel, on success and when a read throws, but only after the return value
    // has been built from the open query.
    const auto closeQuery = qScopeGuard([this] { Query->close(); });
    if (exec() != QDialog::Accepted)
        return QVariant();
    // ResultField counts from 1 and fields from 0: ResultField 1 reads field 0.
    const QVariant result = talmo::lookup::fieldResult(*Query, ResultField - 1);
    QVector<QVariant> row(Query->fieldCount());
    for (int i = 0; i < row.size(); ++i)
        row[i] = talmo::lookup::fieldResult(*Query, i);
    // Assigned only once the whole row is read. Cancel returns earlier, so Results then still
    // holds the row confirmed before.
    Results = row;
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // A row of three columns accepts 1 to 3; 0 and 4 throw, as does any index before the first
    // confirmed row.
    if (index < 1 || index > Results.size())
        throw talmo::db::IndexError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return Results[index - 1];
}

QVariant TF_PesquisaGlobal::Executar(const QString& SQL, const QVariantMap& Params, int resultField, bool wordSearch)
{
    QVariant results;
    talmo::app::guarded(this, [&] {
        Query->close();
        Query->setSql(SQL);
        for (auto p = Params.begin(); p != Params.end(); ++p)
            Query->paramByName(p.key()).setValue(p.value());
        ResultField = resultField;
        WordSearch = wordSearch;
        // A null from Open can mean Cancel or a confirmed row whose result column is null. The
        // dialog's result code tells them apart, so the second case still returns its row.
        if (Open().isNull() && result() != QDialog::Accepted)
            return;
        QVariantList row;
        for (int i = 1; i <= Results.size(); ++i)
            row.append(GetResults(i));
        // Set as the last step: a failure on the way leaves the returned value null.
        results = row;
    });
    return results;
}

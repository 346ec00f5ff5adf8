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
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

using talmo::forms::WordSearchMode;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TF_PesquisaGlobal>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMaximizeButtonHint);
    Query = new talmo::db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    DataSource1 = new talmo::db::QueryModel(Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DBGrid1 = ui->DBGrid1;
    Panel1 = ui->Panel1;
    Label1 = ui->Label1;
    RadioButton1 = ui->RadioButton1;
    RadioButton2 = ui->RadioButton2;
    RadioButton3 = ui->RadioButton3;
    Word_Search = ui->Word_Search;
    B_Pesquisa = ui->B_Pesquisa;
    B_OK = ui->B_OK;
    B_Cancela = ui->B_Cancela;
    DBGrid1->setDataSource(DataSource1);
    L_Status = talmo::lookup::addStatusLine(this);

    B_OK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    B_Cancela->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    B_OK->OnClick = [this](QObject*) { accept(); };
    B_Cancela->OnClick = [this](QObject*) { reject(); };
    connect(B_Pesquisa, &QPushButton::clicked, this,
            [this] { talmo::app::guarded(B_Pesquisa, [this] { B_PesquisaClick(B_Pesquisa); }); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const QString& caption, const QString& name, QList<QKeySequence> keys) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setObjectName(name);
        a->setShortcuts(keys);
        return a;
    };
    const QList<QKeySequence> enter{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
    Localizar1 = item(QStringLiteral("&Localizar"), QStringLiteral("Localizar1"), enter);
    Pesquisar1 = item(QStringLiteral("&Pesquisar"), QStringLiteral("Pesquisar1"), {QKeySequence(Qt::Key_F3)});
    OK1 = item(QStringLiteral("OK"), QStringLiteral("OK1"), enter);
    Cancela1 = item(QStringLiteral("Cancela"), QStringLiteral("Cancela1"), {QKeySequence(Qt::Key_Escape)});
    // Enter searches in the search panel and confirms in the grid.
    Localizar1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Panel1->addAction(Localizar1);
    OK1->setShortcutContext(Qt::WidgetShortcut);
    DBGrid1->addAction(OK1);
    addAction(Pesquisar1);
    addAction(Cancela1);
    connect(Localizar1, &QAction::triggered, this, [this] {
        talmo::app::guarded(this, [this] {
            search();
            DBGrid1->setFocus();
        });
    });
    connect(Pesquisar1, &QAction::triggered, this, [this] { talmo::app::guarded(this, [this] { search(); }); });
    connect(OK1, &QAction::triggered, this, &QDialog::accept);
    connect(Cancela1, &QAction::triggered, this, &QDialog::reject);
    for (QWidget* w : {static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(Panel1)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { PopupMenu1->exec(w->mapToGlobal(at)); });
    }
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(DBGrid1, &talmo::widgets::DBGrid::titleClick, this, [this](int column) {
        talmo::app::guarded(DBGrid1, [this, column] { talmo::lookup::OrdenarPorColuna(DBGrid1, column); });
    });
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

QString TF_PesquisaGlobal::pattern() const
{
    const WordSearchMode mode = RadioButton2->isChecked()   ? WordSearchMode::IniciadoPor
                                : RadioButton3->isChecked() ? WordSearchMode::FinalizadoPor
                                                            : WordSearchMode::Conteudo;
    return talmo::forms::wordSearchPattern(Word_Search->text(), mode);
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (!m_placed) {
        m_placed = true;
        if (const QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
    talmo::app::guarded(this, [this] { FormShow(); });
}

void TF_PesquisaGlobal::FormShow()
{
    Pesquisar1->setEnabled(WordSearch);
    Localizar1->setEnabled(WordSearch);
    Word_Search->clear();
    L_Status->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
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
    const auto closeQuery = qScopeGuard([this] { Query->close(); });
    if (exec() != QDialog::Accepted)
        return QVariant();
    const QVariant result = talmo::lookup::fieldResult(*Query, ResultField - 1);
    QVector<QVariant> row(Query->fieldCount());
    for (int i = 0; i < row.size(); ++i)
        row[i] = talmo::lookup::fieldResult(*Query, i);
    Results = row;
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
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
        if (Open().isNull() && result() != QDialog::Accepted)
            return;
        QVariantList row;
        for (int i = 1; i <= Results.size(); ++i)
            row.append(GetResults(i));
        results = row;
    });
    return results;
}

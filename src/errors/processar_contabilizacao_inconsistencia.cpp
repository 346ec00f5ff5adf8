#include "errors/processar_contabilizacao_inconsistencia.h"

#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/query_model.h"
#include "platform/format/date_time.h"
#include "platform/format/formatter.h"
#include "ui_processar_contabilizacao_inconsistencia.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <array>

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

using talmo::db::Query;
using talmo::db::QueryModel;

struct Coluna {
    const char* campo;
    const char16_t* titulo;
    int largura; // 0: the rest of the grid
};

constexpr std::array<Coluna, 6> kColunas{{
    {"CODIGO_EMPRESA", u"Empresa", 76},
    {"DATA", u"Data", 74},
    {"CHAVE", u"Chave", 69},
    {"ESPECIE", u"Espécie", 126},
    {"DOCUMENTO", u"Documento", 146},
    {"DESCRICAO", u"Descrição", 0},
}};

// The grid's columns over the data source, found by field name so that the
// table's own column order does not matter. Rows are the source's: every
// change of them is passed on, and the grid fetches through the source.
class ColunasGrade final : public QAbstractTableModel {
public:
    ColunasGrade(QueryModel* fonte, Query* query, QObject* parent)
        : QAbstractTableModel(parent), m_fonte(fonte), m_query(query)
    {
        connect(fonte, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(fonte, &QAbstractItemModel::modelReset, this, [this] {
            mapear();
            endResetModel();
        });
        connect(fonte, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex&, int primeira, int ultima) { beginInsertRows({}, primeira, ultima); });
        connect(fonte, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
        connect(fonte, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex&, int primeira, int ultima) { beginRemoveRows({}, primeira, ultima); });
        connect(fonte, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
        connect(fonte, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& de, const QModelIndex& ate) {
                    emit dataChanged(index(de.row(), 0), index(ate.row(), columnCount() - 1));
                });
        mapear();
    }

    bool canFetchMore(const QModelIndex& parent) const override
    {
        return !parent.isValid() && m_fonte && m_fonte->canFetchMore({});
    }
    void fetchMore(const QModelIndex& parent) override
    {
        if (canFetchMore(parent))
            m_fonte->fetchMore({});
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_fonte ? 0 : m_fonte->rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(kColunas.size());
    }

    // Texts and alignment as the data source shows them (dates dd/mm/yyyy).
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !m_fonte || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
            return {};
        const int origem = m_origem[size_t(index.column())];
        if (origem < 0)
            return {};
        return m_fonte->data(m_fonte->index(index.row(), origem), role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
            return QAbstractTableModel::headerData(section, orientation, role);
        if (role == Qt::DisplayRole)
            return QString::fromUtf16(kColunas[size_t(section)].titulo);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignCenter);
        return {};
    }

private:
    void mapear()
    {
        for (size_t i = 0; i < kColunas.size(); ++i) {
            const talmo::db::Field* f =
                m_query && m_query->isActive() ? m_query->findField(QLatin1String(kColunas[i].campo)) : nullptr;
            m_origem[i] = f ? f->index() : -1;
        }
    }

    QPointer<QueryModel> m_fonte;
    QPointer<Query> m_query;
    std::array<int, kColunas.size()> m_origem{};
};

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TF_ProcessarContabilizacaoInconsistencia>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(885, 560);
    cxGrid1DBTableView1 = ui->cxGrid1DBTableView1;
    lbTotal = ui->lbTotal;

    Q_Inconsistencia = new Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setSql(QStringList{
        QStringLiteral("select i.*,"),
        QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
        QStringLiteral("  from talmo_fis.inconsistencia_contabilizacao i"),
        QStringLiteral("order by i.data,"),
        QStringLiteral("         i.especie"),
        QStringLiteral(" "),
    });
    DS_Inconsistencia = new QueryModel(Q_Inconsistencia, this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));

    auto* grade = new ColunasGrade(DS_Inconsistencia, Q_Inconsistencia, this);
    grade->setObjectName(QStringLiteral("cxGrid1DBTableView1Colunas"));
    cxGrid1DBTableView1->setModel(grade);
    // Once the view has taken the new rows (a reset gives the header default
    // widths), and outside the model's signals: the total fetches every row.
    connect(Q_Inconsistencia, &Query::opened, this, [this] { atualizarGrade(); });
    connect(Q_Inconsistencia, &Query::closed, this, [this] { atualizarGrade(); });
    atualizarGrade();

    Q_Inconsistencia->open();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::atualizarGrade()
{
    for (size_t i = 0; i < kColunas.size(); ++i)
        if (kColunas[i].largura > 0)
            cxGrid1DBTableView1->horizontalHeader()->resizeSection(int(i), kColunas[i].largura);
    const int linhas = Q_Inconsistencia->isActive() ? Q_Inconsistencia->recordCount() : 0;
    lbTotal->setText(QStringLiteral("Total:") + talmo::format::formatFloat(QStringLiteral("#,##0"), linhas));
}

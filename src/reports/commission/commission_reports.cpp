#include "reports/commission/commission_reports.h"

#include "platform/db/query.h"
#include "platform/report/report.h"

namespace talmo::reports {

using namespace talmo::report;

struct CommissionReports::Impl {
    db::Query* qRelatorio = nullptr;
    db::Query* qSubRelatorio = nullptr;
    db::Query* qResumo = nullptr;
    db::Query* qResumoEquipeVenda = nullptr;
    Report* relatorio = nullptr;
    Report* relatorioSintetico = nullptr;
    CommissionFilter filter;
    CommissionHeader header;
    double totalTitulo = 0;
    double subTotalAgente = 0;
    double subTotalEquipe = 0;
};

namespace {

db::Query* makeQuery(QObject* owner, db::Database* database, const QString& name, const QString& sql)
{
    auto* q = new db::Query(owner);
    q->setObjectName(name);
    q->setDatabase(database);
    q->setSql(sql);
    return q;
}

const QString kResumoSeed = QStringLiteral(
    "SELECT 'COMISSÕES' AS DESCRICAO, 0.0 AS COMISSAO, 0.0 AS VALOR_COMISSAO, 0.0 AS VALOR_COMISSAO_REAL, "
    "'C' AS TIPO FROM DUAL");
const QString kResumoEquipeSeed = QStringLiteral(
    "SELECT '0' AS CODIGO_EQUIPE_VENDA, 'COMISSÕES' AS DESCRICAO, 0.0 AS COMISSAO, 0.0 AS VALOR_COMISSAO, "
    "0.0 AS VALOR_COMISSAO_REAL, 'C' AS TIPO FROM DUAL");

} // namespace

CommissionReports::CommissionReports(db::Database* database, QObject* parent) : QObject(parent), d(std::make_unique<Impl>())
{
    setObjectName(QStringLiteral("CommissionReports"));
    d->qRelatorio = makeQuery(this, database, QStringLiteral("Q_Relatorio"), CommissionQueries::relatorioSql());
    d->qSubRelatorio = makeQuery(this, database, QStringLiteral("Q_SubRelatorio"), CommissionQueries::subRelatorioSql());
    d->qResumo = makeQuery(this, database, QStringLiteral("Q_Resumo"), kResumoSeed);
    d->qResumo->setCachedUpdates(true);
    d->qResumoEquipeVenda = makeQuery(this, database, QStringLiteral("Q_ResumoEquipeVenda"), kResumoEquipeSeed);
    d->qResumoEquipeVenda->setCachedUpdates(true);

    d->relatorio = new Report(this);
    d->relatorio->setObjectName(QStringLiteral("Relatorio"));
    d->relatorio->setOrientation(Orientation::Landscape);
    d->relatorio->setTitle(QStringLiteral("Comissões por Liquidação Analítico"));
    d->relatorio->setDataPipeline(new DataPipeline(d->qRelatorio, d->relatorio));
    d->relatorio->addBand(BandKind::Title, QStringLiteral("ppTitleBand1"), 8)
        ->addLabel(QStringLiteral("lbTitulo"), {0, 0, 200, 6}, QStringLiteral("Comissões por Liquidação Analítico"));

    d->relatorioSintetico = new Report(this);
    d->relatorioSintetico->setObjectName(QStringLiteral("RelatorioSintetico"));
    d->relatorioSintetico->setTitle(QStringLiteral("Comissões por Liquidação Sintético"));
    d->relatorioSintetico->setDataPipeline(new DataPipeline(d->qRelatorio, d->relatorioSintetico));
    d->relatorioSintetico->addBand(BandKind::Title, QStringLiteral("ppTitleBand2"), 8)
        ->addLabel(QStringLiteral("lbTitulo"), {0, 0, 190, 6}, QStringLiteral("Comissões por Liquidação Sintético"));
}

CommissionReports::~CommissionReports() = default;

namespace {

void empty(db::Query& q)
{
    q.close();
    q.open();
    while (!q.isEmpty())
        q.deleteRow();
}

} // namespace

void CommissionReports::emptySummaries()
{
    empty(*d->qResumo);
    empty(*d->qResumoEquipeVenda);
}

bool CommissionReports::open(const CommissionFilter& filter, const CommissionHeader& header)
{
    d->filter = filter;
    d->header = header;
    d->qRelatorio->close();
    CommissionQueries::bindRelatorio(*d->qRelatorio, filter);
    d->qRelatorio->open();
    d->qSubRelatorio->close();
    qint64 agente = 0;
    if (!d->qRelatorio->isEmpty()) {
        d->qRelatorio->first();
        agente = d->qRelatorio->fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).asLargeInt();
    }
    CommissionQueries::bindSubRelatorio(*d->qSubRelatorio, filter, agente);
    d->qSubRelatorio->open();
    return !d->qRelatorio->isEmpty();
}

void CommissionReports::resetTotals()
{
    d->totalTitulo = 0;
    d->subTotalAgente = 0;
    d->subTotalEquipe = 0;
}

Report& CommissionReports::relatorio() { return *d->relatorio; }
Report& CommissionReports::relatorioSintetico() { return *d->relatorioSintetico; }
db::Query& CommissionReports::qRelatorio() { return *d->qRelatorio; }
db::Query& CommissionReports::qSubRelatorio() { return *d->qSubRelatorio; }
db::Query& CommissionReports::qResumo() { return *d->qResumo; }
db::Query& CommissionReports::qResumoEquipeVenda() { return *d->qResumoEquipeVenda; }

} // namespace talmo::reports

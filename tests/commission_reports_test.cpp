#include "commission_fixture.h"
#include "platform/report/report.h"
#include "reports/commission/commission_reports.h"
#include "report_fixture.h"

using namespace talmo;
using namespace talmo::test;
using reports::CommissionHeader;
using reports::CommissionReports;

namespace {

class CommissionReportsTest : public CommissionFixture {
protected:
    CommissionReports reports{&database, nullptr};

    CommissionHeader header(const reports::CommissionFilter& f) const
    {
        CommissionHeader h;
        h.dataIni = f.dataIni;
        h.dataFim = f.dataFim;
        h.agenteText = QStringLiteral("0");
        h.agenteLabel = QStringLiteral("<Todos>");
        h.equipeText = QStringLiteral("0");
        h.equipeLabel = QStringLiteral("<Todas>");
        h.agrupamento = f.agrupamento;
        return h;
    }
};

TEST_F(CommissionReportsTest, OpenTellsWhetherThereAreRowsAndBindsTheFirstAgentsDeductions)
{
    const auto f = november();
    EXPECT_FALSE(reports.open(f, header(f)));
    EXPECT_TRUE(reports.qRelatorio().isActive());
    EXPECT_TRUE(reports.qSubRelatorio().isActive());

    sale({.key = 1}, QDate(2026, 11, 10));
    EXPECT_TRUE(reports.open(f, header(f)));
    EXPECT_EQ(reports.qSubRelatorio().paramByName(QStringLiteral("CODIGO_REPRESENTANTE")).value().toLongLong(), 1);
    reports.emptySummaries();
    EXPECT_TRUE(reports.qResumo().isEmpty());
    EXPECT_TRUE(reports.qResumoEquipeVenda().isEmpty());
    EXPECT_TRUE(pageTexts(*reports.relatorio().generate()).front().contains(QStringLiteral("Comissões por Liquidação Analítico")));
    EXPECT_TRUE(pageTexts(*reports.relatorioSintetico().generate()).front().contains(QStringLiteral("Comissões por Liquidação Sintético")));
}

} // namespace

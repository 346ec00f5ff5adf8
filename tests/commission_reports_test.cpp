// The analytic and synthetic commission reports over a small hand-made
// database, read back from their PDFs; every figure is worked out by hand in
// the comments.
#include "commission_fixture.h"
#include "report_fixture.h"
#include "support/pdf_text.h"

#include "platform/report/report.h"
#include "reports/commission/commission_reports.h"
#include "reports/commission/commission_summaries.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/db/errors.h"

using namespace talmo;
using namespace talmo::test;
using hostdb::AgentEntry;
using reports::CommissionFilter;
using reports::CommissionHeader;
using reports::CommissionReports;

namespace {

constexpr int kReversingSettlement = 1;

class CommissionReportsTest : public CommissionFixture {
protected:
    QTemporaryDir dir;
    CommissionReports reports{&database, nullptr};
    int logoLoads = 0;

    void SetUp() override
    {
        CommissionFixture::SetUp();
        reports.setLogoSource([this]() -> std::optional<QImage> {
            ++logoLoads;
            QImage logo(40, 20, QImage::Format_RGB32);
            logo.fill(Qt::darkBlue);
            return logo;
        });
        w.customer(3, QStringLiteral("Casa de Carnes Zebu Ltda"), QStringLiteral("ZEBU"));
        w.settlementType(kReversingSettlement, QStringLiteral("DEVOLUCAO PARCIAL"), 1);
        w.entity(1002, QStringLiteral("Joana Lima Comercio Ltda"), QStringLiteral("J"));
        w.agent(2, 1002, QStringLiteral("Joana Lima Comercio Ltda"), ids::kOnValuePlus);
        w.teamMember(ids::kTeamSouth, 2);
        w.entity(1003, QStringLiteral("Pedro Alves Representacoes"), QStringLiteral("J"));
        w.agent(3, 1003, QStringLiteral("Pedro Alves Representacoes"), ids::kOnValue);
        w.teamMember(ids::kTeamNorth, 3);
    }

    // An order of one item by weight at 10.00 the kilogram, invoiced on
    // 3 Nov and paid by one title of the same key settled on 10 Nov.
    void sell(qint64 key, int agent, int customer, double weight, double rate, int team, int type = ids::kOnValue)
    {
        const double total = weight * 10;
        w.add(hostdb::SalesOrder{.key = key, .number = 5000 + key, .customer = customer, .agent = agent,
                                 .invoiced = QDate(2026, 11, 3), .team = team});
        w.add(hostdb::OrderItem{.key = key * 10, .order = key, .product = ids::kByWeight, .quantity = 1,
                                .weight = weight, .price = 10, .listPrice = 10, .rate = rate});
        w.add(hostdb::Invoice{.id = key, .number = 9000 + key, .order = key, .issued = QDate(2026, 11, 3), .total = total});
        w.add(AgentEntry{.key = key * 10, .agent = agent, .order = key, .type = type, .kind = ids::kCredit,
                         .date = QDate(2026, 11, 3)});
        w.add(hostdb::ReceivableTitle{.key = key, .number = QStringLiteral("T%1").arg(key), .customer = customer,
                                      .agent = agent, .issued = QDate(2026, 11, 3), .settled = QDate(2026, 11, 10),
                                      .value = total, .orders = {key}});
    }

    // Agent 1 (team 01): Açougue Central 1,000.00 at 2 % = 20.00, Casa de
    // Carnes Zebu 800.00 at 3 % = 24.00, Boa Vista 500.00 at 2 % = 10.00, in
    // that (customer) order; 250.00 of Zebu's title reversed: 7.50 at 3 %.
    // Agent 2 (team 02): 200.00 at 1 % = 2.00, less a Fundersul entry of
    // 500.00 at 1 % = 5.00. Agent 3 (team 01): 300.00 at 4 % = 12.00.
    void sample()
    {
        sell(1, 1, 2, 100, 2, ids::kTeamNorth);
        sell(2, 1, 1, 50, 2, ids::kTeamNorth);
        sell(3, 1, 3, 80, 3, ids::kTeamNorth);
        w.add(hostdb::Settlement{.key = 1, .title = 3, .settlementType = kReversingSettlement,
                                 .date = QDate(2026, 11, 10), .netValue = 250});
        sell(4, 2, 1, 20, 1, ids::kTeamSouth, ids::kOnValuePlus);
        w.add(AgentEntry{.key = 100, .agent = 2, .order = 4, .type = ids::kOnValuePlus, .kind = ids::kFundersul,
                         .releasedBy = 4, .date = QDate(2026, 11, 10), .base = 500});
        sell(5, 3, 1, 30, 4, ids::kTeamNorth);
    }

    static CommissionHeader headerOf(const CommissionFilter& f)
    {
        CommissionHeader h;
        h.dataIni = f.dataIni;
        h.dataFim = f.dataFim;
        h.agenteText = f.agente ? QString::number(f.agente) : QStringLiteral("0");
        h.agenteLabel = f.agente ? QStringLiteral("AGENTE") : QStringLiteral("<Todos>");
        h.equipeText = QStringLiteral("0");
        h.equipeLabel = QStringLiteral("<Todas>");
        h.aliquota = f.comissao;
        h.agrupamento = f.agrupamento;
        return h;
    }

    // Runs a report as the window does and reads its PDF back.
    QStringList run(report::Report& r, const CommissionFilter& f, CommissionHeader h)
    {
        EXPECT_TRUE(reports.open(f, h));
        reports.resetTotals();
        reports.emptySummaries();
        const QString pdf = dir.filePath(r.objectName() + QStringLiteral(".pdf"));
        r.setDeviceType(report::dtPDF);
        r.setOutputFileName(pdf);
        r.Print();
        return pdfPages(pdf);
    }
    QStringList run(report::Report& r, const CommissionFilter& f) { return run(r, f, headerOf(f)); }

    // 120 rows of agent 1 (team 01), weights 11 to 130 kg at 10.00, rates
    // 2 % and 3 % in turn, customers in turn: with the header and the
    // agent's closing bands, three landscape pages or more.
    double manyRows()
    {
        double commission = 0;
        for (int i = 1; i <= 120; ++i) {
            const double rate = i % 2 ? 2 : 3;
            sell(100 + i, 1, i % 3 + 1, 10 + i, rate, ids::kTeamNorth);
            commission += (10 + i) * 10 * rate / 100;
        }
        return commission;
    }
};

// The lines of a page with their runs of blanks made single.
QStringList linesOf(const QString& page)
{
    QStringList lines;
    for (const QString& line : page.split(u'\n')) {
        const QString s = line.simplified();
        if (!s.isEmpty())
            lines << s;
    }
    return lines;
}

QStringList allLines(const QStringList& pages)
{
    QStringList lines;
    for (const QString& page : pages)
        lines << linesOf(page);
    return lines;
}

// The lines that start with `prefix`.
QStringList starting(const QStringList& lines, const QString& prefix)
{
    QStringList found;
    for (const QString& line : lines)
        if (line.startsWith(prefix))
            found << line;
    return found;
}

// A number as the reports print it ("1.234,56", "-3,00").
double amount(const QString& text)
{
    QString s = text;
    s.remove(u'.').replace(u',', u'.');
    return s.toDouble();
}

double lastAmount(const QString& line)
{
    static const QRegularExpression number(QStringLiteral("-?[0-9.]+,[0-9]+"));
    QString last;
    for (auto it = number.globalMatch(line); it.hasNext();)
        last = it.next().captured();
    return amount(last);
}

// The index of the first line equal to one of `wanted`, at or after `from`; -1 when none.
qsizetype indexOf(const QStringList& lines, const QString& wanted, qsizetype from = 0)
{
    for (qsizetype i = from; i < lines.size(); ++i)
        if (lines[i] == wanted)
            return i;
    return -1;
}


// The index of the first line starting with `prefix`, at or after `from`; -1 when none.
qsizetype indexStarting(const QStringList& lines, const QString& prefix, qsizetype from = 0)
{
    for (qsizetype i = std::max<qsizetype>(from, 0); i < lines.size(); ++i)
        if (lines[i].startsWith(prefix))
            return i;
    return -1;
}

// The first of `expected` not found in `lines` in that order; empty when all are.
QString missingInOrder(const QStringList& lines, const QStringList& expected)
{
    qsizetype at = 0;
    for (const QString& e : expected) {
        const qsizetype i = indexOf(lines, e, at);
        if (i < 0)
            return e;
        at = i + 1;
    }
    return {};
}

// What the window relies on before it picks a report.
TEST_F(CommissionReportsTest, OpenTellsWhetherThereAreRowsAndReadsTheFirstAgentsDeductions)
{
    const CommissionFilter f = november();
    EXPECT_FALSE(reports.open(f, headerOf(f)));
    EXPECT_TRUE(reports.qRelatorio().isActive());
    EXPECT_TRUE(reports.qSubRelatorio().isActive());
    sample();
    EXPECT_TRUE(reports.open(f, headerOf(f)));
    // Agent 1 comes first; its one deduction is the reversal of 7.50.
    EXPECT_EQ(reports.qSubRelatorio().paramByName(QStringLiteral("CODIGO_REPRESENTANTE")).value().toLongLong(), 1);
    EXPECT_EQ(reports.qSubRelatorio().recordCount(), 1);
    EXPECT_EQ(reports.qSubRelatorio().fieldByName(QStringLiteral("VALOR_COMISSAO")).asFloat(), 7.5);
}

TEST_F(CommissionReportsTest, AnalyticByTeamPrintsGroupsTotalsDeductionsAndSummaries)
{
    if (!hasPdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    sample();
    CommissionFilter f = november();
    f.agrupamento = 1;
    const QStringList pages = run(reports.relatorio(), f);
    // The team's summary moves whole to page 2, the grand total to page 3.
    ASSERT_EQ(pages.size(), 3) << pages.join(u'\f').toStdString();
    const QStringList lines = allLines(pages);
    // Agent 1's rates 2 % (30.00) and 3 % (24.00), less 7.50 at 3 %: 46.50.
    // Agent 3 adds 12.00 at 4 % to team 01 after agent 1's debit: the team's
    // summary still lists its credits first, by rate, then the debit.
    // Agent 2 nets 2.00 - 5.00 = -3.00, with its sign.
    const QStringList expected = {
        "VEN110",
        "Comissões por Liquidação Analítico",
        "Empresa: <TODAS> Aliquota",
        "Período (data liquidação): 01/11/2026 a 30/11/2026 < Todas >",
        "Agente: 0 - <Todos>",
        "Equipe de Venda: 0 - <Todas>",
        "Equipe de Venda: 01 - EQUIPE NORTE",
        "Agente: 1 - Marcos Ribeiro Representacoes Ltda",
        "Liberação de Comissão",
        "Data Venda Pedido Vlr. Venda Cliente Produto Descrição Peso Venda Tabela Venda Bruta Comissão Título "
        "Vlr. Título Liquidação %Liberado Vlr Comissão",
        "03/11/2026 5001 1.000,00 Açougue Central Ltda 1001 PICANHA BOVINA RESFRIADA 20,000 10,00 10,00 1.000,00 "
        "2,00% T1 1.000,00 10/11/2026 100,00% 20,00",
        "03/11/2026 5003 800,00 ZEBU 1001 PICANHA BOVINA RESFRIADA 20,000 10,00 10,00 800,00 3,00% T3 800,00 "
        "10/11/2026 100,00% 24,00",
        "03/11/2026 5002 500,00 BOA VISTA 1001 PICANHA BOVINA RESFRIADA 20,000 10,00 10,00 500,00 2,00% T2 500,00 "
        "10/11/2026 100,00% 10,00",
        "Total do Agente 60,000 2.300,00 2.300,00 54,00",
        "Abatimentos Agente: 1 - Marcos Ribeiro Representacoes Ltda",
        "Data Venda Pedido Cliente Tipo Movimentação Venda Líquida Base Desconto Comissão Título Liquidação "
        "Valor Debitado",
        "Baixas",
        "03/11/2026 5003 Casa de Carnes Zebu Ltda 00001 - DEVOLUCAO PARCIAL 800,00 250,00 3,00% T3 10/11/2026 7,50",
        "Total Abatimento 250,00 7,50",
        "Resumo %",
        "Comissão 2,00 30,00 C",
        "Comissão 3,00 24,00 C",
        "54,00",
        "Descontos 3,00 7,50 D",
        "7,50",
        "Valor Comissão 46,50",
        "Agente: 3 - Pedro Alves Representacoes",
        "Total do Agente 20,000 300,00 300,00 12,00",
        "Resumo %",
        "Comissão 4,00 12,00 C",
        "Valor Comissão 12,00",
        "Resumo da Equipe de Venda %",
        "Comissão 2,00 30,00 C",
        "Comissão 3,00 24,00 C",
        "Comissão 4,00 12,00 C",
        "66,00",
        "Descontos 3,00 7,50 D",
        "7,50",
        "Valor Comissão 58,50",
        "Equipe de Venda: 02 - EQUIPE SUL",
        "Agente: 2 - Joana Lima Comercio Ltda",
        "Total do Agente 20,000 200,00 200,00 2,00",
        "Fundersul",
        "03/11/2026 5004 Supermercado Boa Vista Ltda 00000 - Abatimento Referente a Fundersul 200,00 500,00 1,00% T4 "
        "10/11/2026 5,00",
        "Total Abatimento 500,00 5,00",
        "Valor Comissão -3,00",
        "Resumo da Equipe de Venda %",
        "Comissão 1,00 2,00 C",
        "Descontos 1,00 5,00 D",
        "Valor Comissão -3,00",
        "Total Geral",
        "Comissão Abatimentos Valor Comissão",
        "Equipe de Venda: 01 - EQUIPE NORTE 66,00 C 7,50 D 58,50 C",
        "Equipe de Venda: 02 - EQUIPE SUL 2,00 C 5,00 D 3,00 D",
        "Total Geral 68,00 C 12,50 D 55,50 C",
    };
    EXPECT_EQ(missingInOrder(lines, expected), QString()) << lines.join(u'\n').toStdString();
    for (int i = 0; i < 3; ++i) {
        const QStringList pageLines = linesOf(pages[i]);
        EXPECT_TRUE(pageLines.back().startsWith("Torvelan Software Usuário: FATURAMENTO Emissão: "));
        EXPECT_TRUE(pageLines.back().endsWith(QStringLiteral("Página %1 de 3").arg(i + 1)));
    }
    // One summary line per team, rate and kind.
    EXPECT_EQ(starting(lines, "Comissão 2,00 30,00 C").size(), 2); // the agent's and the team's
    EXPECT_EQ(starting(lines, "Descontos 3,00").size(), 2);
}

TEST_F(CommissionReportsTest, AnAgentOfTwoTeamsIsDebitedUnderEachTeamForItsOwnOrdersOnly)
{
    if (!hasPdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    // Agent 1 sells for North 1,000.00 at 2 % = 20.00, less 250.00 reversed
    // (5.00), and for South 500.00 at 3 % = 15.00, less 100.00 reversed (3.00).
    w.teamMember(ids::kTeamSouth, 1);
    sell(1, 1, 2, 100, 2, ids::kTeamNorth);
    sell(6, 1, 1, 50, 3, ids::kTeamSouth);
    w.add(hostdb::Settlement{.key = 1, .title = 1, .settlementType = kReversingSettlement,
                             .date = QDate(2026, 11, 10), .netValue = 250});
    w.add(hostdb::Settlement{.key = 2, .title = 6, .settlementType = kReversingSettlement,
                             .date = QDate(2026, 11, 10), .netValue = 100});
    CommissionFilter f = november();
    f.agrupamento = 1;

    const QStringList analytic = allLines(run(reports.relatorio(), f));
    EXPECT_EQ(missingInOrder(analytic, {"Equipe de Venda: 01 - EQUIPE NORTE",
                                        "Agente: 1 - Marcos Ribeiro Representacoes Ltda",
                                        "Total do Agente 20,000 1.000,00 1.000,00 20,00",
                                        "Abatimentos Agente: 1 - Marcos Ribeiro Representacoes Ltda",
                                        "Total Abatimento 250,00 5,00",
                                        "Resumo %",
                                        "Comissão 2,00 20,00 C",
                                        "Descontos 2,00 5,00 D",
                                        "Valor Comissão 15,00",
                                        "Resumo da Equipe de Venda %",
                                        "Valor Comissão 15,00",
                                        "Equipe de Venda: 02 - EQUIPE SUL",
                                        "Agente: 1 - Marcos Ribeiro Representacoes Ltda",
                                        "Total do Agente 20,000 500,00 500,00 15,00",
                                        "Total Abatimento 100,00 3,00",
                                        "Comissão 3,00 15,00 C",
                                        "Descontos 3,00 3,00 D",
                                        "Valor Comissão 12,00",
                                        "Resumo da Equipe de Venda %",
                                        "Valor Comissão 12,00",
                                        "Total Geral",
                                        "Comissão Abatimentos Valor Comissão",
                                        "Equipe de Venda: 01 - EQUIPE NORTE 20,00 C 5,00 D 15,00 C",
                                        "Equipe de Venda: 02 - EQUIPE SUL 15,00 C 3,00 D 12,00 C",
                                        "Total Geral 35,00 C 8,00 D 27,00 C"}),
              QString())
        << analytic.join(u'\n').toStdString();
    // Each debit once, under its own team.
    EXPECT_EQ(starting(analytic, "Total Abatimento").size(), 2);
    EXPECT_EQ(starting(analytic, "Descontos").size(), 4); // the agent's and the team's summary, per team

    const QStringList synthetic = allLines(run(reports.relatorioSintetico(), f));
    EXPECT_EQ(missingInOrder(synthetic, {"Equipe de Venda: 01 - EQUIPE NORTE",
                                         "1 Marcos Ribeiro Representacoes Ltda Comissão 2,00 20,00 C",
                                         "Descontos 2,00 5,00 D",
                                         "Valor Comissão 15,00 C",
                                         "Valor Comissão Equipe Venda 15,00 C",
                                         "Equipe de Venda: 02 - EQUIPE SUL",
                                         "1 Marcos Ribeiro Representacoes Ltda Comissão 3,00 15,00 C",
                                         "Descontos 3,00 3,00 D",
                                         "Valor Comissão 12,00 C",
                                         "Valor Comissão Equipe Venda 12,00 C",
                                         "Equipe de Venda: 01 - EQUIPE NORTE 20,00 C 5,00 D 15,00 C",
                                         "Equipe de Venda: 02 - EQUIPE SUL 15,00 C 3,00 D 12,00 C",
                                         "Total Geral 35,00 C 8,00 D 27,00 C"}),
              QString())
        << synthetic.join(u'\n').toStdString();

    // By agent only: one net for the agent, the same in both reports, and no team lines.
    f.agrupamento = 0;
    const QStringList byAgent = allLines(run(reports.relatorio(), f));
    EXPECT_EQ(missingInOrder(byAgent, {"Comissão 2,00 20,00 C", "Comissão 3,00 15,00 C", "Descontos 2,00 5,00 D",
                                       "Descontos 3,00 3,00 D", "Valor Comissão 27,00", "Total Geral 35,00 C 8,00 D 27,00 C"}),
              QString())
        << byAgent.join(u'\n').toStdString();
    EXPECT_TRUE(starting(byAgent, "Equipe de Venda: 01").isEmpty());
    const QStringList byAgentSynthetic = allLines(run(reports.relatorioSintetico(), f));
    EXPECT_EQ(missingInOrder(byAgentSynthetic, {"Valor Comissão 27,00 C", "Total Geral 35,00 C 8,00 D 27,00 C"}),
              QString())
        << byAgentSynthetic.join(u'\n').toStdString();
}

TEST_F(CommissionReportsTest, AnalyticByAgentPrintsNoSalesTeamBands)
{
    if (!hasPdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    sample();
    const QStringList lines = allLines(run(reports.relatorio(), november()));
    EXPECT_EQ(missingInOrder(lines, {"Agente: 1 - Marcos Ribeiro Representacoes Ltda", "Valor Comissão 46,50",
                                     "Agente: 2 - Joana Lima Comercio Ltda", "Valor Comissão -3,00",
                                     "Agente: 3 - Pedro Alves Representacoes", "Valor Comissão 12,00"}),
              QString())
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(starting(lines, "Equipe de Venda: 01").isEmpty());
    EXPECT_TRUE(starting(lines, "Equipe de Venda: 02").isEmpty());
    EXPECT_TRUE(starting(lines, "Resumo da Equipe de Venda").isEmpty());
}

TEST_F(CommissionReportsTest, SyntheticPrintsEachRateOnceAndTheNetCommission)
{
    if (!hasPdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    sample();
    // In the query's (customer) order agent 1's rates come 2, 3, 2 %: each
    // must still print one line with its whole sum.
    const QString agent1 = QStringLiteral("1 Marcos Ribeiro Representacoes Ltda Comissão ");
    for (int agrupamento : {0, 1}) {
        SCOPED_TRACE(agrupamento);
        CommissionFilter f = november();
        f.agrupamento = agrupamento;
        const QStringList lines = allLines(run(reports.relatorioSintetico(), f));
        EXPECT_EQ(starting(lines, agent1), QStringList({agent1 + "2,00 30,00 C", agent1 + "3,00 24,00 C"}))
            << lines.join(u'\n').toStdString();
        EXPECT_EQ(missingInOrder(lines, {"Comissões por Liquidação Sintético", "Agente Nome Tipo Lançamento Valor %",
                                         agent1 + "2,00 30,00 C", "54,00 C", "Descontos 3,00 7,50 D", "7,50 D",
                                         "Valor Comissão 46,50 C"}),
                  QString())
            << lines.join(u'\n').toStdString();
        // Deductions above the commissions: the absolute value and D. No deductions: the credits.
        EXPECT_EQ(missingInOrder(lines, {"2 Joana Lima Comercio Ltda Comissão 1,00 2,00 C", "Descontos 1,00 5,00 D",
                                         "Valor Comissão 3,00 D"}),
                  QString());
        EXPECT_EQ(missingInOrder(lines, {"3 Pedro Alves Representacoes Comissão 4,00 12,00 C", "12,00 C",
                                         "Valor Comissão 12,00 C"}),
                  QString());
        const QStringList teams = starting(lines, "Valor Comissão Equipe Venda");
        if (agrupamento == 1) {
            // Team 01: 46.50 + 12.00; team 02: -3.00.
            EXPECT_EQ(teams, QStringList({"Valor Comissão Equipe Venda 58,50 C", "Valor Comissão Equipe Venda 3,00 D"}));
            EXPECT_EQ(missingInOrder(lines, {"Equipe de Venda: 01 - EQUIPE NORTE", "Equipe de Venda: 02 - EQUIPE SUL"}),
                      QString());
        } else {
            EXPECT_TRUE(teams.isEmpty());
            EXPECT_TRUE(starting(lines, "Equipe de Venda: 01").isEmpty());
        }
    }
}

TEST_F(CommissionReportsTest, TotalsOverSeveralPagesEqualTheSumsOfTheRows)
{
    if (!hasPdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    sample();
    const double extra = manyRows();
    CommissionFilter f = november();
    f.agrupamento = 1;
    const QStringList pages = run(reports.relatorio(), f);
    ASSERT_GE(pages.size(), 3);
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(linesOf(pages[i]).back().endsWith(QStringLiteral("Página %1 de %2").arg(i + 1).arg(pages.size())));

    // Agent 1's rows run over the pages; its footer sums them all.
    const QStringList lines = allLines(pages);
    const qsizetype from = indexOf(lines, "Agente: 1 - Marcos Ribeiro Representacoes Ltda");
    const qsizetype to = from < 0 ? -1 : indexStarting(lines, "Total do Agente ", from);
    ASSERT_GT(to, from) << lines.join(u'\n').toStdString();
    double rows = 0, titles = 0;
    int count = 0;
    for (qsizetype i = from; i < to; ++i)
        if (lines[i].startsWith("03/11/2026 ")) {
            rows += lastAmount(lines[i]);
            const QStringList words = lines[i].split(u' ');
            titles += amount(words[words.size() - 4]); // "Vlr. Título"
            ++count;
        }
    EXPECT_EQ(count, 123);
    EXPECT_NEAR(rows, 54 + extra, 1e-6);
    const QStringList total = lines[to].split(u' ');
    EXPECT_NEAR(amount(total.back()), rows, 1e-6);
    EXPECT_NEAR(amount(total[total.size() - 2]), titles, 1e-6); // each title once
    // Its summary, its team's and the synthetic report agree with them.
    const qsizetype resumo = indexOf(lines, "Resumo %", to);
    ASSERT_GT(resumo, 0);
    EXPECT_NEAR(lastAmount(lines[resumo + 3]), 54 + extra, 1e-6); // the credits
    EXPECT_NEAR(lastAmount(lines[indexStarting(lines, "Valor Comissão ", resumo)]), 54 + extra - 7.5, 1e-6);
    const qsizetype team = indexOf(lines, "Resumo da Equipe de Venda %", to);
    ASSERT_GT(team, 0);
    EXPECT_NEAR(lastAmount(lines[indexStarting(lines, "Valor Comissão ", team)]), 54 + extra - 7.5 + 12, 1e-6);

    const QStringList synthetic = allLines(run(reports.relatorioSintetico(), f));
    const QStringList teams = starting(synthetic, "Valor Comissão Equipe Venda");
    ASSERT_EQ(teams.size(), 2);
    EXPECT_NEAR(lastAmount(teams[0]), 54 + extra - 7.5 + 12, 1e-6);
}

TEST_F(CommissionReportsTest, DeductionsGoOnUnderTheirHeadingsAndTheSummaryStaysWhole)
{
    if (!hasPdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    // Agent 1: 90 orders, each with 100.00 of its title reversed: more
    // deduction lines than a page holds.
    for (int i = 1; i <= 90; ++i) {
        sell(200 + i, 1, i % 3 + 1, 20, 2, ids::kTeamNorth);
        w.add(hostdb::Settlement{.key = 200 + i, .title = 200 + i, .settlementType = kReversingSettlement,
                                 .date = QDate(2026, 11, 10), .netValue = 100});
    }
    const QString heading = QStringLiteral("Abatimentos Agente: 1 - Marcos Ribeiro Representacoes Ltda");
    const QString titles = QStringLiteral("Data Venda Pedido Cliente Tipo Movimentação Venda Líquida Base Desconto "
                                          "Comissão Título Liquidação Valor Debitado");
    const QStringList pages = run(reports.relatorio(), november());
    ASSERT_GE(pages.size(), 3);
    int deductions = 0, continued = 0;
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList lines = linesOf(pages[p]);
        qsizetype debit = -1, first = -1; // the first deduction line, the first commission line
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].contains(QLatin1String("DEVOLUCAO PARCIAL")))
                debit = debit < 0 ? i : debit;
            else if (lines[i].startsWith(QLatin1String("03/11/2026 5")))
                first = first < 0 ? i : first;
        }
        // The heading is never the last thing on a page: its titles and a line follow it.
        const qsizetype h = indexOf(lines, heading);
        if (h >= 0) {
            ASSERT_LT(h + 3, lines.size()) << pages[p].toStdString();
            EXPECT_EQ(lines[h + 1], titles);
            EXPECT_FALSE(lines[h + 2].startsWith(QLatin1String("Torvelan Software"))) << pages[p].toStdString();
        }
        if (debit < 0)
            continue;
        deductions += int(std::count_if(lines.begin(), lines.end(), [](const QString& l) {
            return l.contains(QLatin1String("DEVOLUCAO PARCIAL"));
        }));
        // A page the deductions go on to starts them under the agent and the titles.
        if (first < 0 || first > debit) {
            ++continued;
            EXPECT_TRUE(h >= 0 && h < debit) << pages[p].toStdString();
        }
        // The summary by rate is on one page, whole.
        const qsizetype resumo = indexOf(lines, "Resumo %");
        if (resumo >= 0)
            EXPECT_GE(indexStarting(lines, "Valor Comissão ", resumo), 0) << pages[p].toStdString();
    }
    EXPECT_EQ(deductions, 90);
    EXPECT_GE(continued, 1);
    const QStringList all = allLines(pages);
    const qsizetype resumo = indexOf(all, "Resumo %");
    ASSERT_GT(resumo, 0);
    EXPECT_EQ(starting(all, "Valor Comissão ").size(), 1u);
}

// However the agent's lines fall, the deductions' total stands under a
// deduction on its page and the summary by rate is whole on one page: one
// more order with part of its title reversed at a time moves the agent's
// closing across the foot of a page, and then makes its deductions longer
// than a page.
TEST_F(CommissionReportsTest, TheDeductionsTotalStaysUnderItsLinesAndTheSummaryWhole)
{
    const auto at = [](const QStringList& texts, const QString& wanted) { return texts.indexOf(wanted); };
    int totals = 0, deductionsAfterTotals = 0;
    for (int orders = 1; orders <= 70; ++orders) {
        SCOPED_TRACE(orders);
        sell(200 + orders, 1, orders % 3 + 1, 20, orders % 2 ? 2 : 3, ids::kTeamNorth);
        w.add(hostdb::Settlement{.key = 200 + orders, .title = 200 + orders, .settlementType = kReversingSettlement,
                                 .date = QDate(2026, 11, 10), .netValue = 100});
        ASSERT_TRUE(reports.open(november(), headerOf(november())));
        const auto pages = pageTexts(*reports.relatorio().generate());
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList& texts = pages[p];
            const auto where = [&] { return "page " + std::to_string(p + 1) + ": " + texts.join(u'|').toStdString(); };
            const qsizetype total = at(texts, "Total Abatimento");
            if (total >= 0) {
                ++totals;
                const auto debit = std::find_if(texts.begin(), texts.end(), [](const QString& t) {
                    return t.contains(QLatin1String("DEVOLUCAO PARCIAL"));
                });
                EXPECT_TRUE(debit != texts.end() && debit - texts.begin() < total) << where();
            }
            if (at(texts, "Agente: 1 - Marcos Ribeiro Representacoes Ltda") >= 0 && p > 0
                && at(pages[p - 1], "Total do Agente") >= 0)
                ++deductionsAfterTotals;
            const qsizetype resumo = at(texts, "Resumo");
            if (resumo >= 0) {
                EXPECT_GT(at(texts, "Valor Comissão"), resumo) << where();
            }
        }
    }
    EXPECT_EQ(totals, 70);
    // The agent's totals stay with his lines when his deductions go on to the next page.
    EXPECT_GE(deductionsAfterTotals, 1);
}

TEST_F(CommissionReportsTest, PageBreakPerAgentRepeatsTheTeamHeader)
{
    sample();
    CommissionFilter f = november();
    f.agrupamento = 1;
    CommissionHeader h = headerOf(f);
    h.quebrarPagina = true;
    ASSERT_TRUE(reports.open(f, h));
    // Agent 1, then agent 3 under team 01 again, then team 02 with agent 2;
    // no page holds a team header alone.
    const struct {
        const char* team;
        const char* agent;
    } expected[] = {{"01 - EQUIPE NORTE", "Marcos Ribeiro Representacoes Ltda"},
                    {"01 - EQUIPE NORTE", "Pedro Alves Representacoes"},
                    {"02 - EQUIPE SUL", "Joana Lima Comercio Ltda"}};
    for (report::Report* r : {&reports.relatorio(), &reports.relatorioSintetico()}) {
        SCOPED_TRACE(r->objectName().toStdString());
        const auto pages = pageTexts(*r->generate());
        QStringList all;
        for (const QStringList& page : pages)
            all << page.join(u'|');
        ASSERT_EQ(pages.size(), 3) << all.join(QStringLiteral("\n=====\n")).toStdString();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(pages[i].contains(expected[i].team)) << all[i].toStdString();
            EXPECT_TRUE(all[i].contains(expected[i].agent)) << all[i].toStdString();
        }
    }
    // Without the box they share pages.
    h.quebrarPagina = false;
    reports.open(f, h);
    EXPECT_EQ(reports.relatorio().generate()->pageCount(), 3);
    EXPECT_EQ(reports.relatorioSintetico().generate()->pageCount(), 1);
}

// Generating again (printing from the preview) starts every total over,
// and the logo is asked for once per report.
TEST_F(CommissionReportsTest, RegeneratingGivesTheSameReportAndLoadsTheLogoOnce)
{
    sample();
    CommissionFilter f = november();
    f.agrupamento = 1;
    ASSERT_TRUE(reports.open(f, headerOf(f)));
    // The print time may move on between two runs.
    const auto texts = [](report::Report& r) {
        auto pages = pageTexts(*r.generate());
        for (QStringList& page : pages)
            page.removeIf([](const QString& t) { return QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$").match(t).hasMatch(); });
        return pages;
    };
    for (report::Report* r : {&reports.relatorio(), &reports.relatorioSintetico()}) {
        SCOPED_TRACE(r->objectName().toStdString());
        const auto first = texts(*r);
        EXPECT_EQ(texts(*r), first);
        EXPECT_EQ(r->document()->pageCount(), r == &reports.relatorio() ? 3 : 1);
    }
    EXPECT_EQ(logoLoads, 2);
    EXPECT_EQ(reports.relatorio().document()->pages[0].ops.front().kind, report::DrawOp::Image);
}

TEST_F(CommissionReportsTest, AReportPrintsWithoutTheLogoWhenItCannotBeLoaded)
{
    sample();
    reports.setLogoSource([]() -> std::optional<QImage> { throw std::runtime_error("no logo"); });
    ASSERT_TRUE(reports.open(november(), headerOf(november())));
    const auto doc = reports.relatorioSintetico().generate();
    ASSERT_EQ(doc->pageCount(), 1);
    for (const auto& op : doc->pages[0].ops)
        EXPECT_NE(op.kind, report::DrawOp::Image);
}

TEST_F(CommissionReportsTest, PageHeaderShowsTheFilterAsChosen)
{
    sample();
    CommissionFilter f = november();
    f.agente = 1;
    f.comissao = 2.5;
    CommissionHeader h = headerOf(f);
    h.agenteLabel = QStringLiteral("Marcos Ribeiro Representacoes Ltda");
    h.equipeText = QStringLiteral("01");
    h.equipeLabel = QStringLiteral("EQUIPE NORTE");
    // No row at 2.5 %: the header is read from an empty run of the synthetic report.
    EXPECT_FALSE(reports.open(f, h));
    const QStringList page = pageTexts(*reports.relatorioSintetico().generate()).front();
    for (const char* text : {"01/11/2026 a 30/11/2026", "1 - Marcos Ribeiro Representacoes Ltda", "01 - EQUIPE NORTE",
                             "2,5%", "Comissões por Liquidação Sintético", "VEN110"})
        EXPECT_TRUE(page.contains(text)) << text << " in " << page.join(u'|').toStdString();
}

TEST(CommissionReportTexts, RateCaptionAndSignedNet)
{
    const struct {
        double rate;
        const char* caption;
    } rates[] = {{0, "< Todas >"}, {-1, "< Todas >"}, {2.5, "2,5%"}, {10, "10%"}, {0.1 + 0.2, "0,3%"}, {1.125, "1,125%"}};
    for (const auto& c : rates)
        EXPECT_EQ(CommissionReports::rateCaption(c.rate), c.caption) << c.rate;
    const struct {
        double value;
        const char* text;
    } nets[] = {{46.5, "46,50 C"}, {-3, "3,00 D"}, {0, "0,00 C"}, {-0.004, "0,00 C"}, {1234567.891, "1.234.567,89 C"},
                {-1234.565, "1.234,57 D"}};
    for (const auto& c : nets)
        EXPECT_EQ(CommissionReports::signedNet(c.value), c.text) << c.value;
}

TEST_F(CommissionReportsTest, ADatabaseErrorInABandEventStopsTheRun)
{
    sample();
    ASSERT_TRUE(reports.open(november(), headerOf(november())));
    // The next agent's deductions can no longer be read.
    host.exec("ALTER TABLE talmo_fin.tipo_baixa RENAME TO tipo_baixa_fora");
    for (report::Report* r : {&reports.relatorio(), &reports.relatorioSintetico()}) {
        EXPECT_THROW(r->generate(), db::DatabaseError);
        EXPECT_FALSE(r->isGenerating());
    }
}

// The summary tables, as the band events fill them.
TEST_F(CommissionReportsTest, SummariesAddPerAgentAndMergePerTeamRateAndKind)
{
    reports::CommissionSummaries s(reports.qResumo(), reports.qResumoEquipeVenda());
    s.emptyAll();
    s.addCommission("O", 2, 30, true, "01");
    s.addDeduction(3, 7.5, true, "01");
    s.addCommission("V", 3, 24, true, "01");
    s.addCommission("V", 2, 0.1, true, "01");
    s.addCommission("V", 2, 0.2, true, "02");
    s.addDeduction(3, 1.25, true, "01");
    s.addCommission("V", 4, 12, false, "01"); // grouping by agent: the team's table is left alone

    const auto rowsOf = [](db::Query& q) {
        QStringList rows;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (int c = 0; c < q.fieldCount(); ++c)
                cells << q.field(c).asString();
            rows << cells.join(u'|');
        }
        return rows;
    };
    // In the order added, one row each; debits negative in the real value.
    EXPECT_EQ(rowsOf(reports.qResumo()),
              QStringList({"Comissão sobre Venda|2|30|30|C", "Descontos|3|7,5|-7,5|D", "Comissão|3|24|24|C",
                           "Comissão|2|0,1|0,1|C", "Comissão|2|0,2|0,2|C", "Descontos|3|1,25|-1,25|D",
                           "Comissão|4|12|12|C"}));
    // One row per team, rate and kind, summed exactly; the description is the latest.
    s.sortTeamByKindAndRate();
    EXPECT_EQ(rowsOf(reports.qResumoEquipeVenda()),
              QStringList({"01|Comissão|2|30,1|30,1|C", "02|Comissão|2|0,2|0,2|C", "01|Comissão|3|24|24|C",
                           "01|Descontos|3|8,75|-8,75|D"}));
    reports.emptySummaries();
    EXPECT_TRUE(reports.qResumo().isEmpty());
    EXPECT_TRUE(reports.qResumoEquipeVenda().isEmpty());
    // Never written anywhere: the database holds no summary table.
    EXPECT_FALSE(host.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE '%RESUMO%'").toInt());
}

} // namespace

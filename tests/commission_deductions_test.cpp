// The deductions query over small hand-made host databases; each expected
// figure is worked out by hand in the comments.
#include "commission_fixture.h"

#include "platform/db/decimal.h"
#include "platform/db/errors.h"

#include <map>

using namespace talmo;
using namespace talmo::test;
using hostdb::AgentEntry;
using hostdb::OrderItem;
using hostdb::Receipt;
using hostdb::Settlement;
using hostdb::TitleInstruction;
using reports::CommissionFilter;
using reports::DeductionRow;

namespace {

constexpr int kReversingSettlement = 1; // reverses the commission
constexpr int kPlainSettlement = 2;
constexpr int kRebate = 10;             // changes the value, keeps the commission
constexpr int kGrantedDiscount = 11;    // changes the value and reverses the commission
constexpr int kFullPayment = 12;
constexpr int kAgreement = 13;          // settles a commercial agreement
constexpr int kReversalOnly = 14;       // reverses the commission, changes no value

class CommissionDeductions : public CommissionFixture {
protected:
    void SetUp() override
    {
        CommissionFixture::SetUp();
        w.settlementType(kReversingSettlement, QStringLiteral("DEVOLUCAO PARCIAL"), 1);
        w.settlementType(kPlainSettlement, QStringLiteral("LIQUIDACAO NORMAL"), 0);
        w.collectionInstruction(kRebate, QStringLiteral("ABATIMENTO"), QStringLiteral("A"), QStringLiteral("A"), 0);
        w.collectionInstruction(kGrantedDiscount, QStringLiteral("DESCONTO CONCEDIDO"), QStringLiteral("A"),
                                QStringLiteral("A"), 1);
        w.collectionInstruction(kFullPayment, QStringLiteral("PAGAMENTO INTEGRAL"), QStringLiteral("N"),
                                QStringLiteral("N"), 0);
        w.collectionInstruction(kAgreement, QStringLiteral("ACORDO COMERCIAL"), QStringLiteral("A"), QStringLiteral("A"),
                                0);
        w.collectionInstruction(kReversalOnly, QStringLiteral("ESTORNO DE COMISSAO"), QStringLiteral("N"),
                                QStringLiteral("A"), 1);
        w.discountCondition(1, QStringLiteral("ACORDO ANUAL REDE BOA VISTA"), kAgreement);
        // Receipt discount 1 reduces the commission, discount 2 does not.
        w.financeParameters(1, kFullPayment, 1, 0);
    }

    std::vector<DeductionRow> rows(const CommissionFilter& filter = november(), qint64 agent = 1)
    {
        return queries.deductions(filter, agent);
    }

    // An item sold by weight, shipped, whose gross and net values are weight * price.
    void item(qint64 key, qint64 order, double weight, double rate, double price = 10, double listPrice = 10)
    {
        w.add(OrderItem{.key = key, .order = order, .product = ids::kByWeight, .quantity = 1, .weight = weight,
                        .price = price, .listPrice = listPrice, .rate = rate});
    }

    void reversal(qint64 key, qint64 title, double value)
    {
        w.add(Settlement{.key = key, .title = title, .settlementType = kReversingSettlement,
                         .date = QDate(2026, 11, 10), .netValue = value});
    }

    // A debit entry of agent 1 for the order, released by the title.
    void debit(qint64 key, qint64 order, qint64 title, double base, std::optional<qint64> payable = std::nullopt,
               int type = ids::kOnValue)
    {
        w.add(AgentEntry{.key = key, .order = order, .type = type, .kind = ids::kDebit, .releasedBy = title,
                         .payableReversal = payable, .date = QDate(2026, 11, 10), .base = base});
    }
};

TEST_F(CommissionDeductions, AReversingSettlementIsAllottedOverTheOrdersRates)
{
    // Items of 600.00 at 2 % and 400.00 at 3 %; a title of 1000.00 with
    // 30.00 of ICMS-ST, settled on 10 Nov, with a reversing settlement of
    // 250.00 (and a plain one, which deducts nothing).
    order(1, 1000);
    item(11, 1, 60, 2);
    item(12, 1, 40, 3);
    title(1, 1000, QDate(2026, 11, 10), {1}, 30);
    reversal(1, 1, 250);
    w.add(Settlement{.key = 2, .title = 1, .settlementType = kPlainSettlement, .date = QDate(2026, 11, 10),
                     .netValue = 750});
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    // The settlement's share of ICMS-ST: 30.00 * 25 % = 7.50, shared out as
    // its amount is: 600/1000 and 400/1000 of 250.00 = 150.00 and 100.00,
    // of 7.50 = 4.50 and 3.00.
    // 150.00 - 4.50 = 145.50 at 2 % = 2.91; 100.00 - 3.00 = 97.00 at 3 % = 2.91.
    EXPECT_EQ(r[0].tipo, "Baixas");
    EXPECT_EQ(r[0].descricaoMovimentacao, "00001 - DEVOLUCAO PARCIAL");
    EXPECT_EQ(r[0].comissao, 2.0);
    EXPECT_EQ(r[0].vendaLiquida, 600.0);
    EXPECT_EQ(r[0].totalItem, 600.0);
    EXPECT_EQ(r[0].valorLiquido, 250.0);
    EXPECT_EQ(r[0].valorBase, 145.50);
    EXPECT_EQ(r[0].valorComissao, 2.91);
    EXPECT_EQ(r[1].comissao, 3.0);
    EXPECT_EQ(r[1].valorBase, 97.00);
    EXPECT_EQ(r[1].valorComissao, 2.91);
    EXPECT_EQ(r[0].numeroTitulo, "T1");
    EXPECT_EQ(r[0].dataBaixa.date(), QDate(2026, 11, 10));
    EXPECT_EQ(r[0].numeroPedido, 5001);
    EXPECT_EQ(r[0].razaoSocialCliente, "Supermercado Boa Vista Ltda");
    for (const DeductionRow& d : r) {
        EXPECT_EQ(d.sequencialResumo, 1);
        EXPECT_EQ(d.resumoVlrComissao, d.valorComissao);
        EXPECT_EQ(d.tipoLancamento, "Descontos");
    }

    CommissionFilter rate3 = november();
    rate3.comissao = 3;
    ASSERT_EQ(rows(rate3).size(), 1u);
    EXPECT_EQ(rows(rate3)[0].valorComissao, 2.91);
    CommissionFilter company2 = november();
    company2.empresa = 2;
    EXPECT_TRUE(rows(company2).empty());
    EXPECT_TRUE(rows(november(), 7).empty());
    CommissionFilter december = november();
    december.dataIni = december.dataFim = QDate(2026, 12, 1);
    EXPECT_TRUE(rows(december).empty());
}

TEST_F(CommissionDeductions, EachOrdersDeductionsCountUnderTheTeamItsCommissionIsListedUnder)
{
    // Agent 1 is in North "01" and South "02". Order 1 is South's, order 2
    // has no team (so North's, the agent's first), order 3 is of a team the
    // agent is not in: its commission is listed under no team, nor are its
    // deductions. Each has 100.00 reversed at 2 %: 2.00.
    w.teamMember(ids::kTeamSouth, 1);
    w.team(3, QStringLiteral("03"), QStringLiteral("EQUIPE OESTE"));
    w.teamUser(3, QStringLiteral("FATURAMENTO"), 1);
    const std::optional<int> teams[] = {ids::kTeamSouth, std::nullopt, 3};
    for (qint64 k = 1; k <= 3; ++k) {
        order(k, 1000, ids::kOnValue, teams[k - 1]);
        item(k * 10, k, 100, 2);
        title(k, 1000, QDate(2026, 11, 10), {k});
        reversal(k, k, 100);
    }
    struct Case {
        int agrupamento;
        qint64 team;
        QStringList rows; // order/team code
        QList<double> resumo;
    };
    const Case cases[] = {
        {0, 0, {"5001/", "5002/"}, {4, 4}},
        {1, 0, {"5001/02", "5002/01"}, {2, 2}},
        {1, ids::kTeamSouth, {"5001/02"}, {2}},
        {1, ids::kTeamNorth, {"5002/01"}, {2}},
        {0, ids::kTeamNorth, {"5002/"}, {2}},
        {1, 3, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.agrupamento << " " << c.team);
        CommissionFilter f = november();
        f.agrupamento = c.agrupamento;
        f.idEquipeVenda = c.team;
        QStringList got;
        QList<double> resumo;
        for (const DeductionRow& d : rows(f)) {
            got << QString::number(d.numeroPedido) + u'/' + d.codigoEquipeVenda;
            resumo << d.resumoVlrComissao;
            EXPECT_EQ(d.valorComissao, 2.0);
            EXPECT_EQ(d.idEquipeVenda, d.numeroPedido == 5001 ? ids::kTeamSouth : ids::kTeamNorth);
        }
        EXPECT_EQ(got, c.rows);
        EXPECT_EQ(resumo, c.resumo);
    }
}

TEST_F(CommissionDeductions, TheSourcesFirstRowTakesItsRoundingDifferencesOfBaseAndIcms)
{
    // Three items of 100.00 at 1, 2 and 3 %; a 100.00 reversing settlement of
    // a 1000.00 title with 10.00 of ICMS-ST.
    // Bases 100/300 * 100 = 33.33 each; the 0.01 left over goes to the first
    // row (rate 1): 33.34. The settlement's ICMS-ST, 10.00 * 10 % = 1.00,
    // 0.33 each and 0.34 on the first row.
    // 33.34 - 0.34 = 33.33 - 0.33 = 33.00: at 1, 2 and 3 % 0.33, 0.66, 0.99.
    order(1, 300);
    item(11, 1, 10, 1);
    item(12, 1, 10, 2);
    item(13, 1, 10, 3);
    title(1, 1000, QDate(2026, 11, 10), {1}, 10);
    reversal(1, 1, 100);
    const auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    for (const DeductionRow& d : r)
        EXPECT_EQ(d.valorBase, 33.0);
    EXPECT_EQ(r[0].valorComissao, 0.33);
    EXPECT_EQ(r[1].valorComissao, 0.66);
    EXPECT_EQ(r[2].valorComissao, 0.99);
}

TEST_F(CommissionDeductions, TheFirstRowTakesTheCommissionsRoundingDifference)
{
    // Items of 50.00 at 1 %, 100.00 at 0.5 % and 20.00 at 2.5 %; a reversing
    // settlement of 42.50 gives them bases of 12.50, 25.00 and 5.00, each
    // worth 0.125 of commission, 0.13 rounded: 0.39, against 0.375 for the
    // order, 0.38. The first row (rate 0.5) gives back the cent: 0.12.
    order(1, 170);
    item(11, 1, 5, 1);
    item(12, 1, 10, 0.5);
    item(13, 1, 2, 2.5);
    title(1, 170, QDate(2026, 11, 10), {1});
    reversal(1, 1, 42.50);
    const auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].comissao, 0.5);
    EXPECT_EQ(r[0].valorBase, 25.0);
    EXPECT_EQ(r[0].valorComissao, 0.12);
    EXPECT_EQ(r[1].valorBase, 12.5);
    EXPECT_EQ(r[1].valorComissao, 0.13);
    EXPECT_EQ(r[2].valorBase, 5.0);
    EXPECT_EQ(r[2].valorComissao, 0.13);
}

TEST_F(CommissionDeductions, ASourcesRoundingDifferenceStaysOnItsOwnFirstRowInTheReportsOrder)
{
    // Order 1 of "Supermercado Boa Vista": three items of 100.00 stored at
    // 3, 1 and 2 % and a 100.00 reversal, 33.33 each and 0.01 left over,
    // which goes to its first row as listed (rate 1), not to the first row
    // stored nor to the first of the whole result. Order 2 of "Açougue
    // Central", listed first: 300.00 at 2 % and a 100.00 reversal, whole.
    order(1, 300);
    item(11, 1, 10, 3);
    item(12, 1, 10, 1);
    item(13, 1, 10, 2);
    title(1, 300, QDate(2026, 11, 10), {1});
    reversal(1, 1, 100);
    w.add(hostdb::SalesOrder{.key = 2, .number = 5002, .customer = 2, .invoiced = QDate(2026, 11, 3)});
    w.add(AgentEntry{.key = 20, .order = 2, .type = ids::kOnValue, .kind = ids::kCredit, .date = QDate(2026, 11, 3)});
    item(21, 2, 30, 2);
    w.add(hostdb::ReceivableTitle{.key = 2, .number = QStringLiteral("T2"), .customer = 2,
                                  .issued = QDate(2026, 11, 3), .settled = QDate(2026, 11, 10), .value = 300,
                                  .orders = {2}});
    reversal(2, 2, 100);
    const auto r = rows();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].razaoSocialCliente, "Açougue Central Ltda");
    EXPECT_EQ(r[0].valorBase, 100.0);
    EXPECT_EQ(r[1].comissao, 1.0);
    EXPECT_EQ(r[1].valorBase, 33.34);
    EXPECT_EQ(r[2].valorBase, 33.33);
    EXPECT_EQ(r[3].valorBase, 33.33);
}

TEST_F(CommissionDeductions, EachSourceIsSharedOutOverItsRateRowsToTheCent)
{
    // Items of 300.00 at 1 %, 300.00 at 2 % and 400.00 at 3 %; a 1000.00
    // title with 9.99 of ICMS-ST, two reversing settlements of it (250.00 and
    // 50.01) and a rebate of 100.01 matched with its debit. Each source
    // shares out its amount and its share of ICMS-ST by 30/30/40 %, its
    // first row (rate 1) taking what rounding left:
    //   250.00: 75.00 75.00 100.00, ICMS-ST 2.50: 0.75 0.75 1.00
    //   50.01:  15.01 15.00 20.00,  ICMS-ST 0.50: 0.15 0.15 0.20
    //   100.01: 30.01 30.00 40.00,  ICMS-ST 1.00: 0.30 0.30 0.40
    // (two settlements of one kind used to get half of their amount each, an
    // instruction its whole amount on every row).
    order(1, 1000);
    item(11, 1, 30, 1);
    item(12, 1, 30, 2);
    item(13, 1, 40, 3);
    title(1, 1000, QDate(2026, 11, 10), {1}, 9.99);
    reversal(1, 1, 250);
    reversal(2, 1, 50.01);
    w.add(TitleInstruction{.key = 1, .title = 1, .instruction = kRebate, .date = QDate(2026, 11, 8),
                           .complemento = QStringLiteral("100,01")});
    debit(100, 1, 1, 100.01);
    std::map<std::pair<double, double>, double> base; // (amount, rate) -> VALOR_BASE
    std::map<double, double> sum;                      // amount -> its rows' VALOR_BASE
    for (const DeductionRow& d : rows()) {
        base[{d.valorLiquido, d.comissao}] = d.valorBase;
        sum[d.valorLiquido] = db::decimalValue(sum[d.valorLiquido] + d.valorBase);
    }
    const std::map<std::pair<double, double>, double> expected = {
        {{250, 1}, 74.25},    {{250, 2}, 74.25},    {{250, 3}, 99.00},
        {{50.01, 1}, 14.86},  {{50.01, 2}, 14.85},  {{50.01, 3}, 19.80},
        {{100.01, 1}, 29.71}, {{100.01, 2}, 29.70}, {{100.01, 3}, 39.60},
    };
    EXPECT_EQ(base, expected);
    // Each source's rows: its amount less its ICMS-ST, to the cent.
    EXPECT_EQ(sum, (std::map<double, double>{{50.01, 49.51}, {100.01, 99.01}, {250, 247.50}}));
}

TEST_F(CommissionDeductions, OnTheDifferenceToTheListPriceAnAgreementIsSharedOutOverTheRates)
{
    // "O": items of 570.00 at rate 0 and 380.00 at rate 1, each sold 0.50
    // above the list. A commercial agreement of 95.00 debits 570/950 and
    // 380/950 of it: 57.00 and 38.00, 95.00 in all (it used to debit 95.00
    // on each row).
    order(1, 950, ids::kOnDifference);
    item(11, 1, 60, 0, 9.5, 9);
    item(12, 1, 40, 1, 9.5, 9);
    title(1, 950, QDate(2026, 11, 10), {1});
    w.add(TitleInstruction{.key = 1, .title = 1, .instruction = kAgreement, .date = QDate(2026, 11, 8),
                           .complemento = QStringLiteral("95,00")});
    debit(100, 1, 1, 95, std::nullopt, ids::kOnDifference);
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].comissao, 0.0);
    EXPECT_EQ(r[0].valorComissao, 57.0);
    EXPECT_EQ(r[1].comissao, 1.0);
    EXPECT_EQ(r[1].valorComissao, 38.0);
}

TEST_F(CommissionDeductions, ApprovedValueInstructionsMatchedWithTheirDebit)
{
    // A rebate of "R$ 150,00" on a 1000.00 title, matched with the debit
    // entry of 150.00 it released: base 150.00 at 2 % = 3.00. An instruction
    // not approved, and one without a matching debit, deduct nothing.
    order(1, 1000);
    item(11, 1, 100, 2);
    title(1, 1000, QDate(2026, 11, 10), {1});
    w.add(TitleInstruction{.key = 1, .title = 1, .instruction = kRebate, .date = QDate(2026, 11, 8),
                           .complemento = QStringLiteral("R$ 150,00")});
    debit(100, 1, 1, 150);
    w.add(TitleInstruction{.key = 2, .title = 1, .instruction = kRebate, .date = QDate(2026, 11, 8),
                           .complemento = QStringLiteral("70,00"), .approval = QStringLiteral("P")});
    debit(101, 1, 1, 70);
    w.add(TitleInstruction{.key = 3, .title = 1, .instruction = kRebate, .date = QDate(2026, 11, 8),
                           .complemento = QStringLiteral("60,00")});
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].tipo, "Instruções");
    EXPECT_EQ(r[0].descricaoMovimentacao, "00010 - ABATIMENTO");
    EXPECT_EQ(r[0].valorLiquido, 150.0);
    EXPECT_EQ(r[0].valorBase, 150.0);
    EXPECT_EQ(r[0].valorComissao, 3.0);
}

TEST_F(CommissionDeductions, TheFundersulEntryOfTheOrder)
{
    // The type's Fundersul kind, 20.00 on a 500.00 order at 2 %: 0.40.
    order(1, 500, ids::kOnValuePlus);
    item(11, 1, 50, 2);
    title(1, 500, QDate(2026, 11, 10), {1});
    w.add(AgentEntry{.key = 100, .order = 1, .type = ids::kOnValuePlus, .kind = ids::kFundersul, .releasedBy = 1,
                     .date = QDate(2026, 11, 10), .base = 20});
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].tipo, "Fundersul");
    EXPECT_EQ(r[0].descricaoMovimentacao, "00000 - Abatimento Referente a Fundersul");
    EXPECT_EQ(r[0].valorBase, 20.0);
    EXPECT_EQ(r[0].valorComissao, 0.40);
}

TEST_F(CommissionDeductions, AReturnDeductsItsPayableTitle)
{
    // A return paid back by the payable title DEV-1 of 80.00 (settled 18 Nov)
    // on an order of 400.00 at 2.5 %: 80.00 * 2.5 % = 2.00. The order's own
    // title, settled in the period, released the return's debit.
    order(1, 400);
    item(11, 1, 40, 2.5);
    title(1, 400, QDate(2026, 11, 10), {1});
    w.add(hostdb::PayableTitle{.key = 1, .number = QStringLiteral("DEV-1"), .issued = QDate(2026, 11, 12),
                               .settled = QDate(2026, 11, 18), .value = 80});
    debit(100, 1, 1, 80, 1);
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].tipo, "Devoluções");
    EXPECT_EQ(r[0].descricaoMovimentacao, "00000 - Abatimento Devolução");
    EXPECT_EQ(r[0].numeroTitulo, "DEV-1");
    EXPECT_EQ(r[0].dataBaixa.date(), QDate(2026, 11, 18));
    EXPECT_EQ(r[0].valorLiquido, 80.0);
    EXPECT_EQ(r[0].valorComissao, 2.0);

    // Without a title of the order settled in the period there is no return to deduct.
    host.exec("UPDATE talmo_fin.titulo_receber SET data_baixa = '2026-12-05 00:00:00'");
    EXPECT_TRUE(rows().empty());
}

TEST_F(CommissionDeductions, ReceiptDiscountsTheCompanyCountsAndDiscountInstructions)
{
    // Title 1 (1000.00, ICMS-ST 5.00): receipt discounts 1 of 12.00 and 8.00
    // (the second by cheque) count; discount 2 (3.00) does not, by the
    // company's parameters; an approved discount instruction adds 5.50
    // (one that changes no value, 7.00, does not): 25.50. The title's whole
    // ICMS-ST, 5.00, is the discount's share: 25.50 - 5.00 = 20.50 at 2 % = 0.41.
    // Title 2 carries the full-payment instruction and gives nothing.
    order(1, 1500);
    item(11, 1, 150, 2);
    title(1, 1000, QDate(2026, 11, 10), {1}, 5);
    w.add(Receipt{.key = 1, .title = 1, .date = QDate(2026, 11, 10), .value = 980, .discount1 = 12, .discount2 = 3});
    w.add(Receipt{.key = 2, .title = 1, .cheque = true, .date = QDate(2026, 11, 10), .value = 0, .discount1 = 8});
    w.add(TitleInstruction{.key = 1, .title = 1, .instruction = kGrantedDiscount, .date = QDate(2026, 11, 9),
                           .complemento = QStringLiteral("5.50")});
    // One that reverses the commission on the value field but does not
    // change the value is no discount.
    w.add(TitleInstruction{.key = 3, .title = 1, .instruction = kReversalOnly, .date = QDate(2026, 11, 9),
                           .complemento = QStringLiteral("7.00")});
    title(2, 500, QDate(2026, 11, 12), {1});
    w.add(Receipt{.key = 3, .title = 2, .date = QDate(2026, 11, 12), .value = 450, .discount1 = 50});
    w.add(TitleInstruction{.key = 2, .title = 2, .instruction = kFullPayment, .date = QDate(2026, 11, 9)});
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].tipo, "Descontos");
    EXPECT_EQ(r[0].descricaoMovimentacao, "00000 - DESCONTOS");
    EXPECT_EQ(r[0].valorLiquido, 25.50);
    EXPECT_EQ(r[0].valorBase, 20.50);
    EXPECT_EQ(r[0].valorComissao, 0.41);
}

TEST_F(CommissionDeductions, NetItemValuesWithinNineCentsOfZeroCountAsZero)
{
    // Order discounts 3.5 % and 2 %: 1 kg at 10.00 nets 10.00 * 0.965 * 0.98
    // = 9.457, 9.46. Less item discounts of 9.37, 9.36 and 9.55 it leaves
    // 0.09 (zero), 0.10 and -0.09 (zero): 0.10 at rate 2.
    // At rate 3: 10.004 kg (10.00) at 12.34 = 123.40 * 0.9457 = 116.70, less
    // the 5 % contractual discount on 10.00 * 12.34: 6.17 = 110.53.
    w.add(hostdb::SalesOrder{.key = 1, .number = 5001, .invoiced = QDate(2026, 11, 3), .promotionalDiscount = 3.5,
                             .grantedDiscount = 2});
    w.add(AgentEntry{.key = 10, .order = 1, .type = ids::kOnValue, .kind = ids::kCredit, .date = QDate(2026, 11, 3)});
    for (const auto& [key, discount] : {std::pair{11, 9.37}, {12, 9.36}, {13, 9.55}})
        w.add(OrderItem{.key = key, .order = 1, .product = ids::kByWeight, .quantity = 1, .weight = 1, .price = 10,
                        .listPrice = 10, .discount = discount, .rate = 2});
    w.add(OrderItem{.key = 14, .order = 1, .product = ids::kByWeight, .quantity = 1, .weight = 10.004, .price = 12.34,
                    .listPrice = 12.34, .contractualDiscount = 5, .rate = 3});
    title(1, 153.45, QDate(2026, 11, 10), {1});
    reversal(1, 1, 100);
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].vendaLiquida, 0.10);
    EXPECT_EQ(r[1].vendaLiquida, 110.53);
    // The gross values stay whole: 3 * 10.00 and 10.004 * 12.34 = 123.44936.
    EXPECT_EQ(r[0].totalItem, 30.0);
    EXPECT_EQ(r[1].totalItem, 123.44936);
}

TEST_F(CommissionDeductions, OnTheDifferenceToTheListPriceTheShareOfTheDifferenceIsDebited)
{
    // "O": order 1 nets 950.00 against 900.00 at the list price. A reversal
    // of 190.00 of the 950.00 title debits 190/950 * 50.00 = 10.000; a
    // commercial agreement ("95,00") debits its whole value.
    order(1, 950, ids::kOnDifference);
    item(11, 1, 100, 0, 9.5, 9);
    title(1, 950, QDate(2026, 11, 10), {1});
    reversal(1, 1, 190);
    w.add(TitleInstruction{.key = 1, .title = 1, .instruction = kAgreement, .date = QDate(2026, 11, 8),
                           .complemento = QStringLiteral("95,00")});
    debit(100, 1, 1, 95, std::nullopt, ids::kOnDifference);
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].tipo, "Baixas");
    EXPECT_EQ(r[0].valorComissao, 10.0);
    EXPECT_EQ(r[1].tipo, "Instruções");
    EXPECT_EQ(r[1].valorComissao, 95.0);
    EXPECT_EQ(r[1].resumoVlrComissao, 105.0);
}

TEST_F(CommissionDeductions, TheSummaryOfARateCoversTheListedRowsOnly)
{
    // Two "O" orders at rate 0: Boa Vista nets 950.00 against 900.00 (a
    // 190.00 reversal of 950.00 debits 10.000); Açougue sold below the list,
    // 850.00 against 900.00 (a 170.00 reversal of 850.00 would credit
    // 10.000): that row is not listed, and neither its -10.00 nor its place
    // as the rate's first row may leave the summary without the 10.00.
    order(1, 950, ids::kOnDifference);
    item(11, 1, 100, 0, 9.5, 9);
    title(1, 950, QDate(2026, 11, 10), {1});
    reversal(1, 1, 190);
    w.add(hostdb::SalesOrder{.key = 2, .number = 5002, .customer = 2, .invoiced = QDate(2026, 11, 3)});
    w.add(AgentEntry{.key = 20, .order = 2, .type = ids::kOnDifference, .kind = ids::kCredit,
                     .date = QDate(2026, 11, 3)});
    item(21, 2, 100, 0, 8.5, 9);
    w.add(hostdb::ReceivableTitle{.key = 2, .number = QStringLiteral("T2"), .customer = 2,
                                  .issued = QDate(2026, 11, 3), .settled = QDate(2026, 11, 10), .value = 850,
                                  .orders = {2}});
    reversal(2, 2, 170);
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].razaoSocialCliente, "Supermercado Boa Vista Ltda");
    EXPECT_EQ(r[0].valorComissao, 10.0);
    EXPECT_EQ(r[0].resumoVlrComissao, 10.0);
    EXPECT_EQ(r[0].sequencialResumo, 1);
}

TEST_F(CommissionDeductions, AnEmptyTextIsNoValue)
{
    // Orders of Boa Vista and Açougue Central, 100.00 reversed on each. A
    // discount instruction without a value: the writer keeps none, and one
    // stored as '' reads as none too instead of failing with ORA-01722.
    order(1, 1000);
    item(11, 1, 100, 2);
    title(1, 1000, QDate(2026, 11, 10), {1});
    reversal(1, 1, 100);
    w.add(TitleInstruction{.key = 1, .title = 1, .instruction = kGrantedDiscount, .date = QDate(2026, 11, 9),
                           .complemento = QStringLiteral("")});
    EXPECT_TRUE(host.scalar("SELECT complemento FROM talmo_fin.instrucao_titulo WHERE sequencial_instrucao_titulo = 1")
                    .isNull());
    w.add(hostdb::SalesOrder{.key = 2, .number = 5002, .customer = 2, .invoiced = QDate(2026, 11, 3)});
    w.add(AgentEntry{.key = 20, .order = 2, .type = ids::kOnValue, .kind = ids::kCredit, .date = QDate(2026, 11, 3)});
    item(21, 2, 100, 2);
    w.add(hostdb::ReceivableTitle{.key = 2, .number = QStringLiteral("T2"), .customer = 2,
                                  .issued = QDate(2026, 11, 3), .settled = QDate(2026, 11, 10), .value = 1000,
                                  .orders = {2}});
    reversal(2, 2, 100);
    host.exec("UPDATE talmo_fin.instrucao_titulo SET complemento = ''");
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    for (const DeductionRow& d : r)
        EXPECT_EQ(d.tipo, "Baixas");
}

TEST_F(CommissionDeductions, ANameStoredEmptySortsWithTheNamesMissing)
{
    // Only an engine that keeps '' can hold it in a column that must have a
    // value; the server turns it into no value and refuses the row.
    order(1, 1000);
    item(11, 1, 100, 2);
    title(1, 1000, QDate(2026, 11, 10), {1});
    reversal(1, 1, 100);
    w.add(hostdb::SalesOrder{.key = 2, .number = 5002, .customer = 2, .invoiced = QDate(2026, 11, 3)});
    w.add(AgentEntry{.key = 20, .order = 2, .type = ids::kOnValue, .kind = ids::kCredit, .date = QDate(2026, 11, 3)});
    item(21, 2, 100, 2);
    w.add(hostdb::ReceivableTitle{.key = 2, .number = QStringLiteral("T2"), .customer = 2,
                                  .issued = QDate(2026, 11, 3), .settled = QDate(2026, 11, 10), .value = 1000,
                                  .orders = {2}});
    reversal(2, 2, 100);
    host.exec("UPDATE talmo_ven.cliente SET nome = '' WHERE codigo_cliente = 1");
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].razaoSocialCliente, "Açougue Central Ltda");
    EXPECT_EQ(r[1].numeroPedido, 5001);
}

TEST_F(CommissionDeductions, ATitleOfValueZeroIsADatabaseError)
{
    order(1, 100);
    item(11, 1, 10, 2);
    title(1, 0, QDate(2026, 11, 10), {1});
    reversal(1, 1, 50);
    EXPECT_THROW(rows(), db::DatabaseError);
}

} // namespace

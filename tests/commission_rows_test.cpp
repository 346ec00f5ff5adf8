// The commission rows query over small hand-made host databases; each
// expected figure is worked out by hand in the comments.
#include "commission_fixture.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "hostdb/host_database.h"

#include <map>

using namespace talmo;
using namespace talmo::test;
using hostdb::AgentEntry;
using hostdb::InvoiceItem;
using hostdb::OrderItem;
using reports::CommissionFilter;
using reports::CommissionRow;

namespace {

class CommissionRows : public CommissionFixture {
protected:
    std::vector<CommissionRow> rows(const CommissionFilter& filter = november()) { return queries.commissions(filter); }

    // The title numbers of the rows, in the query's order.
    QStringList titles(const CommissionFilter& filter = november())
    {
        QStringList out;
        for (const CommissionRow& r : rows(filter))
            out << r.numeroTitulo;
        return out;
    }
};

TEST_F(CommissionRows, ATitleWorthMoreThanItsInvoiceEarnsOnItsWholeShare)
{
    // 100.5 kg at 10.00 = 1005.00 on an invoice of 1005.00, paid by a title of
    // 1206.00: share 1206 * 100 / 1005 = 120 %, shown capped at 100 %.
    // Commission 1005.00 * 2 % = 20.10, times 120 % = 24.12.
    order(1, 1005.00);
    w.add(OrderItem{.key = 11, .order = 1, .product = ids::kByWeight, .quantity = 5, .weight = 100.5, .price = 10,
                    .listPrice = 10, .rate = 2});
    title(1, 1206.00, QDate(2026, 11, 10), {1});
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].valorTitulo, 1206.0);
    EXPECT_EQ(r[0].valorNota, 1005.0);
    EXPECT_EQ(r[0].perce, 120.0);
    EXPECT_EQ(r[0].perc, 100.0);
    EXPECT_EQ(r[0].valorTotal, 1005.0);
    EXPECT_EQ(r[0].valorComissao, 24.12);
    EXPECT_EQ(r[0].tipoLancamento, "Comissão");
}

TEST_F(CommissionRows, EachTitleSettledInThePeriodPaysItsShareAndTheWholeOverPrice)
{
    // 50 kg at 21.00 against a list price of 20.00: gross 1050.00, list value
    // 1000.00; the type adds 10 % of the 50.00 above the list: 5.00.
    // Titles of 420.00 (5 Nov), 420.00 (20 Nov) and 210.00 (2 Dec, outside).
    // Each share is 420 * 100 / 1050 = 40 %: 1050.00 * 3 % = 31.50, * 40 % =
    // 12.60, plus the whole 5.00 = 17.60 for each title in the period.
    order(2, 1050.00, ids::kOnValuePlus);
    w.add(OrderItem{.key = 21, .order = 2, .product = ids::kByWeight, .quantity = 3, .weight = 50, .price = 21,
                    .listPrice = 20, .rate = 3});
    title(21, 420.00, QDate(2026, 11, 20), {2});
    title(22, 420.00, QDate(2026, 11, 5), {2});
    title(23, 210.00, QDate(2026, 12, 2), {2});
    title(24, 210.00, std::nullopt, {2});
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].numeroTitulo, "T22"); // by settlement date
    EXPECT_EQ(r[1].numeroTitulo, "T21");
    for (const CommissionRow& row : r) {
        EXPECT_EQ(row.perce, 40.0);
        EXPECT_EQ(row.sobrePreco, 5.0);
        EXPECT_EQ(row.valorComissao, 17.60);
        EXPECT_EQ(row.resumoVlrComissao, 35.20);
        EXPECT_TRUE(row.reduzida.isNull());
    }
    EXPECT_EQ(r[0].sequencialResumo, 1);
    EXPECT_EQ(r[1].sequencialResumo, 2);
}

TEST_F(CommissionRows, CompositionsOnTheDifferenceToTheListPrice)
{
    w.premium(ids::kOnDifference, 0.5);
    w.premium(ids::kOverPrice, 1.0);
    // "O", order 3, invoice 2123.25 (983.25 + 0 + 950.00 + 190.00) paid in full:
    //  a) rate 0, so the list price less the 0.5 % premium: 9.00 * 0.995 = 8.955;
    //     5 boxes of 20 kg nominal = 100 kg (the weighed 103.5 kg is not used);
    //     100 * (9.50 - 8.955) = 54.50. Gross TRUNC(103.5 * 9.50) = 983.25.
    //  b) never weighed: weight as stored, 0, no commission, not listed.
    //  c) sold below the list price: 100 * (8.00 - 8.955) < 0, not listed.
    //  d) a rate of its own keeps the list price: 20 * (9.50 - 9.00) = 10.00.
    order(3, 2123.25, ids::kOnDifference);
    w.add(OrderItem{.key = 31, .order = 3, .product = ids::kByWeight, .quantity = 5, .weight = 103.5, .price = 9.5,
                    .listPrice = 9, .rate = 0});
    w.add(OrderItem{.key = 32, .order = 3, .product = ids::kByWeight, .quantity = 2, .weight = 0, .price = 9.5,
                    .listPrice = 9, .rate = 0});
    w.add(OrderItem{.key = 33, .order = 3, .product = ids::kByWeight, .quantity = 5, .weight = 118.75, .price = 8,
                    .listPrice = 9, .rate = 0});
    w.add(OrderItem{.key = 34, .order = 3, .product = ids::kByWeight, .quantity = 1, .weight = 20, .price = 9.5,
                    .listPrice = 9, .rate = 1.5});
    title(3, 2123.25, QDate(2026, 11, 10), {3});
    // "P", order 4, over-price rate 50 %, premium 1 %: 9.00 * 0.99 = 8.91;
    // 10 boxes = 200 kg; 200 * (9.50 - 8.91) * 0.5 = 59.00; half the invoice
    // is paid: 29.50. A "P" type adds no over-price amount.
    order(4, 1900.00, ids::kOverPrice);
    w.add(OrderItem{.key = 41, .order = 4, .product = ids::kByWeight, .quantity = 10, .weight = 200, .price = 9.5,
                    .listPrice = 9, .rate = 0});
    title(4, 950.00, QDate(2026, 11, 11), {4});

    const auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].composicao, "O");
    EXPECT_EQ(r[0].valorUnitarioTabelaCalc, 8.955);
    EXPECT_EQ(r[0].quantidadePeso, 100.0);
    EXPECT_EQ(r[0].valorTotal, 983.25);
    EXPECT_EQ(r[0].valorComissao, 54.50);
    EXPECT_EQ(r[0].tipoLancamento, "Comissão sobre Venda");
    EXPECT_EQ(r[1].valorUnitarioTabelaCalc, 9.0);
    EXPECT_EQ(r[1].valorComissao, 10.0);
    EXPECT_EQ(r[1].comissao, 1.5);
    EXPECT_EQ(r[2].composicao, "P");
    EXPECT_EQ(r[2].valorUnitarioTabelaCalc, 8.91);
    EXPECT_EQ(r[2].aliquotaSobrepreco, 0.5);
    EXPECT_EQ(r[2].perce, 50.0);
    EXPECT_EQ(r[2].sobrePreco, 0.0);
    EXPECT_EQ(r[2].valorComissao, 29.50);
    EXPECT_EQ(r[2].tipoLancamento, "Comissão");

    // The item sold below the list price is marked, had it earned anything.
    EXPECT_EQ(host.scalar("SELECT reduzida FROM talmo_ven.venda_bruta WHERE sequencial_item_pedido = 33").toString(),
              "*");
}

TEST_F(CommissionRows, AnExportAddsTheItemFreightToATruncatedGrossValue)
{
    // 0.29 kg at 100.00 is 29.00, which binary arithmetic makes 28.999999999999996
    // and would truncate to 28.99. The export invoice adds the freight of the
    // same product (12.34), not that of another. 41.34 * 5 % = 2.067.
    order(5, 41.34, ids::kOnValue, std::nullopt, QStringLiteral("EX"));
    w.add(OrderItem{.key = 51, .order = 5, .product = ids::kByWeight, .quantity = 1, .weight = 0.29, .price = 100,
                    .listPrice = 100, .rate = 5});
    w.add(InvoiceItem{.id = 51, .invoice = 5, .productCode = ids::kByWeightCode, .quantity = 0.29, .price = 100,
                      .freight = 12.34});
    w.add(InvoiceItem{.id = 52, .invoice = 5, .productCode = ids::kByBoxCode, .quantity = 1, .price = 1, .freight = 99});
    title(5, 41.34, QDate(2026, 11, 10), {5});
    // The same sale inside the country: no freight. 29.00 * 5 % = 1.45.
    order(6, 29.00);
    w.add(OrderItem{.key = 61, .order = 6, .product = ids::kByWeight, .quantity = 1, .weight = 0.29, .price = 100,
                    .listPrice = 100, .rate = 5});
    w.add(InvoiceItem{.id = 61, .invoice = 6, .productCode = ids::kByWeightCode, .quantity = 0.29, .price = 100,
                      .freight = 12.34});
    title(6, 29.00, QDate(2026, 11, 11), {6});
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].valorTotal, 41.34);
    EXPECT_EQ(r[0].valorComissao, 2.067);
    EXPECT_EQ(r[1].valorTotal, 29.0);
    EXPECT_EQ(r[1].valorComissao, 1.45);
}

TEST_F(CommissionRows, AnEmptyTradeNameIsNoTradeName)
{
    // Customer 3's trade name is written empty (kept as none), customer 1's
    // is stored as '' by some other hand: both print their names.
    w.customer(3, QStringLiteral("Casa de Carnes Zebu Ltda"), QStringLiteral(""));
    EXPECT_TRUE(host.scalar("SELECT nome_fantazia FROM talmo_ven.cliente WHERE codigo_cliente = 3").isNull());
    host.exec("UPDATE talmo_ven.cliente SET nome_fantazia = '' WHERE codigo_cliente = 1");
    host.exec("UPDATE talmo_fin.cliente SET nome_fantazia = '' WHERE codigo_cliente = 1");
    sale({.key = 1}, QDate(2026, 11, 10));
    // An entry of no order, of customer 1.
    w.add(hostdb::ReceivableTitle{.key = 50, .number = QStringLiteral("AV-50"), .issued = QDate(2026, 10, 28),
                                  .settled = QDate(2026, 11, 15), .value = 800});
    w.add(AgentEntry{.key = 500, .type = ids::kOnValue, .kind = ids::kCredit, .releasedBy = 50,
                     .date = QDate(2026, 11, 15), .rate = 2.5, .base = 800});
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    for (const CommissionRow& row : r)
        EXPECT_EQ(row.nomeFantasiaCliente, "Supermercado Boa Vista Ltda") << row.numeroTitulo.toStdString();
}

TEST_F(CommissionRows, AnAccountEntryWithoutAnOrderIsPaidOnItsWholeTitle)
{
    // Released by an 800.00 title of customer 2, who has no trade name:
    // 800.00 * 2.5 % at 100 % = 20.00.
    w.add(hostdb::ReceivableTitle{.key = 50, .number = QStringLiteral("AV-50"), .customer = 2,
                                  .issued = QDate(2026, 10, 28), .settled = QDate(2026, 11, 15), .value = 800});
    w.add(AgentEntry{.key = 500, .type = ids::kOnValue, .kind = ids::kCredit, .releasedBy = 50,
                     .date = QDate(2026, 11, 15), .rate = 2.5, .base = 800});
    // An entry of a type not paid on settlement is not listed.
    w.add(AgentEntry{.key = 501, .type = ids::kOnInvoicing, .kind = ids::kCredit, .releasedBy = 50,
                     .date = QDate(2026, 11, 15), .rate = 1, .base = 800});
    CommissionFilter f = november();
    f.agrupamento = 1;
    const auto r = rows(f);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].sequencialPedido, 0);
    EXPECT_FALSE(r[0].numeroPedido.has_value());
    EXPECT_FALSE(r[0].codigoProduto.has_value());
    EXPECT_TRUE(r[0].descricaoProduto.isEmpty());
    EXPECT_EQ(r[0].dataFaturamento.date(), QDate(2026, 10, 28));
    EXPECT_EQ(r[0].razaoSocialCliente, "Açougue Central Ltda");
    EXPECT_EQ(r[0].nomeFantasiaCliente, "Açougue Central Ltda");
    EXPECT_EQ(r[0].perce, 100.0);
    EXPECT_EQ(r[0].valorTotal, 800.0);
    EXPECT_EQ(r[0].valorNota, 800.0);
    EXPECT_EQ(r[0].quantidadePeso, 0.0);
    EXPECT_EQ(r[0].comissao, 2.5);
    EXPECT_EQ(r[0].valorComissao, 20.0);
    EXPECT_EQ(r[0].codigoEquipeVenda, "01");
    EXPECT_EQ(r[0].descricaoEquipeVenda, "EQUIPE NORTE");
}

TEST_F(CommissionRows, OnlySalesOfSettlementPaidTypesWithQuantityLeftCount)
{
    sale({.key = 1}, QDate(2026, 11, 10));
    sale({.key = 2, .category = ids::kBonus}, QDate(2026, 11, 10));      // not a sale
    sale({.key = 3, .type = ids::kOnInvoicing}, QDate(2026, 11, 10));    // paid on invoicing
    sale({.key = 4}, QDate(2026, 11, 10));
    host.exec("UPDATE talmo_ven.item_pedido SET quantidade_cancelada = quantidade WHERE sequencial_pedido = 4");
    // Entries of two settlement-paid types: one row for each type.
    sale({.key = 5}, QDate(2026, 11, 10));
    w.add(AgentEntry{.key = 51, .order = 5, .type = ids::kOnValuePlus, .kind = ids::kCredit, .date = QDate(2026, 11, 3)});
    w.add(AgentEntry{.key = 52, .order = 5, .type = ids::kOnValuePlus, .kind = ids::kCredit, .date = QDate(2026, 11, 3)});
    EXPECT_EQ(titles(), QStringList({"T1", "T5", "T5"}));
}

TEST_F(CommissionRows, EveryFilterAtZeroAndNotZero)
{
    w.entity(1007, QStringLiteral("Sul Carnes Representacoes Ltda"), QStringLiteral("J"));
    w.agent(7, 1007, QStringLiteral("Sul Carnes Representacoes Ltda"), ids::kOnValue);
    w.teamMember(ids::kTeamSouth, 7);
    // 1000.00 at 2 % = 20.00; 500.00 at 3 % = 15.00; 100.00 at 3 % = 3.00.
    sale({.key = 1, .weight = 100, .rate = 2}, QDate(2026, 11, 10));
    sale({.key = 2, .company = 2, .agent = 7, .weight = 50, .rate = 3}, QDate(2026, 11, 12));
    sale({.key = 3, .weight = 10, .rate = 3}, QDate(2026, 11, 30));

    struct Case {
        const char* what;
        CommissionFilter filter;
        QStringList titles;
    };
    const CommissionFilter all = november();
    auto with = [&](auto change) {
        CommissionFilter f = all;
        change(f);
        return f;
    };
    const Case cases[] = {
        {"everything", all, {"T1", "T3", "T2"}},
        {"company 1", with([](CommissionFilter& f) { f.empresa = 1; }), {"T1", "T3"}},
        {"company 2", with([](CommissionFilter& f) { f.empresa = 2; }), {"T2"}},
        {"agent 7", with([](CommissionFilter& f) { f.agente = 7; }), {"T2"}},
        {"rate 3", with([](CommissionFilter& f) { f.comissao = 3; }), {"T3", "T2"}},
        {"rate 2.5", with([](CommissionFilter& f) { f.comissao = 2.5; }), {}},
        {"team south", with([](CommissionFilter& f) { f.idEquipeVenda = ids::kTeamSouth; }), {"T2"}},
        {"team north", with([](CommissionFilter& f) { f.idEquipeVenda = ids::kTeamNorth; }), {"T1", "T3"}},
        {"one day", with([](CommissionFilter& f) { f.dataIni = f.dataFim = QDate(2026, 11, 30); }), {"T3"}},
        {"october", with([](CommissionFilter& f) { f.dataIni = QDate(2026, 10, 1); f.dataFim = QDate(2026, 10, 31); }), {}},
        {"by team", with([](CommissionFilter& f) { f.agrupamento = 1; }), {"T1", "T3", "T2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(titles(c.filter), c.titles) << c.what;

    const auto byAgent = rows(all);
    EXPECT_EQ(byAgent[0].valorComissao, 20.0);
    EXPECT_EQ(byAgent[1].valorComissao, 3.0);
    EXPECT_EQ(byAgent[2].valorComissao, 15.0);
    EXPECT_EQ(byAgent[2].razaoSocialRepresentante, "Sul Carnes Representacoes Ltda");
    for (const CommissionRow& r : byAgent) {
        EXPECT_TRUE(r.codigoEquipeVenda.isNull());
        EXPECT_TRUE(r.descricaoEquipeVenda.isNull());
        EXPECT_EQ(r.empresa, "<TODAS>");
        EXPECT_EQ(r.periodo, "01/11/2026 A 30/11/2026");
        EXPECT_EQ(r.usuario, "FATURAMENTO");
    }
    // Agent 1 has rates 2 and 3, one row each: both are first of their rate.
    EXPECT_EQ(byAgent[0].sequencialResumo, 1);
    EXPECT_EQ(byAgent[1].sequencialResumo, 1);
    const auto byTeam = rows(with([](CommissionFilter& f) {
        f.agrupamento = 1;
        f.empresa = 2;
    }));
    ASSERT_EQ(byTeam.size(), 1u);
    EXPECT_EQ(byTeam[0].codigoEquipeVenda, "02");
    EXPECT_EQ(byTeam[0].descricaoEquipeVenda, "EQUIPE SUL");
    EXPECT_EQ(byTeam[0].empresa, "2 - Varinto Distribuidora de Carnes Ltda");
}

TEST_F(CommissionRows, EachSaleIsListedUnderOneTeamAndTheTeamsAddUpToAllTeams)
{
    // Agent 1 belongs to North "01", South "02" and West "015". FATURAMENTO
    // sees the three; CAIXA sees South and West only, whose first code as a
    // text is "015" (as a number it would be "02").
    constexpr int kTeamWest = 3, kTeamEast = 4;
    w.team(kTeamWest, QStringLiteral("015"), QStringLiteral("EQUIPE OESTE"));
    w.team(kTeamEast, QStringLiteral("04"), QStringLiteral("EQUIPE LESTE"));
    w.teamMember(ids::kTeamSouth, 1);
    w.teamMember(kTeamWest, 1);
    w.teamUser(kTeamWest, QStringLiteral("FATURAMENTO"), 1);
    w.entity(901, QStringLiteral("Carla Caixa"), QStringLiteral("F"));
    w.employee(2, QStringLiteral("Carla Caixa"), QStringLiteral("CAIXA"), 901, 1);
    w.teamUser(ids::kTeamSouth, QStringLiteral("CAIXA"), 1);
    w.teamUser(kTeamWest, QStringLiteral("CAIXA"), 1);
    w.teamUser(kTeamEast, QStringLiteral("CAIXA"), 1);

    sale({.key = 1, .team = ids::kTeamNorth}, QDate(2026, 11, 10));
    sale({.key = 2}, QDate(2026, 11, 11)); // no team of its own
    sale({.key = 3, .team = ids::kTeamSouth}, QDate(2026, 11, 12));
    sale({.key = 5, .team = kTeamEast}, QDate(2026, 11, 13)); // a team the agent is not in: never listed
    // An entry of no order, released by title AV-4.
    w.add(hostdb::ReceivableTitle{.key = 4, .number = QStringLiteral("AV-4"), .issued = QDate(2026, 11, 3),
                                  .settled = QDate(2026, 11, 14), .value = 300});
    w.add(AgentEntry{.key = 40, .type = ids::kOnValue, .kind = ids::kCredit, .releasedBy = 4,
                     .date = QDate(2026, 11, 14), .rate = 2, .base = 300});

    // CAIXA reads through a session of her own, which sees what this one wrote.
    host.db().commit();
    QSqlDatabase caixa = host.openSecondSession(QStringLiteral("caixa"), QStringLiteral("CAIXA"));
    hostdb::setSessionCompany(caixa, 1);
    db::Database caixaDatabase;
    caixaDatabase.bindHandle(&caixa);

    auto listed = [](db::Database& session, int agrupamento, qint64 team) {
        CommissionFilter f = november();
        f.agrupamento = agrupamento;
        f.idEquipeVenda = team;
        QStringList out;
        for (const CommissionRow& r : reports::CommissionQueries(&session).commissions(f))
            out << r.numeroTitulo + u'/' + (r.codigoEquipeVenda.isNull() ? QStringLiteral("-") : r.codigoEquipeVenda);
        return out;
    };
    struct Case {
        const char* user;
        db::Database& session;
        QStringList allTeams;               // grouped by team, every team
        std::map<int, QStringList> perTeam; // the same, one chosen team at a time
    };
    const Case cases[] = {
        {"FATURAMENTO",
         database,
         {"T1/01", "T2/01", "AV-4/01", "T3/02"},
         {{ids::kTeamNorth, {"T1/01", "T2/01", "AV-4/01"}}, {ids::kTeamSouth, {"T3/02"}}, {kTeamWest, {}}}},
        {"CAIXA",
         caixaDatabase,
         {"T2/015", "AV-4/015", "T3/02"},
         {{ids::kTeamNorth, {}}, {ids::kTeamSouth, {"T3/02"}}, {kTeamWest, {"T2/015", "AV-4/015"}}, {kTeamEast, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        EXPECT_EQ(listed(c.session, 1, 0), c.allTeams);
        QStringList united;
        for (const auto& [team, titles] : c.perTeam) {
            EXPECT_EQ(listed(c.session, 1, team), titles) << "team " << team;
            united << titles;
        }
        // The one-team runs share no row and together are the all-teams run.
        united.sort();
        QStringList all = c.allTeams;
        all.sort();
        EXPECT_EQ(united, all);
        // Grouped by agent, each is listed once too.
        EXPECT_EQ(listed(c.session, 0, 0).size(), c.allTeams.size());
    }
    caixaDatabase.disconnect();
}

TEST_F(CommissionRows, TheUserSeesTheTeamsOrdersOrOnlyHisOwn)
{
    // Agent 8 is the user himself (entity 900), in team North like agent 1.
    w.agent(8, 900, QStringLiteral("Paula Faturamento"), ids::kOnValue);
    w.teamMember(ids::kTeamNorth, 8);
    sale({.key = 1}, QDate(2026, 11, 10));
    sale({.key = 8, .agent = 8}, QDate(2026, 11, 10));
    // A team the user does not belong to hides its agents.
    w.entity(1009, QStringLiteral("Outro Agente"), QStringLiteral("J"));
    w.agent(9, 1009, QStringLiteral("Outro Agente"), ids::kOnValue);
    w.team(3, QStringLiteral("03"), QStringLiteral("EQUIPE OESTE"));
    w.teamMember(3, 9);
    sale({.key = 9, .agent = 9}, QDate(2026, 11, 10));

    struct Case {
        const char* visualiza; // the user's flag in team North
        QStringList titles;
    };
    const Case cases[] = {
        {"1", {"T1", "T8"}},
        {"0", {"T8"}},
        {"NULL", {"T8"}}, // a missing flag counts as 0
        {"2", {}},
    };
    for (const Case& c : cases) {
        host.exec(QStringLiteral("UPDATE talmo_ven.equipe_venda_usuario SET visualiza_pedido_equipe = %1 "
                                 "WHERE id_equipe_venda = 1")
                      .arg(QLatin1String(c.visualiza)));
        EXPECT_EQ(titles(), c.titles) << "visualiza " << c.visualiza;
    }
    // Without a team of his, a user sees nothing.
    host.exec("DELETE FROM talmo_ven.equipe_venda_usuario");
    EXPECT_TRUE(titles().isEmpty());
}

TEST_F(CommissionRows, ARegionFilteredCompanyShowsTheUsersRegionsOnly)
{
    w.region(1, QStringLiteral("CAMPO GRANDE"));
    w.region(2, QStringLiteral("DOURADOS"));
    w.regionUser(1, QStringLiteral("FATURAMENTO"));
    w.regionAgent(1, 1);
    sale({.key = 1, .region = 1}, QDate(2026, 11, 10));
    sale({.key = 2, .region = 2}, QDate(2026, 11, 10));
    w.add(hostdb::ReceivableTitle{.key = 3, .number = QStringLiteral("T3"), .issued = QDate(2026, 11, 3),
                                  .settled = QDate(2026, 11, 10), .value = 100});
    w.add(AgentEntry{.key = 3, .type = ids::kOnValue, .kind = ids::kCredit, .releasedBy = 3,
                     .date = QDate(2026, 11, 10), .rate = 1, .base = 100});

    struct Case {
        const char* filter;     // the company's setting
        const char* visualizar; // the user's "sees every region"
        bool agentLinked;       // one of the agent's regions is the user's
        QStringList titles;
    };
    // The entry of no order (order key 0) comes first among the same day's.
    const Case cases[] = {
        {"NULL", "0", true, {"T3", "T1", "T2"}},
        {"'X'", "0", true, {"T3", "T1", "T2"}},
        {"'R'", "1", true, {"T3", "T1", "T2"}},
        {"'R'", "0", true, {"T3", "T1"}},
        {"'R'", "NULL", true, {"T3", "T1"}},
        {"'R'", "0", false, {"T1"}},
    };
    for (const Case& c : cases) {
        host.exec(QStringLiteral("UPDATE talmo_ven.parametros SET filtro_digitacao_pedido = %1").arg(QLatin1String(c.filter)));
        host.exec(QStringLiteral("UPDATE talmo_rh.funcionario SET visualizar_regioes = %1").arg(QLatin1String(c.visualizar)));
        host.exec(QStringLiteral("UPDATE talmo_fin.regiao_representante SET sequencial_regiao_venda = %1")
                      .arg(c.agentLinked ? 1 : 2));
        EXPECT_EQ(titles(), c.titles) << c.filter << " " << c.visualizar << " " << c.agentLinked;
    }
}

TEST_F(CommissionRows, TheOverPricePremiumIsTheMostSpecificRowOfTheType)
{
    w.premium(ids::kOnDifference, 0.5);
    host.exec("INSERT INTO talmo_ven.premio_sobre_preco VALUES (2, 7, NULL, 1.0), (2, 7, 3, 2.0), (2, NULL, 3, 1.5)");
    auto premium = [&](const QVariant& type, const QVariant& line, const QVariant& condition) {
        db::Query q;
        q.setDatabase(&database);
        q.setSql(QStringLiteral("select TALMO_VEN.PKG_COMISSAO.CALCULA_PREMIO_SOBRE_PRECO(:t, :l, :c) p from dual"));
        q.paramByName(QStringLiteral("t")).setValue(type);
        q.paramByName(QStringLiteral("l")).setValue(line);
        q.paramByName(QStringLiteral("c")).setValue(condition);
        q.open();
        return q.field(0).asFloat();
    };
    EXPECT_DOUBLE_EQ(premium(2, 7, 3), 0.02);
    EXPECT_DOUBLE_EQ(premium(2, 7, 1), 0.01);
    EXPECT_DOUBLE_EQ(premium(2, 8, 3), 0.015);
    EXPECT_DOUBLE_EQ(premium(2, 8, 1), 0.005);
    EXPECT_DOUBLE_EQ(premium(2, QVariant(), QVariant()), 0.005);
    EXPECT_EQ(premium(ids::kOverPrice, 7, 3), 0.0);
    // A change of the table is seen at once.
    host.exec("UPDATE talmo_ven.premio_sobre_preco SET percentual = 4 WHERE sequencial_item_tabela = 7 "
              "AND codigo_condicao_pagamento = 3");
    EXPECT_DOUBLE_EQ(premium(2, 7, 3), 0.04);
}

TEST_F(CommissionRows, AZeroInvoiceTotalIsADatabaseErrorNotALostCommission)
{
    order(1, 0.00);
    w.add(OrderItem{.key = 11, .order = 1, .product = ids::kByWeight, .quantity = 5, .weight = 100, .price = 10,
                    .listPrice = 10, .rate = 2});
    title(1, 1000.00, QDate(2026, 11, 10), {1});
    try {
        rows();
        FAIL() << "the sale was dropped without a word";
    } catch (const db::DatabaseError& e) {
        // Each engine's own word for it.
        EXPECT_TRUE(e.message().contains("ORA-01476") || e.message() == "division by zero") << e.message().toStdString();
    }
}

TEST_F(CommissionRows, TheStatementSelectedFromAsAnInlineViewBindsTheSameWay)
{
    // The commission file selects its columns from the report's statement.
    sale({.key = 1}, QDate(2026, 11, 10));
    db::Query q;
    q.setDatabase(&database);
    q.setSql(QStringLiteral("SELECT NUMERO_TITULO, VALOR_COMISSAO FROM (\n%1\n) X")
                 .arg(reports::CommissionQueries::relatorioSql()));
    reports::CommissionQueries::bindRelatorio(q, november());
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("NUMERO_TITULO").asString(), "T1");
    EXPECT_EQ(q.fieldByName("VALOR_COMISSAO").asFloat(), 20.0);
}

} // namespace

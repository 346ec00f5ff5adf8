#pragma once

// Small hand-made host databases for the commission queries: a company or
// two, the connected user, two sales teams, an agent, a few products and
// commission types; each test adds the sales and finance records it needs.
#include "hostdb/commission.h"
#include "platform/db/database.h"
#include "reports/commission/commission_queries.h"
#include "support/host_db.h"

#include <gtest/gtest.h>

namespace talmo::test {

namespace ids {
// Commission types.
inline constexpr int kOnValue = 1;       // rate on the value
inline constexpr int kOnDifference = 2;  // "O"
inline constexpr int kOverPrice = 3;     // "P", over-price rate 50 %
inline constexpr int kOnValuePlus = 4;   // rate on the value, plus 10 % of the price above the list
inline constexpr int kOnInvoicing = 9;   // paid on invoicing, not on settlement
// Commission kinds.
inline constexpr int kCredit = 1;
inline constexpr int kDebit = 2;
inline constexpr int kFundersul = 3;
// Products: sold by the kilogram (boxes of 20 kg nominal), and by the box of 12 kg.
inline constexpr int kByWeight = 1;
inline constexpr int kByBox = 2;
inline constexpr int kByWeightCode = 1001;
inline constexpr int kByBoxCode = 2004;
// Teams.
inline constexpr int kTeamNorth = 1;
inline constexpr int kTeamSouth = 2;
// Categories.
inline constexpr int kSale = 1;
inline constexpr int kBonus = 2;
} // namespace ids

class CommissionFixture : public ::testing::Test {
protected:
    HostDb host{false};
    db::Database database;
    hostdb::CommissionWriter w{host.db()};
    reports::CommissionQueries queries{&database};

    void SetUp() override
    {
        database.bindHandle(&host.db());
        // Never committed: the test's records live and die with its connection.
        host.db().transaction();
        using namespace ids;
        w.company(1, QStringLiteral("Varinto Indústria de Alimentos Ltda"));
        w.company(2, QStringLiteral("Varinto Distribuidora de Carnes Ltda"));
        w.salesParameters(1, std::nullopt);
        w.salesParameters(2, std::nullopt);
        w.entity(900, QStringLiteral("Paula Faturamento"), QStringLiteral("F"));
        w.employee(1, QStringLiteral("Paula Faturamento"), QStringLiteral("FATURAMENTO"), 900, 1);
        w.category(kSale, QStringLiteral("VENDA"), QStringLiteral("V"));
        w.category(kBonus, QStringLiteral("BONIFICACAO"), QStringLiteral("B"));
        w.team(kTeamNorth, QStringLiteral("01"), QStringLiteral("EQUIPE NORTE"));
        w.team(kTeamSouth, QStringLiteral("02"), QStringLiteral("EQUIPE SUL"));
        w.teamUser(kTeamNorth, QStringLiteral("FATURAMENTO"), 1);
        w.teamUser(kTeamSouth, QStringLiteral("FATURAMENTO"), 1);
        w.product(kByWeight, kByWeightCode, QStringLiteral("PICANHA BOVINA RESFRIADA"), QStringLiteral("KG"), 20);
        w.product(kByBox, kByBoxCode, QStringLiteral("CARNE MOIDA CONGELADA CX 12KG"), QStringLiteral("CX"), 12);
        w.customer(1, QStringLiteral("Supermercado Boa Vista Ltda"), QStringLiteral("BOA VISTA"));
        w.customer(2, QStringLiteral("Açougue Central Ltda"), std::nullopt);
        w.commissionKind(kCredit, QStringLiteral("COMISSAO"), QStringLiteral("C"));
        w.commissionKind(kDebit, QStringLiteral("ESTORNO"), QStringLiteral("D"));
        w.commissionKind(kFundersul, QStringLiteral("FUNDERSUL"), QStringLiteral("D"));
        w.commissionType({.id = kOnValue, .description = QStringLiteral("SOBRE VALOR")});
        w.commissionType({.id = kOnDifference, .description = QStringLiteral("SOBRE DIFERENCA"),
                          .composicao = QStringLiteral("O")});
        w.commissionType({.id = kOverPrice, .description = QStringLiteral("SOBRE PRECO"), .composicao = QStringLiteral("P"),
                          .aplicarAliquotaSobrePreco = 1, .aliquotaSobrepreco = 50});
        w.commissionType({.id = kOnValuePlus, .description = QStringLiteral("VALOR E SOBREPRECO"),
                          .aplicarAliquotaSobrePreco = 1, .aliquotaSobrepreco = 10, .especieFundersul = kFundersul});
        w.commissionType({.id = kOnInvoicing, .description = QStringLiteral("NO FATURAMENTO"), .liquidacao = 0});
        w.entity(1001, QStringLiteral("Marcos Ribeiro Representacoes Ltda"), QStringLiteral("J"));
        w.agent(1, 1001, QStringLiteral("Marcos Ribeiro Representacoes Ltda"), kOnValue);
        w.teamMember(kTeamNorth, 1);
    }

    static reports::CommissionFilter november()
    {
        reports::CommissionFilter f;
        f.dataIni = QDate(2026, 11, 1);
        f.dataFim = QDate(2026, 11, 30);
        return f;
    }

    // One order of agent 1 for customer 1, company 1, invoiced on 3 Nov, with
    // its invoice and the account entry that makes its commission type count.
    void order(qint64 key, double invoiceTotal, int type = ids::kOnValue, std::optional<int> team = std::nullopt,
               const QString& uf = QStringLiteral("MS"))
    {
        w.add(hostdb::SalesOrder{.key = key, .number = 5000 + key, .invoiced = QDate(2026, 11, 3), .team = team});
        w.add(hostdb::Invoice{.id = key, .number = 9000 + key, .order = key, .issued = QDate(2026, 11, 3), .uf = uf,
                              .total = invoiceTotal});
        w.add(hostdb::AgentEntry{.key = key * 10, .order = key, .type = type, .kind = ids::kCredit,
                                 .date = QDate(2026, 11, 3)});
    }

    // A sale of one item by weight, invoiced in full, paid by one title of
    // the same key settled on `settled`.
    struct Sale {
        qint64 key = 0;
        int company = 1;
        int agent = 1;
        std::optional<int> team = std::nullopt;
        std::optional<int> region = std::nullopt;
        double weight = 100;
        double price = 10;
        double rate = 2;
        int type = ids::kOnValue;
        int category = ids::kSale;
    };
    void sale(const Sale& s, const QDate& settled)
    {
        const double total = s.weight * s.price;
        w.add(hostdb::SalesOrder{.key = s.key, .number = 5000 + s.key, .company = s.company, .agent = s.agent,
                                 .invoiced = QDate(2026, 11, 3), .category = s.category, .team = s.team,
                                 .region = s.region});
        w.add(hostdb::OrderItem{.key = s.key * 10, .order = s.key, .product = ids::kByWeight, .quantity = 5,
                                .weight = s.weight, .price = s.price, .listPrice = s.price, .rate = s.rate});
        w.add(hostdb::Invoice{.id = s.key, .number = 9000 + s.key, .company = s.company, .order = s.key,
                              .issued = QDate(2026, 11, 3), .total = total});
        w.add(hostdb::AgentEntry{.key = s.key * 10, .agent = s.agent, .company = s.company, .order = s.key,
                                 .type = s.type, .kind = ids::kCredit, .date = QDate(2026, 11, 3)});
        w.add(hostdb::ReceivableTitle{.key = s.key, .number = QStringLiteral("T%1").arg(s.key), .company = s.company,
                                      .agent = s.agent, .issued = QDate(2026, 11, 3), .settled = settled,
                                      .value = total, .orders = {s.key}});
    }

    // A title of agent 1 and customer 1 for the given orders.
    void title(qint64 key, double value, std::optional<QDate> settled, std::vector<qint64> orders, double icmsSt = 0)
    {
        w.add(hostdb::ReceivableTitle{.key = key, .number = QStringLiteral("T%1").arg(key), .issued = QDate(2026, 11, 3),
                                      .settled = settled, .value = value, .icmsSt = icmsSt, .orders = std::move(orders)});
    }
};

} // namespace talmo::test

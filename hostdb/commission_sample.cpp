// Sample sales and finance records for the commission report.
//
// The reference set is generated from the seed alone, under fixed keys, for
// the period 01/11/2026 to 30/11/2026 and the sample user (who sees teams
// 01 and 02 entirely, and of company 3, which filters orders by region, only
// regions 1 and 2). Orders 100001 to 100013 (numbers 800001 to 800013):
//
//  order agent co type covers
//  100001  1   1  V+  items above and below the list price (the over-price
//                     amount, "*"), a box product; titles on 5 and 20 Nov and
//                     one on 5 Dec; a reversing settlement, receipt discounts
//                     (one by cheque), a rebate instruction matched with its
//                     debit, a discount instruction, the Fundersul entry, a
//                     return paid by payable DEV-100001, ICMS-ST
//  100002  1   1  V   a title worth more than its invoice (share 125 %)
//  100003  1   1  O   rate-0 items at the list price less the premium, an item
//                     with a rate of its own, an item below the list price; a
//                     commercial-agreement instruction
//  100004  2   1  P   the order's own team 01; half the invoice paid
//  100005  3   1  V   an export invoice ("EX") with freight per item
//  100006  1   3  V   company 3, region 1: seen by the sample user
//  100007  1   3  V   company 3, region 3: not seen by the sample user
//  100008  1   1  V   a bonus order (category "B"): no commission
//  100009  1   1  -   commission type paid on invoicing: no commission
//  100010  1   1  V   net item values of 0.09, 0.10 and -0.09 after discounts
//  100011  5   1  V   agent of team 03, which the sample user does not see
//  100012  1   1  V   the order's own team 02: listed under team 02 only
//  100013  6   1  V   two titles settled in the period, with a full-payment
//                     instruction on the second
// plus an agent account entry of no order for agent 1 (title AV-900001).
//
// Agents: 1 in teams 01 and 02; 2 in 01 (he is user USUARIO2, who sees only
// his own orders); 3 and 4 in 02; 5 in 03; 6 in 01. Users: the sample user;
// USUARIO2; USUARIO3 sees every team and region; USUARIO4 and 5 no team.
// The rest grows with the scale: 250 orders per unit, of the reference agents
// and of 4 more agents per unit, paid in 1 to 3 titles settled mostly in
// November, some with deductions.
#include "hostdb/commission.h"
#include "hostdb/host_database.h"
#include "hostdb/sample.h"

#include <QSqlQuery>
#include <cmath>

namespace talmo::hostdb {

namespace {

namespace ref = commission_sample;

enum Type { kOnValue = 1, kOnDifference = 2, kOverPrice = 3, kOnInvoicing = 4 };
enum Kind { kCredit = 1, kDebit = 2, kFundersul = 3, kReturn = 4 };
enum Settlement { kPlain = 1, kPartialReturn = 2, kRenegotiation = 3 };
enum Instruction { kRebate = 10, kGrantedDiscount = 11, kFullPayment = 12, kAgreement = 13 };
enum Category { kSale = 1, kBonus = 2 };

struct Product {
    int id;
    int code;
    bool byWeight;
    double netWeight;
    qint64 listCents;
};

// Keeps the keys and the figures of the records as they are written.
class Generator {
public:
    Generator(const QSqlDatabase& db, quint32 seed) : m_db(db), m_w(db), m_rnd(seed)
    {
        // Products in boxes of a nominal weight, which the commission on the
        // difference to the list price counts by.
        struct Row {
            const char* description;
            const char* unit;
            double netWeight;
            int listCents;
        };
        const Row rows[] = {
            {"PICANHA BOVINA RESFRIADA CX 20KG", "KG", 20, 6490},
            {"CONTRAFILE BOVINO RESFRIADO CX 25KG", "KG", 25, 4590},
            {"ALCATRA BOVINA RESFRIADA CX 22KG", "KG", 22, 4290},
            {"COSTELA BOVINA RESFRIADA CX 30KG", "KG", 30, 2190},
            {"FRANGO INTEIRO CONGELADO CX 18KG", "KG", 18, 1190},
            {"CARNE MOIDA BOVINA CONGELADA CX 12X1KG", "CX", 12, 28900},
            {"HAMBURGUER BOVINO CONGELADO CX 60X56G", "CX", 3.36, 5490},
            {"LINGUICA TOSCANA PC 5KG", "PC", 5, 9490},
        };
        int id = 100;
        for (const Row& r : rows) {
            ++id;
            m_w.product(id, 1000 + id, QString::fromLatin1(r.description), QString::fromLatin1(r.unit), r.netWeight);
            m_products.push_back({id, 1000 + id, QLatin1String(r.unit) == QLatin1String("KG"), r.netWeight, r.listCents});
        }
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT codigo_cliente FROM talmo_ven.cliente ORDER BY codigo_cliente"));
        while (q.next())
            m_customers.push_back(q.value(0).toInt());
    }

    CommissionWriter& w() { return m_w; }
    SampleRandom& rnd() { return m_rnd; }
    const Product& product(int index) const { return m_products.at(std::size_t(index) % m_products.size()); }
    int productCount() const { return int(m_products.size()); }
    int customer() { return m_customers.at(std::size_t(m_rnd.between(0, int(m_customers.size()) - 1))); }

    struct Line {
        int product = 0;       // index into the products
        qint64 grams = 0;      // by weight
        int quantity = 1;
        qint64 priceCents = 0;
        double rate = 0;
        double discount = 0;   // value
        double contractual = 0;
    };
    struct Order {
        qint64 key = 0;
        int company = 1;
        int agent = 1;
        int customer = 1;
        int type = kOnValue;
        int category = kSale;
        std::optional<int> team = std::nullopt;
        std::optional<int> region = std::nullopt;
        QDate invoiced{2026, 11, 2};
        QString uf = QStringLiteral("MS");
        double promo = 0;
        std::vector<Line> lines = {};
        std::vector<qint64> freightCents = {}; // per line, export invoices only
    };

    // Writes the order, its items, invoice and credit entry; returns the invoice total in cents.
    qint64 order(const Order& o)
    {
        m_w.add(SalesOrder{.key = o.key, .number = 800000 + (o.key - 100000), .company = o.company,
                           .customer = o.customer, .agent = o.agent, .invoiced = o.invoiced, .category = o.category,
                           .team = o.team, .paymentCondition = 1 + int(o.key % 3), .region = o.region,
                           .promotionalDiscount = o.promo});
        qint64 total = 0;
        for (std::size_t i = 0; i < o.lines.size(); ++i) {
            const Line& l = o.lines[i];
            const Product& p = product(l.product);
            const qint64 gross = p.byWeight ? l.grams * l.priceCents / 1000 : l.quantity * l.priceCents;
            const qint64 freight = i < o.freightCents.size() ? o.freightCents[i] : 0;
            total += gross + freight;
            const qint64 key = ++m_items;
            m_w.add(OrderItem{.key = key, .order = o.key, .product = p.id, .priceLine = p.id,
                              .unitType = QStringLiteral("U"), .quantity = l.quantity,
                              .weight = p.byWeight ? l.grams / 1000.0 : l.quantity * p.netWeight,
                              .shipped = l.quantity, .price = l.priceCents / 100.0, .listPrice = p.listCents / 100.0,
                              .cost = std::round(p.listCents * 0.7) / 100.0, .discount = l.discount,
                              .contractualDiscount = l.contractual, .rate = l.rate});
            if (o.uf == QLatin1String("EX"))
                m_w.add(InvoiceItem{.id = key, .invoice = o.key, .productCode = p.code, .quantity = double(l.quantity),
                                    .price = l.priceCents / 100.0, .freight = freight / 100.0});
        }
        m_w.add(Invoice{.id = o.key, .number = 700000 + (o.key - 100000), .company = o.company, .order = o.key,
                        .issued = o.invoiced, .uf = o.uf, .total = total / 100.0});
        m_w.add(AgentEntry{.key = ++m_entries, .agent = o.agent, .company = o.company, .order = o.key, .type = o.type,
                           .kind = kCredit, .date = o.invoiced, .rate = 2, .base = total / 100.0});
        return total;
    }

    qint64 title(const Order& o, int parcel, qint64 cents, std::optional<QDate> settled, double icmsSt = 0)
    {
        const qint64 key = o.key * 10 + parcel;
        m_w.add(ReceivableTitle{.key = key, .number = QStringLiteral("%1-%2").arg(800000 + (o.key - 100000)).arg(parcel),
                                .company = o.company, .customer = o.customer, .agent = o.agent, .issued = o.invoiced,
                                .settled = settled, .value = cents / 100.0, .icmsSt = icmsSt, .orders = {o.key}});
        return key;
    }

    qint64 debit(const Order& o, qint64 title, const QDate& date, double base, int kind = kDebit,
                 std::optional<qint64> payable = std::nullopt)
    {
        const qint64 key = ++m_entries;
        m_w.add(AgentEntry{.key = key, .agent = o.agent, .company = o.company, .order = o.key, .type = o.type,
                           .kind = kind, .releasedBy = title, .payableReversal = payable, .date = date, .rate = 2,
                           .base = base});
        return key;
    }

    void reversal(qint64 title, const QDate& date, double value, int type = kPartialReturn)
    {
        m_w.add(hostdb::Settlement{.key = ++m_settlements, .title = title, .settlementType = type, .date = date,
                                   .netValue = value});
    }

    void instruction(qint64 title, int code, const QDate& date, std::optional<QString> text,
                     const QString& approval = QStringLiteral("A"))
    {
        m_w.add(TitleInstruction{.key = ++m_instructions, .title = title, .instruction = code, .date = date,
                                 .complemento = std::move(text), .approval = approval});
    }

    void receipt(qint64 title, bool cheque, const QDate& date, double value, double d1, double d2)
    {
        m_w.add(Receipt{.key = ++m_receipts, .title = title, .cheque = cheque, .date = date, .value = value,
                        .discount1 = d1, .discount2 = d2});
    }

    qint64 payable(const QString& number, int company, const QDate& issued, std::optional<QDate> settled, double value)
    {
        const qint64 key = ++m_payables;
        m_w.add(PayableTitle{.key = key, .number = number, .company = company, .issued = issued, .settled = settled,
                             .value = value});
        return key;
    }

    qint64 nextEntry() { return ++m_entries; }

private:
    QSqlDatabase m_db;
    CommissionWriter m_w;
    SampleRandom m_rnd;
    std::vector<Product> m_products;
    std::vector<int> m_customers;
    qint64 m_items = 1000000;
    qint64 m_entries = 100000;
    qint64 m_settlements = 0;
    qint64 m_instructions = 0;
    qint64 m_receipts = 0;
    qint64 m_payables = 0;
};

// "R$ 1.234,56" as a clerk types an instruction's value.
QString typedValue(qint64 cents)
{
    QString units = QString::number(cents / 100);
    for (qsizetype i = units.size() - 3; i > 0; i -= 3)
        units.insert(i, u'.');
    return QStringLiteral("R$ %1,%2").arg(units).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

void registers(Generator& g, const SampleOptions& options)
{
    CommissionWriter& w = g.w();
    exec(w.db(), QStringLiteral("INSERT INTO talmo_fin.cliente (codigo_cliente, nome, nome_fantazia) "
                                "SELECT codigo_cliente, nome, nome_fantazia FROM talmo_ven.cliente"));
    w.category(kSale, QStringLiteral("VENDA"), QStringLiteral("V"));
    w.category(kBonus, QStringLiteral("BONIFICACAO"), QStringLiteral("B"));
    w.category(3, QStringLiteral("TRANSFERENCIA"), QStringLiteral("T"));
    const char* const regions[] = {"CAMPO GRANDE", "DOURADOS", "TRES LAGOAS", "CORUMBA"};
    for (int i = 0; i < 4; ++i)
        w.region(i + 1, QString::fromLatin1(regions[i]));
    w.team(1, QStringLiteral("01"), QStringLiteral("EQUIPE CENTRO-OESTE"));
    w.team(2, QStringLiteral("02"), QStringLiteral("EQUIPE SUDESTE"));
    w.team(3, QStringLiteral("03"), QStringLiteral("EQUIPE NORTE"));

    // Entities of the agents the invoice sample created, and of the users.
    QSqlQuery agents(w.db());
    agents.exec(QStringLiteral("SELECT id_entidade, razao_social FROM talmo_fin.representante ORDER BY 1"));
    while (agents.next())
        w.entity(agents.value(0).toInt(), agents.value(1).toString(), QStringLiteral("J"));
    const QString user = options.user.toUpper();
    for (int i = 1; i <= 5; ++i)
        w.entity(900 + i, QStringLiteral("Funcionario %1").arg(i), QStringLiteral("F"));
    exec(w.db(), QStringLiteral("UPDATE talmo_rh.funcionario SET id_entidade = 900 + codigo_funcionario, "
                                "visualizar_regioes = 0 WHERE codigo_funcionario <= 5"));
    exec(w.db(), QStringLiteral("UPDATE talmo_rh.funcionario SET id_entidade = 1002, visualizar_regioes = 1 "
                                "WHERE codigo_funcionario = 2"));
    exec(w.db(), QStringLiteral("UPDATE talmo_rh.funcionario SET visualizar_regioes = 1 WHERE codigo_funcionario = 3"));
    w.teamUser(1, user, 1);
    w.teamUser(2, user, 1);
    w.teamUser(1, QStringLiteral("USUARIO2"), 0);
    for (int team = 1; team <= 3; ++team)
        w.teamUser(team, QStringLiteral("USUARIO3"), 1);
    w.regionUser(1, user);
    w.regionUser(2, user);
    const int members[][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}, {1, 6}}; // team, agent
    for (const auto& m : members)
        w.teamMember(m[0], m[1]);
    for (int agent = 1; agent <= 6; ++agent)
        w.regionAgent((agent - 1) % 4 + 1, agent);

    w.commissionKind(kCredit, QStringLiteral("COMISSAO SOBRE VENDA"), QStringLiteral("C"));
    w.commissionKind(kDebit, QStringLiteral("ESTORNO DE COMISSAO"), QStringLiteral("D"));
    w.commissionKind(kFundersul, QStringLiteral("FUNDERSUL"), QStringLiteral("D"));
    w.commissionKind(kReturn, QStringLiteral("DEVOLUCAO"), QStringLiteral("D"));
    w.commissionType({.id = kOnValue, .description = QStringLiteral("COMISSAO SOBRE VALOR"),
                      .aplicarAliquotaSobrePreco = 1, .aliquotaSobrepreco = 10, .especieFundersul = kFundersul});
    w.commissionType({.id = kOnDifference, .description = QStringLiteral("COMISSAO SOBRE DIFERENCA DE TABELA"),
                      .composicao = QStringLiteral("O")});
    w.commissionType({.id = kOverPrice, .description = QStringLiteral("COMISSAO SOBRE PRECO"),
                      .composicao = QStringLiteral("P"), .aplicarAliquotaSobrePreco = 1, .aliquotaSobrepreco = 50});
    w.commissionType({.id = kOnInvoicing, .description = QStringLiteral("COMISSAO NO FATURAMENTO"), .liquidacao = 0});
    w.premium(kOnDifference, 0.8);

    w.settlementType(kPlain, QStringLiteral("LIQUIDACAO NORMAL"), 0);
    w.settlementType(kPartialReturn, QStringLiteral("DEVOLUCAO PARCIAL"), 1);
    w.settlementType(kRenegotiation, QStringLiteral("RENEGOCIACAO"), 1);
    w.collectionInstruction(kRebate, QStringLiteral("ABATIMENTO"), QStringLiteral("A"), QStringLiteral("A"), 0);
    w.collectionInstruction(kGrantedDiscount, QStringLiteral("DESCONTO CONCEDIDO"), QStringLiteral("A"),
                            QStringLiteral("A"), 1);
    w.collectionInstruction(kFullPayment, QStringLiteral("PAGAMENTO INTEGRAL"), QStringLiteral("N"), QStringLiteral("N"), 0);
    w.collectionInstruction(kAgreement, QStringLiteral("ACORDO COMERCIAL"), QStringLiteral("A"), QStringLiteral("A"), 0);
    w.discountCondition(1, QStringLiteral("ACORDO ANUAL DE REDE"), kAgreement);
    for (int company = 1; company <= 3; ++company)
        w.financeParameters(company, kFullPayment, 1, company == 2 ? 1 : 0);
    w.salesParameters(ref::kRegionCompany, QStringLiteral("R"));
}

QDate day(int d)
{
    return QDate(2026, 11, 1).addDays(d - 1);
}

void reference(Generator& g)
{
    using Order = Generator::Order;
    using Line = Generator::Line;
    auto lineOf = [&](int product, qint64 grams, int quantity, double priceFactor, double rate) {
        const qint64 list = g.product(product).listCents;
        return Line{.product = product, .grams = grams, .quantity = quantity,
                    .priceCents = qint64(std::llround(list * priceFactor)), .rate = rate};
    };
    // Products 0 and 1 are sold by weight, 5 by the box.
    const int kg = 0, kg2 = 1, box = 5;

    // 100001: every kind of deduction.
    {
        Order o{.key = 100001, .agent = 1, .customer = g.customer(), .type = kOnValue, .invoiced = day(2)};
        o.lines = {lineOf(kg, 250500, 12, 1.08, 3), lineOf(kg2, 180250, 9, 0.95, 2), lineOf(box, 0, 20, 1.0, 2.5)};
        const qint64 total = g.order(o);
        const qint64 t1 = g.title(o, 1, total / 2, day(5), 12.34);
        const qint64 t2 = g.title(o, 2, total / 4, day(20));
        g.title(o, 3, total - total / 2 - total / 4, QDate(2026, 12, 5));
        g.reversal(t1, day(5), std::round(total * 0.1) / 100.0);
        g.reversal(t1, day(5), total / 2 / 100.0 - std::round(total * 0.1) / 100.0, kPlain);
        g.receipt(t2, false, day(20), total / 4 / 100.0 - 15.5, 12.5, 3);
        g.receipt(t2, true, day(20), 0, 3, 0);
        const qint64 rebate = total / 50;
        g.instruction(t1, kRebate, day(4), typedValue(rebate));
        g.debit(o, t1, day(5), rebate / 100.0);
        g.instruction(t2, kGrantedDiscount, day(19), QStringLiteral("7.25"));
        g.debit(o, t1, day(5), std::round(total * 0.003) / 100.0, kFundersul);
        const qint64 p = g.payable(QStringLiteral("DEV-100001"), 1, day(12), day(18), total / 20 / 100.0);
        g.debit(o, t1, day(18), total / 20 / 100.0, kReturn, p);
    }
    // 100002: a title of 125 % of the invoice.
    {
        Order o{.key = 100002, .agent = 1, .customer = g.customer(), .type = kOnValue, .invoiced = day(3)};
        o.lines = {lineOf(kg, 100000, 5, 1.0, 2)};
        const qint64 total = g.order(o);
        g.title(o, 1, total * 5 / 4, day(9));
    }
    // 100003: on the difference to the list price.
    {
        Order o{.key = 100003, .agent = 1, .customer = g.customer(), .type = kOnDifference, .invoiced = day(3)};
        o.lines = {lineOf(kg, 203500, 10, 1.06, 0), lineOf(kg2, 99000, 5, 0.96, 0), lineOf(kg, 40000, 2, 1.05, 1.5)};
        const qint64 total = g.order(o);
        const qint64 t = g.title(o, 1, total, day(11));
        g.instruction(t, kAgreement, day(10), typedValue(total / 100));
        g.debit(o, t, day(11), total / 100 / 100.0);
    }
    // 100004: over-price, the order's own team.
    {
        Order o{.key = 100004, .agent = 2, .customer = g.customer(), .type = kOverPrice, .team = 1, .invoiced = day(4)};
        o.lines = {lineOf(kg, 150000, 8, 1.1, 0), lineOf(kg2, 75000, 4, 1.02, 0)};
        const qint64 total = g.order(o);
        g.title(o, 1, total / 2, day(12));
        g.title(o, 2, total - total / 2, std::nullopt);
    }
    // 100005: export with freight per item.
    {
        Order o{.key = 100005, .agent = 3, .customer = g.customer(), .type = kOnValue, .invoiced = day(4),
                .uf = QStringLiteral("EX")};
        o.lines = {lineOf(kg, 1200000, 48, 1.0, 1.5), lineOf(kg2, 800000, 32, 1.0, 1.5)};
        o.freightCents = {185000, 92050};
        const qint64 total = g.order(o);
        g.title(o, 1, total, day(16));
    }
    // 100006 and 100007: a region-filtered company.
    for (const auto& [key, region] : {std::pair{100006, 1}, {100007, 3}}) {
        Order o{.key = key, .company = ref::kRegionCompany, .agent = 1, .customer = g.customer(), .type = kOnValue,
                .region = region, .invoiced = day(5)};
        o.lines = {lineOf(kg, 50000, 3, 1.0, 2)};
        g.title(o, 1, g.order(o), day(13));
    }
    // 100008 and 100009: a bonus, and a type paid on invoicing.
    {
        Order o{.key = 100008, .agent = 1, .customer = g.customer(), .type = kOnValue, .category = kBonus,
                .invoiced = day(5)};
        o.lines = {lineOf(kg, 10000, 1, 1.0, 2)};
        g.title(o, 1, g.order(o), day(13));
        Order p{.key = 100009, .agent = 1, .customer = g.customer(), .type = kOnInvoicing, .invoiced = day(5)};
        p.lines = {lineOf(kg, 10000, 1, 1.0, 2)};
        g.title(p, 1, g.order(p), day(13));
    }
    // 100010: net values around zero after discounts.
    {
        Order o{.key = 100010, .agent = 1, .customer = g.customer(), .type = kOnValue, .invoiced = day(6)};
        Line a = lineOf(kg, 1000, 1, 1.0, 2);
        a.priceCents = 1000;
        for (double discount : {9.91, 9.90, 10.09}) {
            a.discount = discount;
            o.lines.push_back(a);
        }
        Line b = lineOf(kg2, 10004, 1, 1.0, 3);
        b.contractual = 5;
        o.lines.push_back(b);
        const qint64 total = g.order(o);
        const qint64 t = g.title(o, 1, total, day(14));
        g.reversal(t, day(14), std::round(total * 0.5) / 100.0);
    }
    // 100011: a team the sample user does not see.
    {
        Order o{.key = 100011, .agent = 5, .customer = g.customer(), .type = kOnValue, .invoiced = day(6)};
        o.lines = {lineOf(kg, 60000, 3, 1.0, 2)};
        g.title(o, 1, g.order(o), day(14));
    }
    // 100012: the order's own team 02, of an agent in two teams.
    {
        Order o{.key = 100012, .agent = 1, .customer = g.customer(), .type = kOnValue, .team = 2, .invoiced = day(7)};
        o.lines = {lineOf(kg2, 70000, 4, 1.03, 2.5)};
        g.title(o, 1, g.order(o), day(15));
    }
    // 100013: two titles settled in the period, the second paid in full by instruction.
    {
        Order o{.key = 100013, .agent = 6, .customer = g.customer(), .type = kOnValue, .invoiced = day(7)};
        o.lines = {lineOf(kg, 90000, 5, 1.01, 2), lineOf(box, 0, 12, 0.99, 3)};
        const qint64 total = g.order(o);
        const qint64 t1 = g.title(o, 1, total / 2, day(15));
        const qint64 t2 = g.title(o, 2, total - total / 2, day(28));
        g.receipt(t1, false, day(15), total / 2 / 100.0, 4.5, 0);
        g.receipt(t2, false, day(28), total / 2 / 100.0, 6, 0);
        g.instruction(t2, kFullPayment, day(27), std::nullopt);
    }
    // An account entry of no order for agent 1.
    {
        CommissionWriter& w = g.w();
        w.add(ReceivableTitle{.key = 900001, .number = QStringLiteral("AV-900001"), .customer = 1, .agent = 1,
                              .issued = QDate(2026, 10, 20), .settled = day(25), .value = 1850.40});
        w.add(AgentEntry{.key = g.nextEntry(), .agent = 1, .company = 1, .type = kOnValue, .kind = kCredit,
                         .releasedBy = 900001, .date = day(25), .rate = 1.5, .base = 1850.40});
    }
}

void bulk(Generator& g, int scale)
{
    SampleRandom& rnd = g.rnd();
    CommissionWriter& w = g.w();
    // Four more agents per unit of scale, each in one or two teams.
    const int firstAgent = 7, agents = 4 * scale;
    for (int i = 0; i < agents; ++i) {
        const int code = firstAgent + i;
        const QString name = rnd.companyName().replace(QStringLiteral("Ltda"), QStringLiteral("Representacoes Ltda"));
        w.entity(1000 + code, name, QStringLiteral("J"));
        w.agent(code, 1000 + code, name, kOnValue);
        const int team = rnd.between(1, 3);
        w.teamMember(team, code);
        if (rnd.between(0, 4) == 0)
            w.teamMember(team % 3 + 1, code);
        w.regionAgent(rnd.between(1, 4), code);
    }
    qint64 key = 200000;
    for (int n = 0; n < 250 * scale; ++n) {
        Generator::Order o;
        o.key = ++key;
        const int r = rnd.between(0, 9);
        o.company = r < 6 ? 1 : r < 8 ? 2 : 3;
        o.region = rnd.between(1, 4);
        o.agent = rnd.between(0, 3) == 0 ? rnd.between(1, 6) : firstAgent + rnd.between(0, agents - 1);
        o.customer = g.customer();
        const int t = rnd.between(0, 19);
        o.type = t < 11 ? kOnValue : t < 15 ? kOnDifference : t < 18 ? kOverPrice : kOnInvoicing;
        o.category = rnd.between(0, 29) == 0 ? kBonus : kSale;
        if (rnd.between(0, 5) == 0)
            o.team = rnd.between(1, 3);
        o.invoiced = QDate(2026, 10, 15).addDays(rnd.between(0, 35));
        o.promo = rnd.between(0, 4) == 0 ? rnd.between(5, 50) / 10.0 : 0;
        const bool exportSale = rnd.between(0, 24) == 0;
        if (exportSale)
            o.uf = QStringLiteral("EX");
        const int lines = rnd.between(1, 8);
        for (int i = 0; i < lines; ++i) {
            Generator::Line l;
            l.product = rnd.between(0, g.productCount() - 1);
            const Product& p = g.product(l.product);
            l.quantity = rnd.between(1, 40);
            l.grams = p.byWeight ? qint64(l.quantity) * rnd.between(8000, 30000) : 0;
            l.priceCents = std::max<qint64>(1, p.listCents * rnd.between(88, 115) / 100);
            l.rate = o.type == kOnValue || rnd.between(0, 3) == 0 ? rnd.between(2, 20) * 0.25 : 0;
            if (rnd.between(0, 19) == 0)
                l.discount = rnd.between(1, 500) / 100.0;
            o.lines.push_back(l);
            if (exportSale)
                o.freightCents.push_back(rnd.between(1000, 90000));
        }
        const qint64 total = g.order(o);
        // One to three titles; mostly settled in November, some in October or
        // December, some still open; now and then one worth more than its share.
        const int parcels = rnd.between(1, 3);
        qint64 left = total;
        for (int p = 1; p <= parcels; ++p) {
            qint64 cents = p == parcels ? left : total / parcels;
            left -= cents;
            if (rnd.between(0, 49) == 0)
                cents += cents / 10;
            const int when = rnd.between(0, 19);
            const std::optional<QDate> settled = when < 15  ? std::optional(day(rnd.between(1, 30)))
                                                 : when < 17 ? std::optional(QDate(2026, 10, rnd.between(1, 31)))
                                                 : when < 18 ? std::optional(QDate(2026, 12, rnd.between(1, 20)))
                                                             : std::nullopt;
            const double icms = o.company == 2 && rnd.between(0, 2) == 0 ? std::round(cents * 0.02) / 100.0 : 0;
            const qint64 title = g.title(o, p, cents, settled, icms);
            if (!settled)
                continue;
            const int d = rnd.between(0, 29);
            if (d == 0)
                g.reversal(title, *settled, std::round(cents * rnd.between(5, 30) / 100.0) / 100.0);
            else if (d == 1)
                g.receipt(title, rnd.between(0, 1) == 0, *settled, cents / 100.0, rnd.between(0, 2000) / 100.0,
                          rnd.between(0, 500) / 100.0);
            else if (d == 2) {
                const qint64 rebate = std::max<qint64>(1, cents * rnd.between(1, 5) / 100);
                g.instruction(title, kRebate, settled->addDays(-1), typedValue(rebate));
                g.debit(o, title, *settled, rebate / 100.0);
            } else if (d == 3 && o.type == kOnValue) {
                g.debit(o, title, *settled, std::round(total * 0.003) / 100.0, kFundersul);
            } else if (d == 4) {
                const double value = std::round(total * rnd.between(2, 10) / 100.0) / 100.0;
                const qint64 payable = g.payable(QStringLiteral("DEV-%1").arg(o.key), o.company, *settled,
                                                 settled->addDays(rnd.between(1, 10)), value);
                g.debit(o, title, *settled, value, kReturn, payable);
            }
        }
    }
}

} // namespace

void generateCommissionSample(const QSqlDatabase& db, const SampleOptions& options)
{
    // A stream of its own, so the invoice sample never moves these records.
    Generator g(db, options.seed ^ 0x434f4d53u);
    registers(g, options);
    reference(g);
    bulk(g, std::max(1, options.scale));
}

} // namespace talmo::hostdb

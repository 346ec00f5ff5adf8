// Thousands of seeded random sales: the commission of every row the query
// gives must be, to the last digit, what decimal arithmetic gives for the
// same formula, worked out here in integers.
#include "commission_fixture.h"

#include <algorithm>
#include <random>
#include <tuple>

using namespace talmo;
using namespace talmo::test;

namespace {

// The P formula needs more than 64 bits before its division: 800000 * 230000 * 10000 * 13000 is
// about 2.4e19, past the 9.2e18 of a qint64.
__extension__ typedef __int128 Int;

// Rounds num / den half away from zero.
Int roundDiv(Int num, Int den)
{
    // Division truncates toward zero, so r has the sign of num; den must be positive.
    const Int q = num / den, r = num % den;
    // Doubling the remainder tests for a half without fractions: 5 / 2 leaves 1, and 2 >= 2 makes
    // it 3; -5 / 2 becomes -3. The sign comes from num because q may be 0, as in -1 / 2, which
    // gives -1.
    if (2 * (r < 0 ? -r : r) >= den)
        return num < 0 ? q - 1 : q + 1;
    return q;
}

QString decimalText(Int units, int decimals)
{
    const bool negative = units < 0;
    Int u = negative ? -units : units;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(u % 10)));
        u /= 10;
    } while (u > 0);
    // Leaves at least one digit before the point: 5 with 3 decimals becomes "0005", then "0.005".
    while (digits.size() <= decimals)
        digits.prepend(u'0');
    digits.insert(digits.size() - decimals, u'.');
    return (negative ? QStringLiteral("-") : QString()) + digits;
}

struct Type {
    int id;
    // Chooses the formula: "O", "P", or "V" for the rest.
    QString composicao;
    int aliquotaH; // over-price rate, hundredths of a percent; 0 = none
    int premiumH;  // over-price premium, hundredths of a percent
};

// One row per title in the period and order line. Two like lines of an order may give equal rows;
// they stay as duplicates, and sorting both sides alike pairs them up.
struct Expected {
    qint64 order;
    QString title;
    int rateH;
    qint64 totalCents;
    double commission;
    bool operator<(const Expected& o) const
    {
        return std::tie(order, title, rateH, totalCents, commission)
               < std::tie(o.order, o.title, o.rateH, o.totalCents, o.commission);
    }
    // The commission is compared as a double with no tolerance, which is what makes the test one
    // of the last digit.
    bool operator==(const Expected& o) const
    {
        return std::tie(order, title, rateH, totalCents, commission)
               == std::tie(o.order, o.title, o.rateH, o.totalCents, o.commission);
    }
};

class CommissionExactness : public CommissionFixture {};

// Each sale is drawn in integers, written to the host database and, in the same pass, worked out
// into expected rows; the query runs once at the end over all of them.
TEST_F(CommissionExactness, EveryRowsCommissionIsTheDecimalOne)
{
    // The fixed seed repeats the same sales on each run with a given standard library. A draw
    // added, removed or moved changes all the sales after it.
    std::mt19937 rnd(20261130);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); };
    constexpr int kBoxProduct = 3; // a box of 12.5 kg
    w.product(kBoxProduct, 3001, QStringLiteral("HAMBURGUER CX 12,5KG"), QStringLiteral("CX"), 12.5);

    std::vector<Type> types;
    for (int i = 0; i < 12; ++i) {
        // The cycles of 4 here and of 3 below have no common factor, so the 12 types pair each
        // composition with and without an over-price rate: type 109 is the "P" without one.
        const QString composicao = i % 4 == 0 ? QStringLiteral("O") : i % 4 == 1 ? QStringLiteral("P") : QStringLiteral("V");
        const int aliquota = i % 3 == 0 ? 0 : between(100, 2500);
        const int premium = between(0, 400);
        const Type t{100 + i, composicao, aliquota, premium};
        w.commissionType({.id = t.id, .description = QStringLiteral("TIPO %1").arg(t.id), .composicao = composicao,
                          .aplicarAliquotaSobrePreco = aliquota > 0 ? 1 : 0, .aliquotaSobrepreco = aliquota / 100.0});
        w.premium(t.id, premium / 100.0);
        types.push_back(t);
    }
    // Rates that put many products of a value in cents exactly on a half mill.
    const int tieRates[] = {50, 125, 250, 250, 125, 300};

    std::vector<Expected> expected;
    int ties = 0;
    qint64 itemKey = 0, titleKey = 0;
    for (qint64 order = 1; order <= 1200; ++order) {
        const Type& type = types[std::size_t(between(0, int(types.size()) - 1))];
        const bool exportSale = between(0, 9) == 0;
        const bool tieProne = between(0, 1) == 0;
        const int promoH = tieProne ? 0 : between(0, 4) == 0 ? between(1, 1500) : 0;
        struct Line {
            int product;
            int quantity;
            qint64 grams;
            qint64 priceCents;
            qint64 listCents;
            int rateH;
            qint64 freightCents;
            qint64 totalCents;
        };
        std::vector<Line> lines;
        const int count = exportSale ? 1 : between(1, 4);
        qint64 invoiceCents = 0;
        for (int i = 0; i < count; ++i) {
            Line l{};
            l.product = between(0, 3) == 0 ? kBoxProduct : ids::kByWeight;
            l.quantity = between(1, 40);
            // Weights in tens of grams and prices in whole reais make exact
            // cents that binary products miss by a hair.
            l.grams = tieProne ? qint64(between(100, 200000)) * 10 : between(1000, 2000000);
            l.priceCents = tieProne ? qint64(between(1, 99)) * 100 : between(100, 9999);
            l.listCents = std::max<qint64>(1, l.priceCents + between(-l.priceCents / 5, l.priceCents / 5));
            // One draw settles both whether an "O" or "P" item has no rate of its own (4 in 10)
            // and which tie rate it takes otherwise.
            const int pick = between(0, 9);
            l.rateH = (type.composicao != QLatin1String("V") && pick < 4) ? 0
                      : tieProne ? tieRates[pick % 6]
                                 : between(1, 1000);
            l.freightCents = exportSale ? between(0, 50000) : 0;
            // Tie-prone weights and prices divide evenly here; otherwise the fraction of a cent is
            // dropped: 1001 g at 1.01 is 101.101 cents, kept as 101.
            const qint64 gross = l.product == kBoxProduct ? l.quantity * l.priceCents : l.grams * l.priceCents / 1000;
            l.totalCents = gross + l.freightCents;
            invoiceCents += l.totalCents;
            lines.push_back(l);
        }
        w.add(hostdb::SalesOrder{.key = order, .number = 5000 + order, .invoiced = QDate(2026, 11, 3),
                                 .promotionalDiscount = promoH / 100.0});
        w.add(hostdb::Invoice{.id = order, .number = 9000 + order, .order = order, .issued = QDate(2026, 11, 3),
                              .uf = exportSale ? QStringLiteral("EX") : QStringLiteral("MS"),
                              .total = invoiceCents / 100.0});
        w.add(hostdb::AgentEntry{.key = order, .order = order, .type = type.id, .kind = ids::kCredit,
                                 .date = QDate(2026, 11, 3)});
        for (const Line& l : lines) {
            ++itemKey;
            w.add(hostdb::OrderItem{.key = itemKey, .order = order, .product = l.product, .quantity = l.quantity,
                                    .weight = l.grams / 1000.0, .price = l.priceCents / 100.0,
                                    .listPrice = l.listCents / 100.0, .rate = l.rateH / 100.0});
            if (exportSale)
                w.add(hostdb::InvoiceItem{.id = itemKey, .invoice = order,
                                          .productCode = l.product == kBoxProduct ? 3001 : ids::kByWeightCode,
                                          .quantity = double(l.quantity), .price = l.priceCents / 100.0,
                                          .freight = l.freightCents / 100.0});
        }
        // One or two titles in the period (paying 10 % to 130 % of the
        // invoice; a tie-prone sale is paid in full), one outside.
        const int titles = tieProne ? 1 : between(1, 2);
        // The extra pass, t == titles, stores the December title, for which no row is expected.
        for (int t = 0; t <= titles; ++t) {
            const bool inside = t < titles;
            const qint64 cents = tieProne ? invoiceCents : invoiceCents * between(10, 130) / 100 + 1;
            ++titleKey;
            title(titleKey, cents / 100.0, inside ? QDate(2026, 11, between(1, 30)) : QDate(2026, 12, 1), {order});
            if (!inside)
                continue;
            // The paid share is rounded before it enters the formulas: 330.01 of 1000.00 is 33.001
            // %, used as 3300.
            const Int perceH = roundDiv(Int(cents) * 10000, invoiceCents); // hundredths of a percent
            for (const Line& l : lines) {
                // Thousandths of a kilogram from the piece count: the product sold by weight
                // counts 20 kg a piece here, whatever the line's grams.
                const Int quantityMills = l.product == kBoxProduct ? Int(l.quantity) * 12500 : Int(l.quantity) * 20000;
                // List price less the premium, in ten-thousandths, when the item has no rate of its own.
                const Int listCalc = (type.composicao != QLatin1String("V") && l.rateH == 0)
                                         ? roundDiv(Int(l.listCents) * (10000 - type.premiumH), 100)
                                         : Int(l.listCents) * 100;
                Int mills; // the commission before the over-price amount, in thousandths
                if (type.composicao == QLatin1String("O")) {
                    // Scales of 1e3, 1e4 and 1e4 over 1e8 leave thousandths: 25 kg at 1.00 above
                    // the list, paid in full, is 25000 * 10000 * 10000 / 1e8 = 25000, or 25.000.
                    mills = roundDiv(quantityMills * (Int(l.priceCents) * 100 - listCalc) * perceH, Int(100000000));
                } else if (type.composicao == QLatin1String("P")) {
                    // Without an over-price rate the whole difference counts, as 100 %.
                    const Int rate = type.aliquotaH > 0 ? type.aliquotaH : 10000;
                    mills = roundDiv(quantityMills * (Int(l.priceCents) * 100 - listCalc) * rate * perceH,
                                     Int(1000000000000LL));
                } else {
                    // 1000.00 at 2 %, paid in full without discount: 100000 * 10000 * 200 * 10000
                    // / 1e11 = 20000, or 20.000. At 1.25 %, 1.00 gives 12.5 thousandths, a tie
                    // that rounds to 13.
                    const Int exact = Int(l.totalCents) * (10000 - promoH) * l.rateH * perceH;
                    mills = roundDiv(exact, Int(100000000000LL));
                    if (exact % Int(100000000000LL) == Int(50000000000LL))
                        ++ties;
                }
                // Over-price: the whole difference to the list price times the rate, in 1e-9.
                Int overPrice = 0;
                // Neither rounded nor scaled by the paid share, so each title carries it whole. It
                // uses the real grams and the list price before any premium: 2 boxes 0.50 above at
                // 10 % are 2000 * 50 * 1000 = 1e8, or 0.10.
                if (type.composicao != QLatin1String("P") && type.aliquotaH > 0 && l.priceCents > l.listCents)
                    overPrice = (l.product == kBoxProduct ? Int(l.quantity) * 1000 : Int(l.grams))
                                * (l.priceCents - l.listCents) * type.aliquotaH;
                const Int commission = mills * 1000000 + overPrice;
                // Sales below the list price can come out negative; only rows above zero are
                // expected from the query.
                if (commission > 0)
                    expected.push_back({order, QStringLiteral("T%1").arg(titleKey), l.rateH, l.totalCents,
                                        decimalText(commission, 9).toDouble()});
            }
        }
    }

    std::vector<Expected> actual;
    // Rate and total go back to whole hundredths, so they match as integers; the commission is
    // left as the query gave it.
    for (const reports::CommissionRow& r : queries.commissions(november()))
        actual.push_back({r.sequencialPedido, r.numeroTitulo, int(std::lround(r.comissao * 100)),
                          std::llround(r.valorTotal * 100), r.valorComissao});
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    // Keeps the comparison from passing on little or no data.
    EXPECT_GT(expected.size(), 2000u);
    EXPECT_GT(ties, 50) << "too few rows on a half mill to prove the rounding";
    // Stops here on unequal counts, since the loop indexes both lists by the same i.
    ASSERT_EQ(actual.size(), expected.size());
    int differences = 0;
    // Counts each mismatch but prints the first ten. One row out of place can shift the sorted
    // pairs after it, so the first one printed tells the most.
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (!(actual[i] == expected[i]) && ++differences <= 10)
            ADD_FAILURE() << "order " << expected[i].order << " title " << expected[i].title.toStdString() << " rate "
                          << expected[i].rateH << ": expected " << QString::number(expected[i].commission, 'g', 17).toStdString()
                          << ", got order " << actual[i].order << " " << actual[i].title.toStdString() << " "
                          << QString::number(actual[i].commission, 'g', 17).toStdString();
    EXPECT_EQ(differences, 0);
}

} // namespace

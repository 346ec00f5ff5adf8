/*
 * Keeps a running credit, debit and net for each sales team, in the order the teams first appear.
 * The running sums are not rounded to cents; teams() rounds copies of them, and total() adds up
 * those rounded copies.
 */
#include "reports/commission/commission_totals.h"

#include "platform/db/decimal.h"

namespace talmo::reports {

CommissionTotals::Line& CommissionTotals::team(const QString& equipe)
{
    // A team's rows come together, so the last line is almost always the one.
    for (auto it = m_teams.rbegin(); it != m_teams.rend(); ++it)
        if (it->equipe == equipe)
            return *it;
    // A reference returned from here holds only until the next new team, since push_back may move
    // the lines.
    m_teams.push_back({equipe});
    return m_teams.back();
}

void CommissionTotals::addCommission(const QString& equipe, double valor)
{
    Line& l = team(equipe);
    l.credito = db::decimalValue(l.credito + valor);
    l.liquido = db::decimalValue(l.liquido + valor);
}

void CommissionTotals::addDeduction(const QString& equipe, double valor)
{
    Line& l = team(equipe);
    l.debito = db::decimalValue(l.debito + valor);
    l.liquido = db::decimalValue(l.liquido - valor);
}

std::vector<CommissionTotals::Line> CommissionTotals::teams() const
{
    std::vector<Line> lines;
    for (const Line& l : m_teams)
        lines.push_back({l.equipe, db::decimalRound(l.credito, 2), db::decimalRound(l.debito, 2),
                         db::decimalRound(l.liquido, 2)});
    return lines;
}

CommissionTotals::Line CommissionTotals::total() const
{
    Line t;
    // Two teams at 10.004 each give 10.00 + 10.00 = 20.00, while rounding their raw sum, 20.008,
    // would give 20.01.
    for (const Line& l : teams()) {
        t.credito = db::decimalValue(t.credito + l.credito);
        t.debito = db::decimalValue(t.debito + l.debito);
        t.liquido = db::decimalValue(t.liquido + l.liquido);
    }
    return t;
}

} // namespace talmo::reports

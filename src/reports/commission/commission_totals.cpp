#include "reports/commission/commission_totals.h"

#include "platform/db/decimal.h"

namespace talmo::reports {

double CommissionTotals::Line::liquido() const
{
    return db::decimalValue(credito - debito);
}

CommissionTotals::Line& CommissionTotals::team(const QString& equipe)
{
    // A team's rows come together, so the last line is almost always the one.
    for (auto it = m_teams.rbegin(); it != m_teams.rend(); ++it)
        if (it->equipe == equipe)
            return *it;
    m_teams.push_back({equipe});
    return m_teams.back();
}

void CommissionTotals::addCommission(const QString& equipe, double valor)
{
    Line& l = team(equipe);
    l.credito = db::decimalValue(l.credito + valor);
}

void CommissionTotals::addDeduction(const QString& equipe, double valor)
{
    Line& l = team(equipe);
    l.debito = db::decimalValue(l.debito + valor);
}

CommissionTotals::Line CommissionTotals::total() const
{
    Line t;
    for (const Line& l : m_teams) {
        t.credito = db::decimalValue(t.credito + l.credito);
        t.debito = db::decimalValue(t.debito + l.debito);
    }
    return t;
}

} // namespace talmo::reports

#pragma once

#include <QString>
#include <vector>

namespace talmo::reports {

// The totals a commission report ends with: commission credited, deductions
// debited and the net, per sales team in the order the teams print, and for
// the whole run. Sums are kept as the decimals the rows add up to.
class CommissionTotals {
public:
    struct Line {
        QString equipe; // "code - description"; empty when grouping by agent only
        double credito = 0;
        double debito = 0;
        double liquido() const;
    };

    void clear() { m_teams.clear(); }
    void addCommission(const QString& equipe, double valor);
    void addDeduction(const QString& equipe, double valor);

    const std::vector<Line>& teams() const { return m_teams; }
    Line total() const;

private:
    Line& team(const QString& equipe);
    std::vector<Line> m_teams;
};

} // namespace talmo::reports

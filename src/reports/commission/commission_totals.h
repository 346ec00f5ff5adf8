#pragma once

#include <QString>
#include <vector>

namespace talmo::reports {

// The totals a commission report ends with: commission credited, deductions
// debited and the net, per sales team in the order the teams print, and for
// the whole run.
class CommissionTotals {
public:
    struct Line {
        QString equipe; // "code - description"; empty when grouping by agent only
        double credito = 0;
        double debito = 0;
        double liquido = 0;
    };

    void clear() { m_teams.clear(); }
    void addCommission(const QString& equipe, double valor);
    void addDeduction(const QString& equipe, double valor);

    // Each team's sums in cents, rounded from the decimals its rows add up
    // to, as its own summary prints its net.
    std::vector<Line> teams() const;
    // The teams' lines added up column by column, so that the printed lines
    // add up to the printed total.
    Line total() const;

private:
    Line& team(const QString& equipe);
    std::vector<Line> m_teams; // exact decimals
};

} // namespace talmo::reports

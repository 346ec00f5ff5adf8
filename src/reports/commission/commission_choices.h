#pragma once

#include <QDate>
#include <QString>

#include <optional>

class QSettings;

namespace talmo::reports {

// What a clerk last chose in the commission window: company, period, rate,
// report kind, grouping and page break. Kept per database user in the
// library's settings store, so that the window opens again as he left it.
struct CommissionChoices {
    qint64 empresa = 0;
    QDate dataIni;
    QDate dataFim;
    double aliquota = 0;
    int opcaoImpressao = 0; // 0 analytic, 1 synthetic
    int agrupamento = 0;    // 0 by agent, 1 by sales team and agent
    bool quebrarPagina = false;

    // The user's choices; nothing when he has none stored, or when what is
    // stored is not a choice the window could show (a damaged or foreign entry).
    static std::optional<CommissionChoices> load(QSettings& store, const QString& user);
    // False, with the store's reason left in it, when they could not be kept.
    bool save(QSettings& store, const QString& user) const;

    friend bool operator==(const CommissionChoices&, const CommissionChoices&) = default;
};

} // namespace talmo::reports

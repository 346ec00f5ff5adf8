#pragma once

#include "reports/commission/commission_queries.h"

#include <QDate>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include <memory>

namespace talmo::db {
class Database;
class Query;
} // namespace talmo::db

namespace talmo::report {
class Report;
} // namespace talmo::report

namespace talmo::reports {

// What the page headers show, taken from the window's controls as they stand.
struct CommissionHeader {
    QDate dataIni, dataFim;
    QString agenteText, agenteLabel; // agent field's text and the label beside it
    QString equipeText, equipeLabel; // sales-team field's text and its label
    double aliquota = 0;             // rate field's value
    int agrupamento = 0;             // 0 by agent, 1 by sales team and agent
    bool quebrarPagina = false;      // page break per agent
};

// The analytic and synthetic commission reports with their queries, the
// in-memory summary tables and the running totals their band events keep.
// A plain object: the commission window owns it and previews or prints the
// report it hands out.
class CommissionReports : public QObject {
    Q_OBJECT
public:
    CommissionReports(db::Database* database, QObject* parent);
    ~CommissionReports() override;

    // Empties Q_Resumo and Q_ResumoEquipeVenda (window shown; start of a run).
    void emptySummaries();
    // Binds and opens Q_Relatorio and Q_SubRelatorio (the deductions of the
    // first row's agent) for the filter; the header is what the page headers
    // show. Whether Q_Relatorio has rows. Database errors propagate.
    bool open(const CommissionFilter& filter, const CommissionHeader& header);
    // total_titulo and both synthetic subtotals back to 0.
    void resetTotals();

    report::Report& relatorio();          // analytic, A4 landscape
    report::Report& relatorioSintetico(); // synthetic, A4 portrait

    db::Query& qRelatorio();
    db::Query& qSubRelatorio();
    db::Query& qResumo();
    db::Query& qResumoEquipeVenda();

    // Where the page headers take the company logo from (the session's by
    // default); asked once per report for the life of this object.
    using LogoSource = std::function<std::optional<QImage>()>;
    void setLogoSource(LogoSource source);

    // The page header's rate: "< Todas >" for 0 or less, else the rate in its
    // shortest form with the decimal comma and "%".
    static QString rateCaption(double aliquota);
    // A net commission: its absolute value followed by "C" (credit) or "D" (debit).
    static QString signedNet(double value);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace talmo::reports

#pragma once

#include <QString>

class QObject;

namespace talmo::db {
class Database;
class Query;
} // namespace talmo::db

namespace talmo::reports {

class CommissionTotals;

// The summary tables of the analytic commission report: Q_Resumo (per agent)
// and Q_ResumoEquipeVenda (per sales team), with the columns CODIGO_EQUIPE_VENDA
// (team table only), DESCRICAO, COMISSAO, VALOR_COMISSAO, VALOR_COMISSAO_REAL
// (credits positive, debits negative) and TIPO ("C" or "D").
//
// Each is a query in cached-update mode over a one-row seed selected from
// DUAL, emptied as soon as it is opened: the report engine walks it like any
// data set, and the rows added stay in memory and never reach the database.
class CommissionSummaries {
public:
    // The two tables, children of `owner`, closed until first emptied.
    static db::Query* createResumo(QObject* owner, db::Database* database);
    static db::Query* createResumoEquipeVenda(QObject* owner, db::Database* database);
    // The run's totals the reports end with: DESCRICAO, CREDITO, DEBITO and
    // LIQUIDO (credit less debit), a line per team and the total last.
    static db::Query* createTotalGeral(QObject* owner, db::Database* database);
    static void fillTotalGeral(db::Query& table, const CommissionTotals& totals, bool porEquipe);

    // Leaves the table open and without rows.
    static void empty(db::Query& table);

    // "Comissão sobre Venda" for composition "O", else "Comissão".
    static QString descricaoComissao(const QString& composicao);

    CommissionSummaries(db::Query& resumo, db::Query& resumoEquipeVenda)
        : m_resumo(resumo), m_resumoEquipeVenda(resumoEquipeVenda)
    {
    }

    void emptyAll();

    // The commission row that stands for its agent and rate was printed:
    // its summed commission goes to the agent's summary and, when grouping by
    // team, is added to the team's line for that rate.
    void addCommission(const QString& composicao, double comissao, double resumoVlrComissao, bool porEquipe,
                       const QString& codigoEquipeVenda);
    // The same for the deduction row that stands for its rate: a debit.
    void addDeduction(double comissao, double resumoVlrComissao, bool porEquipe, const QString& codigoEquipeVenda);

    // Puts the team table's rows in kind and rate order, so that each kind
    // is one group when it prints (its rows come in as agents print).
    void sortTeamByKindAndRate();

private:
    void upsertEquipe(const QString& codigoEquipeVenda, const QString& descricao, double comissao, double valor,
                      const QString& tipo);

    db::Query& m_resumo;
    db::Query& m_resumoEquipeVenda;
};

} // namespace talmo::reports

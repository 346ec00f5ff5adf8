#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace talmo::db {
class Database;
class Query;
} // namespace talmo::db

namespace talmo::reports {

// What the clerk chose in the commission window.
struct CommissionFilter {
    qint64 empresa = 0;       // company, 0 = all
    QDate dataIni;            // settlement dates, both included
    QDate dataFim;
    int agrupamento = 0;      // 0 = by agent, 1 = by sales team and agent
    qint64 agente = 0;        // agent, 0 = all
    double comissao = 0;      // commission rate, 0 = all
    qint64 idEquipeVenda = 0; // sales team, 0 = all
};

// A row of Q_Relatorio: a sale item and settled title, or an agent account
// entry of no order. Numbers are the decimals the database gave.
struct CommissionRow {
    QString codigoEquipeVenda; // null when grouping by agent only
    QString descricaoEquipeVenda;
    qint64 idEquipeVenda = 0;  // the team the row counts under, whatever the grouping
    qint64 codigoRepresentante = 0;
    QString razaoSocialRepresentante;
    QDateTime dataFaturamento;
    qint64 sequencialPedido = 0;           // 0 for an account entry
    std::optional<qint64> numeroPedido;    // none for an account entry
    qint64 codigoCliente = 0;
    QString razaoSocialCliente;
    QString nomeFantasiaCliente;
    std::optional<qint64> codigoProduto;   // none for an account entry
    QString descricaoProduto;
    double quantidadePeso = 0;
    double valorUnitarioLiquido = 0;
    double valorUnitarioTabela = 0;
    double valorUnitarioTabelaCalc = 0;
    double precoCusto = 0;
    double valorTotal = 0;
    double sobrePreco = 0;
    QString numeroTitulo;
    QDateTime dataBaixa;
    double valorTitulo = 0;
    double valorNota = 0;
    double perce = 0; // the title's share of the invoice, in percent
    double perc = 0;  // the same, capped at 100
    double comissao = 0;
    QString reduzida; // "*" when sold below the list price
    QString composicao;
    double descontoPromocional = 0;
    int aplicarAliquotaSobrePreco = 0;
    double aliquotaSobrepreco = 0; // a fraction
    QString tipoLancamento;
    double valorComissao = 0;
    QString usuario;
    QString empresa;
    QString periodo;
    double resumoVlrComissao = 0; // over the rows of the same (team,) agent and rate
    int sequencialResumo = 0;     // 1 marks one row per (team,) agent and rate
};

// A row of Q_SubRelatorio: one deduction from an agent's commissions.
struct DeductionRow {
    QString codigoEquipeVenda; // null when grouping by agent only
    QString descricaoEquipeVenda;
    qint64 idEquipeVenda = 0;  // the team the order counts under
    QString tipo;
    QString descricaoMovimentacao;
    QDateTime dataFaturamento;
    qint64 numeroPedido = 0;
    qint64 codigoCliente = 0;
    QString razaoSocialCliente;
    double vendaLiquida = 0;
    double valorLiquido = 0;
    QString numeroTitulo;
    QDateTime dataBaixa;
    double totalItem = 0;
    double valorBase = 0;
    double comissao = 0;
    double valorComissao = 0;
    double resumoVlrComissao = 0; // over the rows of the same (team and) rate
    int sequencialResumo = 0;
    QString tipoLancamento;
};

// Everything one run prints: the commission rows, in the query's order, and
// the deductions of every agent among them.
struct CommissionData {
    std::vector<CommissionRow> rows;
    std::map<qint64, std::vector<DeductionRow>> deductions;
};

// The two commission queries: their texts, how a filter binds them, and
// their rows read into plain records.
class CommissionQueries {
public:
    static const QString& relatorioSql();
    static const QString& subRelatorioSql();

    // Sets every parameter of a query holding the text of Q_Relatorio (or a
    // statement selecting from it) / of Q_SubRelatorio.
    static void bindRelatorio(db::Query& query, const CommissionFilter& filter);
    // The deductions of one agent; of one team of his (`idEquipeVenda`),
    // else of the filter's team.
    static void bindSubRelatorio(db::Query& query, const CommissionFilter& filter, qint64 codigoRepresentante,
                                 std::optional<qint64> idEquipeVenda = std::nullopt);

    // Reads every row of an open query, from its first.
    static std::vector<CommissionRow> readCommissions(db::Query& query);
    static std::vector<DeductionRow> readDeductions(db::Query& query);

    explicit CommissionQueries(db::Database* database) : m_database(database) {}

    std::vector<CommissionRow> commissions(const CommissionFilter& filter) const;
    std::vector<DeductionRow> deductions(const CommissionFilter& filter, qint64 codigoRepresentante,
                                         std::optional<qint64> idEquipeVenda = std::nullopt) const;
    CommissionData gather(const CommissionFilter& filter) const;

private:
    db::Database* m_database;
};

} // namespace talmo::reports

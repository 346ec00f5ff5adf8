/*
 * Builds and fills the in-memory tables that the commission reports print their summaries from.
 * Each create function returns a closed query over a one-row seed, which serves to give the
 * columns their names and types; empty() opens it and removes that row, so it has to run before
 * rows are appended. addCommission and addDeduction append to the agent's table and, when grouping
 * by team, go through upsertEquipe to add into a team line. Rows are appended by position, so the
 * column order of a seed and the value lists that fill it must change together.
 */
#include "reports/commission/commission_summaries.h"

#include "platform/db/decimal.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "reports/commission/commission_totals.h"

#include <QVector>

#include <algorithm>
#include <vector>

namespace talmo::reports {

namespace {

const QString kCredito = QStringLiteral("C");
const QString kDebito = QStringLiteral("D");

// The seed statement does not run here: the query stays closed until empty() opens it.
db::Query* createTable(QObject* owner, db::Database* database, const QString& name, const QString& seed)
{
    auto* table = new db::Query(owner);
    table->setObjectName(name);
    table->setDatabase(database);
    table->setSql(seed);
    table->setCachedUpdates(true);
    return table;
}

// Running sums pass through decimalValue instead of staying raw binary sums, where 0.1 + 0.2 gives
// 0.30000000000000004.
double sum(double a, double b)
{
    return db::decimalValue(a + b);
}

} // namespace

db::Query* CommissionSummaries::createResumo(QObject* owner, db::Database* database)
{
    return createTable(owner, database, QStringLiteral("Q_Resumo"),
                       QStringLiteral("SELECT 'COMISSÕES' AS DESCRICAO, 0.0 AS COMISSAO, 0.0 AS VALOR_COMISSAO,\n"
                                      "       0.0 AS VALOR_COMISSAO_REAL, 'C' AS TIPO\n"
                                      "  FROM DUAL"));
}

db::Query* CommissionSummaries::createResumoEquipeVenda(QObject* owner, db::Database* database)
{
    return createTable(owner, database, QStringLiteral("Q_ResumoEquipeVenda"),
                       QStringLiteral("SELECT '0' AS CODIGO_EQUIPE_VENDA, 'COMISSÕES' AS DESCRICAO, 0.0 AS COMISSAO,\n"
                                      "       0.0 AS VALOR_COMISSAO, 0.0 AS VALOR_COMISSAO_REAL, 'C' AS TIPO\n"
                                      "  FROM DUAL"));
}

db::Query* CommissionSummaries::createTotalGeral(QObject* owner, db::Database* database)
{
    return createTable(owner, database, QStringLiteral("Q_TotalGeral"),
                       QStringLiteral("SELECT 'TOTAL GERAL' AS DESCRICAO, 0.0 AS CREDITO, 0.0 AS DEBITO,\n"
                                      "       0.0 AS LIQUIDO\n"
                                      "  FROM DUAL"));
}

void CommissionSummaries::fillTotalGeral(db::Query& table, const CommissionTotals& totals, bool porEquipe)
{
    // Starting from no rows lets the table be filled again for another run without doubling its
    // lines.
    empty(table);
    const auto add = [&table](const QString& descricao, const CommissionTotals::Line& l) {
        table.append({descricao, l.credito, l.debito, l.liquido});
    };
    // Grouping by agent only, the total is the single line.
    if (porEquipe)
        for (const CommissionTotals::Line& l : totals.teams())
            add(QStringLiteral("Equipe de Venda: ") + l.equipe, l);
    add(QStringLiteral("Total Geral"), totals.total());
    table.first();
}

void CommissionSummaries::empty(db::Query& table)
{
    // Reopening drops the rows and the record of edits kept to undo them.
    table.close();
    // Opening brings the seed row back, and the loop deletes it: the columns stay defined, with no
    // rows.
    table.open();
    while (!table.isEmpty())
        table.deleteRow();
}

QString CommissionSummaries::descricaoComissao(const QString& composicao)
{
    return composicao == QLatin1String("O") ? QStringLiteral("Comissão sobre Venda") : QStringLiteral("Comissão");
}

void CommissionSummaries::emptyAll()
{
    empty(m_resumo);
    empty(m_resumoEquipeVenda);
}

void CommissionSummaries::addCommission(const QString& composicao, double comissao, double resumoVlrComissao,
                                        bool porEquipe, const QString& codigoEquipeVenda)
{
    const QString descricao = descricaoComissao(composicao);
    m_resumo.append({descricao, comissao, resumoVlrComissao, resumoVlrComissao, kCredito});
    if (porEquipe)
        upsertEquipe(codigoEquipeVenda, descricao, comissao, resumoVlrComissao, kCredito);
}

void CommissionSummaries::addDeduction(double comissao, double resumoVlrComissao, bool porEquipe,
                                       const QString& codigoEquipeVenda)
{
    const QString descricao = QStringLiteral("Descontos");
    // A deduction of 50 is stored as 50 to be shown and as -50 in VALOR_COMISSAO_REAL, so that
    // adding up that column gives the net.
    m_resumo.append({descricao, comissao, resumoVlrComissao, -resumoVlrComissao, kDebito});
    if (porEquipe)
        upsertEquipe(codigoEquipeVenda, descricao, comissao, resumoVlrComissao, kDebito);
}

// Adds an amount to the line for this team, rate and kind, appending a line of zeros first if
// there is none. With 100 and then 50 for one team at 5, the first call appends 0 and makes it
// 100, the second finds that line and makes it 150. The description is not part of the key: the
// last one written stays.
void CommissionSummaries::upsertEquipe(const QString& codigoEquipeVenda, const QString& descricao, double comissao,
                                       double valor, const QString& tipo)
{
    db::Query& t = m_resumoEquipeVenda;
    db::Field& codigo = t.fieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA"));
    db::Field& rate = t.fieldByName(QStringLiteral("COMISSAO"));
    db::Field& kind = t.fieldByName(QStringLiteral("TIPO"));
    bool found = false;
    for (t.first(); !t.eof(); t.next()) {
        // Rates are compared exactly, so 5 and 5.01 make two lines.
        if (codigo.asString() == codigoEquipeVenda && rate.asFloat() == comissao && kind.asString() == tipo) {
            found = true;
            // Stopping here keeps the matching row current, and the setValue calls below write to
            // the current row.
            break;
        }
    }
    if (!found)
        t.append({codigoEquipeVenda, descricao, comissao, 0.0, 0.0, tipo});
    const double real = tipo == kDebito ? -valor : valor;
    db::Field& valorComissao = t.fieldByName(QStringLiteral("VALOR_COMISSAO"));
    db::Field& valorReal = t.fieldByName(QStringLiteral("VALOR_COMISSAO_REAL"));
    codigo.setValue(codigoEquipeVenda);
    t.fieldByName(QStringLiteral("DESCRICAO")).setValue(descricao);
    rate.setValue(comissao);
    valorComissao.setValue(sum(valorComissao.asFloat(), valor));
    valorReal.setValue(sum(valorReal.asFloat(), real));
    kind.setValue(tipo);
}

void CommissionSummaries::sortTeamByKindAndRate()
{
    db::Query& t = m_resumoEquipeVenda;
    if (!t.isActive() || t.isEmpty())
        return;
    const int tipo = t.fieldByName(QStringLiteral("TIPO")).index();
    const int comissao = t.fieldByName(QStringLiteral("COMISSAO")).index();
    // The rows are copied out first because empty() discards them.
    std::vector<QVector<QVariant>> rows;
    for (t.first(); !t.eof(); t.next()) {
        QVector<QVariant> row;
        for (int c = 0; c < t.fieldCount(); ++c)
            row.append(t.field(c).value());
        rows.push_back(std::move(row));
    }
    // "C" sorts before "D", then rates rise: D 2, C 5, C 3 becomes C 3, C 5, D 2. Rows equal in
    // both keep the order they came in.
    std::stable_sort(rows.begin(), rows.end(), [&](const QVector<QVariant>& a, const QVector<QVariant>& b) {
        const QString ka = a[tipo].toString(), kb = b[tipo].toString();
        if (ka != kb)
            return ka < kb;
        return db::Field::floatOf(a[comissao]) < db::Field::floatOf(b[comissao]);
    });
    empty(t);
    for (const auto& row : rows)
        t.append(row);
    t.first();
}

} // namespace talmo::reports

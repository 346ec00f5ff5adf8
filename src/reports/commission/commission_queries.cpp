/*
 * Loads the two commission statements from the program's resources, binds a filter to them and
 * copies their rows into plain structs. A call such as commissions() sets the text on a query of
 * its own, binds it, opens it and reads it to the end, so the result does not depend on an open
 * cursor. The static bind and read functions also serve queries owned elsewhere. gather() combines
 * both statements: the commission rows first, then the deductions of the agents found in them.
 */
#include "reports/commission/commission_queries.h"

#include "platform/db/decimal.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"

#include <QFile>

// Resources of a static library must be registered by hand.
static void initCommissionQueryResources()
{
    // The macro declares a function of the global namespace, which is why this wrapper stands
    // outside talmo::reports. It has to run before the first open of a resource path.
    Q_INIT_RESOURCE(commission_queries);
}

namespace talmo::reports {

namespace {

// The name is that of the file without its extension: "Q_Relatorio" opens
// ":/reports/commission/Q_Relatorio.sql". A text that cannot be opened raises DatabaseError, so no
// caller goes on with an empty statement.
QString loadSql(const QString& name)
{
    initCommissionQueryResources();
    QFile file(QStringLiteral(":/reports/commission/%1.sql").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        throw db::DatabaseError(QStringLiteral("%1: statement text not found").arg(name));
    // Decoded as UTF-8 whatever the locale of the machine.
    return QString::fromUtf8(file.readAll());
}

// The columns of the current row of an open query, looked up once by name.
class Columns {
public:
    // Keeps a reference, so the query must outlive this object.
    explicit Columns(db::Query& query) : m_query(query) {}
    // The readers take these references before their loop and use them on every row. This relies
    // on the query keeping the same field objects while its cursor moves.
    db::Field& operator[](const char* name) { return m_query.fieldByName(QString::fromLatin1(name)); }

private:
    db::Query& m_query;
};

// Reads a column as the decimal the database gave (SQLite hands out binary doubles).
double number(db::Field& f)
{
    return db::decimalValue(f.asFloat());
}

// Keeps a null apart from a real 0, which asLargeInt alone would not promise.
std::optional<qint64> optionalInteger(db::Field& f)
{
    return f.isNull() ? std::nullopt : std::optional<qint64>(f.asLargeInt());
}

// Binds the first moment of the day. This holds for the end of the period too, so it is for the
// statement to take in the whole last day.
void setDate(db::Query& query, const char* name, const QDate& date)
{
    query.paramByName(QString::fromLatin1(name)).setAsDateTime(date.startOfDay());
}

} // namespace

// The text is read on the first call and kept for the life of the program, so the reference stays
// valid. If loading throws, the static stays uninitialised and the next call tries again.
const QString& CommissionQueries::relatorioSql()
{
    static const QString sql = loadSql(QStringLiteral("Q_Relatorio"));
    return sql;
}

const QString& CommissionQueries::subRelatorioSql()
{
    static const QString sql = loadSql(QStringLiteral("Q_SubRelatorio"));
    return sql;
}

// Zeros that stand for "all" are bound as they are, and the SQL gives them that meaning. The
// parameter names differ from those of the other statement: EMPRESA and DATA_INI here,
// CODIGO_EMPRESA and DATA_INICIAL there.
void CommissionQueries::bindRelatorio(db::Query& q, const CommissionFilter& f)
{
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(f.empresa);
    setDate(q, "DATA_INI", f.dataIni);
    setDate(q, "DATA_FIM", f.dataFim);
    q.paramByName(QStringLiteral("AGRUPAMENTO")).setAsInteger(f.agrupamento);
    q.paramByName(QStringLiteral("AGENTE")).setAsInteger(f.agente);
    q.paramByName(QStringLiteral("COMISSAO")).setAsFloat(f.comissao);
    q.paramByName(QStringLiteral("ID_EQUIPE_VENDA")).setAsInteger(f.idEquipeVenda);
}

// The agent comes from the argument and f.agente is not used, since the deductions are read agent
// by agent even when the filter asks for all.
void CommissionQueries::bindSubRelatorio(db::Query& q, const CommissionFilter& f, qint64 codigoRepresentante,
                                         std::optional<qint64> idEquipeVenda)
{
    q.paramByName(QStringLiteral("CODIGO_REPRESENTANTE")).setAsInteger(codigoRepresentante);
    q.paramByName(QStringLiteral("AGRUPAMENTO")).setAsInteger(f.agrupamento);
    // With the filter's team at 0, no argument binds 0, while an argument of 7 binds 7. A given
    // team wins over the filter's.
    q.paramByName(QStringLiteral("ID_EQUIPE_VENDA")).setAsInteger(idEquipeVenda.value_or(f.idEquipeVenda));
    setDate(q, "DATA_INICIAL", f.dataIni);
    setDate(q, "DATA_FINAL", f.dataFim);
    q.paramByName(QStringLiteral("COMISSAO")).setAsFloat(f.comissao);
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(f.empresa);
}

// Looks the columns up once and then walks the rows, leaving the cursor at the end. A caller that
// needs the cursor on some row afterwards must move it back.
std::vector<CommissionRow> CommissionQueries::readCommissions(db::Query& q)
{
    std::vector<CommissionRow> rows;
    // An empty result returns before any column is looked up.
    if (q.isEmpty())
        return rows;
    Columns c(q);
    db::Field& codigoEquipe = c["CODIGO_EQUIPE_VENDA"];
    db::Field& descricaoEquipe = c["DESCRICAO_EQUIPE_VENDA"];
    db::Field& idEquipe = c["ID_EQUIPE_VENDA"];
    db::Field& codigoRepresentante = c["CODIGO_REPRESENTANTE"];
    db::Field& razaoRepresentante = c["RAZAO_SOCIAL_REPRESENTANTE"];
    db::Field& dataFaturamento = c["DATA_FATURAMENTO"];
    db::Field& sequencialPedido = c["SEQUENCIAL_PEDIDO"];
    db::Field& numeroPedido = c["NUMERO_PEDIDO"];
    db::Field& codigoCliente = c["CODIGO_CLIENTE"];
    db::Field& razaoCliente = c["RAZAO_SOCIAL_CLIENTE"];
    db::Field& fantasiaCliente = c["NOME_FANTASIA_CLIENTE"];
    db::Field& codigoProduto = c["CODIGO_PRODUTO"];
    db::Field& descricaoProduto = c["DESCRICAO_PRODUTO"];
    db::Field& quantidadePeso = c["QUANTIDADE_PESO"];
    db::Field& unitarioLiquido = c["VALOR_UNITARIO_LIQUIDO"];
    db::Field& unitarioTabela = c["VALOR_UNITARIO_TABELA"];
    db::Field& unitarioTabelaCalc = c["VALOR_UNITARIO_TABELA_CALC"];
    db::Field& precoCusto = c["PRECO_CUSTO"];
    db::Field& valorTotal = c["VALOR_TOTAL"];
    db::Field& sobrePreco = c["SOBRE_PRECO"];
    db::Field& numeroTitulo = c["NUMERO_TITULO"];
    db::Field& dataBaixa = c["DATA_BAIXA"];
    db::Field& valorTitulo = c["VALOR_TITULO"];
    db::Field& valorNota = c["VALOR_NOTA"];
    db::Field& perce = c["PERCE"];
    db::Field& perc = c["PERC"];
    db::Field& comissao = c["COMISSAO"];
    db::Field& reduzida = c["REDUZIDA"];
    db::Field& composicao = c["COMPOSICAO"];
    db::Field& descontoPromocional = c["DESCONTO_PROMOCIONAL"];
    db::Field& aplicarAliquota = c["APLICAR_ALIQUOTA_SOBRE_PRECO"];
    db::Field& aliquotaSobrepreco = c["ALIQUOTA_SOBREPRECO"];
    db::Field& tipoLancamento = c["TIPO_LANCAMENTO"];
    db::Field& valorComissao = c["VALOR_COMISSAO"];
    db::Field& usuario = c["USUARIO"];
    db::Field& empresa = c["EMPRESA"];
    db::Field& periodo = c["PERIODO"];
    db::Field& resumo = c["RESUMO_VLR_COMISSAO"];
    db::Field& sequencialResumo = c["SEQUENCIAL_RESUMO"];
    // Rewinding first makes the result complete even if the query had already been moved.
    for (q.first(); !q.eof(); q.next()) {
        CommissionRow r;
        r.codigoEquipeVenda = codigoEquipe.asString();
        r.descricaoEquipeVenda = descricaoEquipe.asString();
        r.idEquipeVenda = idEquipe.asLargeInt();
        r.codigoRepresentante = codigoRepresentante.asLargeInt();
        r.razaoSocialRepresentante = razaoRepresentante.asString();
        r.dataFaturamento = dataFaturamento.asDateTime();
        r.sequencialPedido = sequencialPedido.asLargeInt();
        // An account entry has no order number or product, so these two stay empty instead of
        // turning into 0.
        r.numeroPedido = optionalInteger(numeroPedido);
        r.codigoCliente = codigoCliente.asLargeInt();
        r.razaoSocialCliente = razaoCliente.asString();
        r.nomeFantasiaCliente = fantasiaCliente.asString();
        r.codigoProduto = optionalInteger(codigoProduto);
        r.descricaoProduto = descricaoProduto.asString();
        // Amounts, quantities and rates all go through number(), so that later sums and
        // comparisons start from the decimal value.
        r.quantidadePeso = number(quantidadePeso);
        r.valorUnitarioLiquido = number(unitarioLiquido);
        r.valorUnitarioTabela = number(unitarioTabela);
        r.valorUnitarioTabelaCalc = number(unitarioTabelaCalc);
        r.precoCusto = number(precoCusto);
        r.valorTotal = number(valorTotal);
        r.sobrePreco = number(sobrePreco);
        r.numeroTitulo = numeroTitulo.asString();
        r.dataBaixa = dataBaixa.asDateTime();
        r.valorTitulo = number(valorTitulo);
        r.valorNota = number(valorNota);
        r.perce = number(perce);
        r.perc = number(perc);
        r.comissao = number(comissao);
        r.reduzida = reduzida.asString();
        r.composicao = composicao.asString();
        r.descontoPromocional = number(descontoPromocional);
        r.aplicarAliquotaSobrePreco = aplicarAliquota.asInteger();
        r.aliquotaSobrepreco = number(aliquotaSobrepreco);
        r.tipoLancamento = tipoLancamento.asString();
        r.valorComissao = number(valorComissao);
        r.usuario = usuario.asString();
        r.empresa = empresa.asString();
        r.periodo = periodo.asString();
        r.resumoVlrComissao = number(resumo);
        r.sequencialResumo = sequencialResumo.asInteger();
        // The record is created anew on each pass, so nothing carries over from one row to the
        // next, and it can be moved out.
        rows.push_back(std::move(r));
    }
    return rows;
}

// Works like readCommissions, over the columns of the deduction statement. Here the order number
// is read as a plain integer, not as an optional one.
std::vector<DeductionRow> CommissionQueries::readDeductions(db::Query& q)
{
    std::vector<DeductionRow> rows;
    if (q.isEmpty())
        return rows;
    Columns c(q);
    db::Field& codigoEquipe = c["CODIGO_EQUIPE_VENDA"];
    db::Field& descricaoEquipe = c["DESCRICAO_EQUIPE_VENDA"];
    db::Field& idEquipe = c["ID_EQUIPE_VENDA"];
    db::Field& tipo = c["TIPO"];
    db::Field& descricao = c["DESCRICAO_MOVIMENTACAO"];
    db::Field& dataFaturamento = c["DATA_FATURAMENTO"];
    db::Field& numeroPedido = c["NUMERO_PEDIDO"];
    db::Field& codigoCliente = c["CODIGO_CLIENTE"];
    db::Field& razaoCliente = c["RAZAO_SOCIAL_CLIENTE"];
    db::Field& vendaLiquida = c["VENDA_LIQUIDA"];
    db::Field& valorLiquido = c["VALOR_LIQUIDO"];
    db::Field& numeroTitulo = c["NUMERO_TITULO"];
    db::Field& dataBaixa = c["DATA_BAIXA"];
    db::Field& totalItem = c["TOTAL_ITEM"];
    db::Field& valorBase = c["VALOR_BASE"];
    db::Field& comissao = c["COMISSAO"];
    db::Field& valorComissao = c["VALOR_COMISSAO"];
    db::Field& resumo = c["RESUMO_VLR_COMISSAO"];
    db::Field& sequencialResumo = c["SEQUENCIAL_RESUMO"];
    db::Field& tipoLancamento = c["TIPO_LANCAMENTO"];
    for (q.first(); !q.eof(); q.next()) {
        DeductionRow r;
        r.codigoEquipeVenda = codigoEquipe.asString();
        r.descricaoEquipeVenda = descricaoEquipe.asString();
        r.idEquipeVenda = idEquipe.asLargeInt();
        r.tipo = tipo.asString();
        r.descricaoMovimentacao = descricao.asString();
        r.dataFaturamento = dataFaturamento.asDateTime();
        r.numeroPedido = numeroPedido.asLargeInt();
        r.codigoCliente = codigoCliente.asLargeInt();
        r.razaoSocialCliente = razaoCliente.asString();
        r.vendaLiquida = number(vendaLiquida);
        r.valorLiquido = number(valorLiquido);
        r.numeroTitulo = numeroTitulo.asString();
        r.dataBaixa = dataBaixa.asDateTime();
        r.totalItem = number(totalItem);
        r.valorBase = number(valorBase);
        r.comissao = number(comissao);
        r.valorComissao = number(valorComissao);
        r.resumoVlrComissao = number(resumo);
        r.sequencialResumo = sequencialResumo.asInteger();
        r.tipoLancamento = tipoLancamento.asString();
        rows.push_back(std::move(r));
    }
    return rows;
}

// The text is set before the binding, because parameters are looked up by the names in it. The
// query is local: what comes back is a copy of the rows, free of the cursor.
std::vector<CommissionRow> CommissionQueries::commissions(const CommissionFilter& filter) const
{
    db::Query q;
    q.setObjectName(QStringLiteral("Q_Relatorio"));
    q.setDatabase(m_database);
    q.setSql(relatorioSql());
    bindRelatorio(q, filter);
    q.open();
    return readCommissions(q);
}

// Opens a new query on every call, so a caller looping over rows should ask once per agent, as
// gather() does.
std::vector<DeductionRow> CommissionQueries::deductions(const CommissionFilter& filter, qint64 codigoRepresentante,
                                                        std::optional<qint64> idEquipeVenda) const
{
    db::Query q;
    q.setObjectName(QStringLiteral("Q_SubRelatorio"));
    q.setDatabase(m_database);
    q.setSql(subRelatorioSql());
    bindSubRelatorio(q, filter, codigoRepresentante, idEquipeVenda);
    q.open();
    return readDeductions(q);
}

// Runs one deduction query per distinct agent: rows of agents 5, 5 and 9 cause two. An agent
// without deductions still gets an entry with an empty list, so that his next row does not query
// again. No team is passed, so the deductions follow the filter's team, even when the rows are
// grouped by team.
CommissionData CommissionQueries::gather(const CommissionFilter& filter) const
{
    CommissionData data;
    data.rows = commissions(filter);
    for (const CommissionRow& row : data.rows)
        if (!data.deductions.count(row.codigoRepresentante))
            data.deductions.emplace(row.codigoRepresentante, deductions(filter, row.codigoRepresentante));
    return data;
}

} // namespace talmo::reports

/*
 * Writes the rows the commission rules read, one call per record. The methods turn their arguments
 * into a positional value list and pass it with a literal statement to run, which prepares that
 * statement once, keeps it in m_statements and throws DatabaseError when the database refuses it.
 * The tables must exist before the first call that uses them, because preparing checks the SQL
 * against them. No transaction is opened here, so a method that inserts several rows is atomic
 * only inside the caller's. The tables of createCommissionSchema declare no foreign keys: a wrong
 * id is accepted and shows later as a row that joins to nothing.
 */
#include "hostdb/commission.h"

#include "platform/db/dialect.h"
#include "platform/db/errors.h"

#include <QSqlError>

namespace talmo::hostdb {

namespace {

// Dates are bound as text in the SQLite date-time format, taken at the start of the day. An
// invalid date becomes a null of string type instead of a malformed text.
QVariant date(const QDate& d)
{
    return d.isValid() ? QVariant(d.startOfDay().toString(QLatin1String(db::kSqliteDateTimeFormat)))
                       : QVariant(QMetaType(QMetaType::QString));
}

// The type serves only the null, so it has to be named to match T. A present but empty QString
// passes through here and becomes null in run.
template <class T>
QVariant orNull(const std::optional<T>& v, QMetaType::Type type)
{
    return v ? QVariant::fromValue(*v) : QVariant(QMetaType(type));
}

// Separate from the template so that an optional date gets the same text form as date(). A date
// that is present but invalid also ends as null.
QVariant orNull(const std::optional<QDate>& v)
{
    return v ? date(*v) : QVariant(QMetaType(QMetaType::QString));
}

} // namespace

// The QSqlDatabase copy shares the caller's connection, and the kept statements belong to it, so
// the writer should be gone before that connection is removed.
CommissionWriter::CommissionWriter(const QSqlDatabase& db) : m_db(db) {}

// Values are matched to the question marks by position alone. Their order must follow the
// statement's, as a swap of two numbers would be stored without an error.
void CommissionWriter::run(const char* sql, const QVariantList& values)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        // Stored only after prepare succeeds, so a failed statement leaves no entry behind and the
        // next call prepares it again.
        QSqlQuery q(m_db);
        if (!q.prepare(QString::fromLatin1(sql)))
            throw db::DatabaseError(q.lastError().databaseText() + QLatin1String(" [") + QLatin1String(sql) + u']');
        it = m_statements.emplace(sql, std::move(q)).first;
    }
    // The statement still holds the values of the previous row; binding every position again,
    // nulls included, keeps them out of this one.
    QSqlQuery& q = it->second;
    // As on the production server, an empty text is stored as no value.
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        // Only strings are tested, so a number 0 stays 0. An empty text given to a NOT NULL column
        // therefore makes exec fail: a category with an empty operacao throws.
        const bool empty = v.typeId() == QMetaType::QString && v.toString().isEmpty();
        q.bindValue(i, empty ? QVariant(QMetaType::fromType<QString>()) : v);
    }
    if (!q.exec())
        throw db::DatabaseError(q.lastError().databaseText() + QLatin1String(" [") + QLatin1String(sql) + u']');
}

void CommissionWriter::company(int code, const QString& name)
{
    run("INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social, nome_fantasia) VALUES (?, ?, ?)",
        {code, name, name});
}

void CommissionWriter::employee(int code, const QString& name, const std::optional<QString>& username,
                                std::optional<int> entity, std::optional<int> visualizarRegioes)
{
    run("INSERT INTO talmo_rh.funcionario (codigo_funcionario, nome, username, id_entidade, visualizar_regioes) "
        "VALUES (?, ?, ?, ?, ?)",
        {code, name, orNull(username, QMetaType::QString), orNull(entity, QMetaType::Int),
         orNull(visualizarRegioes, QMetaType::Int)});
}

void CommissionWriter::entity(int id, const QString& name, const QString& kind)
{
    run("INSERT INTO talmo_ven.entidade (id_entidade, nome, tipo) VALUES (?, ?, ?)", {id, name, kind});
}

// The customer goes into both schemas, because venda_bruta joins the sales copy while finance has
// its own. Person type and state are fixed. Without a trade name the view shows nome instead.
void CommissionWriter::customer(int code, const QString& name, const std::optional<QString>& tradeName)
{
    run("INSERT INTO talmo_ven.cliente (codigo_cliente, nome, nome_fantazia, tipo_pessoa, uf) VALUES (?, ?, ?, 'J', 'MS')",
        {code, name, orNull(tradeName, QMetaType::QString)});
    run("INSERT INTO talmo_fin.cliente (codigo_cliente, nome, nome_fantazia) VALUES (?, ?, ?)",
        {code, name, orNull(tradeName, QMetaType::QString)});
}

// The unit decides how venda_bruta values the product's items: 'KG' multiplies the price by the
// weight, anything else by the quantity.
void CommissionWriter::product(int id, int code, const QString& description, const QString& unit, double netWeight)
{
    run("INSERT INTO talmo_ven.produto (sequencial_produto, codigo_produto, descricao, descricao_faturamento, "
        "codigo_unidade_medida, peso_liquido) VALUES (?, ?, ?, ?, ?, ?)",
        {id, code, description, description, unit, netWeight});
}

// The trade name is the first two words in capitals: "Campo Verde Vendas" gives "CAMPO VERDE". A
// single word is taken whole.
void CommissionWriter::agent(int code, int entity, const QString& name, int commissionType)
{
    run("INSERT INTO talmo_fin.representante (codigo_representante, id_entidade, razao_social, nome_fantasia, "
        "id_tipo_comissao) VALUES (?, ?, ?, ?, ?)",
        {code, entity, name, name.section(u' ', 0, 1).toUpper(), commissionType});
}

// May be repeated for a company, unlike the plain inserts: the second call replaces the filter and
// leaves the other columns alone. Passing no value clears it to null.
void CommissionWriter::salesParameters(int company, const std::optional<QString>& filtroDigitacaoPedido)
{
    run("INSERT INTO talmo_ven.parametros (codigo_empresa, filtro_digitacao_pedido) VALUES (?, ?) "
        "ON CONFLICT (codigo_empresa) DO UPDATE SET filtro_digitacao_pedido = excluded.filtro_digitacao_pedido",
        {company, orNull(filtroDigitacaoPedido, QMetaType::QString)});
}

void CommissionWriter::premium(int commissionType, double percent)
{
    run("INSERT INTO talmo_ven.premio_sobre_preco (id_tipo_comissao, percentual) VALUES (?, ?)",
        {commissionType, percent});
}

// There is no column list, so the values follow the column order of the CREATE TABLE, and a column
// added there breaks this insert. venda_bruta joins the category strictly: an order whose category
// is absent drops out of the view.
void CommissionWriter::category(int id, const QString& description, const QString& operacao)
{
    run("INSERT INTO talmo_ven.categoria_pedido VALUES (?, ?, ?)", {id, description, operacao});
}

void CommissionWriter::region(int id, const QString& description)
{
    run("INSERT INTO talmo_ven.regiao_venda VALUES (?, ?)", {id, description});
}

// The code is unique as well as the id, so a second team with the same code throws.
void CommissionWriter::team(int id, const QString& code, const QString& description)
{
    run("INSERT INTO talmo_ven.equipe_venda VALUES (?, ?, ?)", {id, code, description});
}

void CommissionWriter::teamMember(int team, int agent)
{
    run("INSERT INTO talmo_ven.equipe_venda_membro VALUES (?, ?)", {team, agent});
}

void CommissionWriter::teamUser(int team, const QString& username, std::optional<int> visualizaPedidoEquipe)
{
    run("INSERT INTO talmo_ven.equipe_venda_usuario VALUES (?, ?, ?)",
        {team, username, orNull(visualizaPedidoEquipe, QMetaType::Int)});
}

void CommissionWriter::discountCondition(int id, const QString& description, int instruction)
{
    run("INSERT INTO talmo_ven.condicao_desconto VALUES (?, ?, ?)", {id, description, instruction});
}

// The order date is derived as two days before invoicing: invoiced on the 10th, ordered on the
// 8th. With an invalid invoice date both are null. An order without a team stays in venda_bruta,
// which joins teams loosely.
void CommissionWriter::add(const SalesOrder& o)
{
    run("INSERT INTO talmo_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_pedido, codigo_cliente, "
        "codigo_representante, desconto_promocional, desconto_concedido, sequencial_categoria_pedido, id_equipe_venda, "
        "sequencial_condicao_pagamento, sequencial_regiao_venda, data_faturamento) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {o.key, o.number, o.company, date(o.invoiced.addDays(-2)), o.customer, o.agent, o.promotionalDiscount,
         o.grantedDiscount, o.category, orNull(o.team, QMetaType::Int), orNull(o.paymentCondition, QMetaType::Int),
         orNull(o.region, QMetaType::Int), date(o.invoiced)});
}

// Missing quantity and weight are stored as null, which venda_bruta counts as 0. With a product in
// 'KG', quantity 10, weight 250.5 and price 4.00, the gross value is 1002.00, not 40.00; the
// product's unit decides this, not unitType. A price below listPrice marks the item as reduced.
void CommissionWriter::add(const OrderItem& i)
{
    run("INSERT INTO talmo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
        "sequencial_linha, tipo_unidade, quantidade, quantidade_cancelada, quantidade_expedida, peso, expedido, "
        "valor_unitario, valor_unitario_tabela, preco_custo, desconto, desconto_contratual, comissao) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {i.key, i.order, i.product, orNull(i.priceLine, QMetaType::Int), i.unitType,
         orNull(i.quantity, QMetaType::Double), i.cancelled, orNull(i.shipped, QMetaType::Double),
         orNull(i.weight, QMetaType::Double), i.shippedFlag, i.price, i.listPrice, orNull(i.cost, QMetaType::Double),
         i.discount, i.contractualDiscount, i.rate});
}

void CommissionWriter::add(const Invoice& n)
{
    run("INSERT INTO talmo_mat.nota_saida (id_nota_fiscal, numero_nota, codigo_empresa, sequencial_pedido, "
        "data_emissao, uf, valor_total) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {n.id, n.number, n.company, n.order, date(n.issued), n.uf, n.total});
}

// Takes the product's code, whereas OrderItem holds its sequencial_produto; matching the two goes
// through the row written by product.
void CommissionWriter::add(const InvoiceItem& i)
{
    run("INSERT INTO talmo_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, quantidade, valor_unitario, "
        "valor_frete) VALUES (?, ?, ?, ?, ?, ?)",
        {i.id, i.invoice, i.productCode, i.quantity, i.price, i.freight});
}

// An empty composicao is stored as null and so falls under the plain rate on the value.
void CommissionWriter::commissionType(const CommissionType& t)
{
    run("INSERT INTO talmo_fin.tipo_comissao (id_tipo_comissao, descricao, liquidacao, composicao, "
        "aplicar_aliquota_sobre_preco, aliquota_sobrepreco, especie_comissao_fundersul) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {t.id, t.description, t.liquidacao, t.composicao, t.aplicarAliquotaSobrePreco, t.aliquotaSobrepreco,
         orNull(t.especieFundersul, QMetaType::Int)});
}

// add(AgentEntry) stores its amount without looking at operacao, so whether an entry credits or
// debits has to be read through this row.
void CommissionWriter::commissionKind(int id, const QString& description, const QString& operacao)
{
    run("INSERT INTO talmo_fin.especie_comissao VALUES (?, ?, ?)", {id, description, operacao});
}

void CommissionWriter::settlementType(int code, const QString& description, int gerarEstornoComissao)
{
    run("INSERT INTO talmo_fin.tipo_baixa VALUES (?, ?, ?)", {code, description, gerarEstornoComissao});
}

void CommissionWriter::collectionInstruction(int code, const QString& description, const QString& tipoModificacao,
                                             const QString& campoModificacao, int geraEstornoComissao)
{
    run("INSERT INTO talmo_fin.instrucao_cobranca VALUES (?, ?, ?, ?, ?)",
        {code, description, tipoModificacao, campoModificacao, geraEstornoComissao});
}

// A plain insert, unlike salesParameters: a second call for the same company violates the primary
// key and throws.
void CommissionWriter::financeParameters(int company, std::optional<int> codigoInstrucaoIntegral, int abateDesc1,
                                         int abateDesc2)
{
    run("INSERT INTO talmo_fin.parametros VALUES (?, ?, ?, ?)",
        {company, orNull(codigoInstrucaoIntegral, QMetaType::Int), abateDesc1, abateDesc2});
}

void CommissionWriter::regionUser(int region, const QString& username)
{
    run("INSERT INTO talmo_fin.regiao_usuario VALUES (?, ?)", {region, username});
}

void CommissionWriter::regionAgent(int region, int agent)
{
    run("INSERT INTO talmo_fin.regiao_representante VALUES (?, ?)", {region, agent});
}

// The due date is derived as 28 days after issue: issued on 3 March, due on 31 March. A title
// without a settlement date stays open with a null data_baixa.
void CommissionWriter::add(const ReceivableTitle& t)
{
    run("INSERT INTO talmo_fin.titulo_receber (sequencial_titulo, numero_titulo, codigo_empresa, codigo_cliente, "
        "codigo_representante, data_emissao, data_vencimento, data_baixa, valor, valor_icms_st) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {t.key, t.number, t.company, t.customer, t.agent, date(t.issued), date(t.issued.addDays(28)),
         orNull(t.settled), t.value, t.icmsSt});
    // One link per order, after the title itself. An order listed twice violates the primary key
    // and throws when the title and earlier links are already inserted.
    for (qint64 order : t.orders)
        run("INSERT INTO talmo_fin.relacionamento_titulo_receber VALUES (?, ?)", {t.key, order});
}

// The database computes the commission, rounded to 2 decimals: base 1500.00 at 2.5 percent gives
// 37.50. Base and rate are therefore bound twice, first as rate and base for their own columns,
// then as base and rate for the product.
void CommissionWriter::add(const AgentEntry& e)
{
    run("INSERT INTO talmo_fin.conta_corrente_agente (sequencial_conta_corrente, codigo_representante, "
        "codigo_empresa, sequencial_pedido, id_tipo_comissao, sequencial_especie_comissao, "
        "sequencial_titulo_liberacao, titulo_pagar_estorno, data_lancamento, aliquota_comissao, valor_base, "
        "valor_comissao) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ROUND(CAST(? AS NUMERIC) * CAST(? AS NUMERIC) / 100, 2))",
        {e.key, e.agent, e.company, orNull(e.order, QMetaType::LongLong), e.type, e.kind,
         orNull(e.releasedBy, QMetaType::LongLong), orNull(e.payableReversal, QMetaType::LongLong), date(e.date),
         e.rate, e.base, e.base, e.rate});
}

// Leaves the title's data_baixa untouched; that comes only from the settled date given with the
// ReceivableTitle.
void CommissionWriter::add(const Settlement& s)
{
    run("INSERT INTO talmo_fin.recebimento_fatura VALUES (?, ?, ?, ?, ?)",
        {s.key, s.title, s.settlementType, date(s.date), orNull(s.netValue, QMetaType::Double)});
}

// The complemento is stored as typed, with no conversion to a number; an empty one becomes null,
// the same as none.
void CommissionWriter::add(const TitleInstruction& i)
{
    run("INSERT INTO talmo_fin.instrucao_titulo VALUES (?, ?, ?, ?, ?, ?)",
        {i.key, i.title, i.instruction, date(i.date), orNull(i.complemento, QMetaType::QString), i.approval});
}

void CommissionWriter::add(const PayableTitle& p)
{
    run("INSERT INTO talmo_fin.titulo_pagar VALUES (?, ?, ?, ?, ?, ?)",
        {p.key, p.number, p.company, date(p.issued), orNull(p.settled), p.value});
}

// Cheque receipts have a table of their own with its own keys, so the same key may occur once in
// each. The discounts are stored as given; whether they reduce the commission is set per company
// by financeParameters.
void CommissionWriter::add(const Receipt& r)
{
    if (r.cheque)
        run("INSERT INTO talmo_fin.recebimento_titulo_cheque VALUES (?, ?, ?, ?, ?, ?)",
            {r.key, r.title, date(r.date), r.value, r.discount1, r.discount2});
    else
        run("INSERT INTO talmo_fin.recebimento_titulo VALUES (?, ?, ?, ?, ?, ?)",
            {r.key, r.title, date(r.date), r.value, r.discount1, r.discount2});
}

} // namespace talmo::hostdb

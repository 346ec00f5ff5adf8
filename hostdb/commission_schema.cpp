// What the commission rules read. Money is kept with 2 decimals, weights
// with 3, rates and discounts in percent with up to 4 (as NUMBER(15,2),
// NUMBER(15,3) and NUMBER(9,4) on the production server).
#include "hostdb/commission.h"
#include "hostdb/host_database.h"

namespace talmo::hostdb {

namespace {

const char* const kCommissionTables[] = {
    // Sales. operacao of a category: "V" sale, "B" bonus, "D" return, "T" transfer.
    "CREATE TABLE IF NOT EXISTS talmo_ven.categoria_pedido (sequencial_categoria_pedido INTEGER PRIMARY KEY, "
    "descricao TEXT NOT NULL, operacao TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS talmo_ven.regiao_venda (sequencial_regiao_venda INTEGER PRIMARY KEY, "
    "descricao TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS talmo_ven.equipe_venda (id_equipe_venda INTEGER PRIMARY KEY, "
    "codigo_equipe_venda TEXT NOT NULL UNIQUE, descricao TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS talmo_ven.equipe_venda_membro (id_equipe_venda INTEGER NOT NULL, "
    "codigo_representante INTEGER NOT NULL, PRIMARY KEY (id_equipe_venda, codigo_representante))",
    "CREATE INDEX IF NOT EXISTS talmo_ven.equipe_venda_membro_representante ON equipe_venda_membro "
    "(codigo_representante)",
    // visualiza_pedido_equipe 1: the user sees every order of the team; 0 (or none): only his own.
    "CREATE TABLE IF NOT EXISTS talmo_ven.equipe_venda_usuario (id_equipe_venda INTEGER NOT NULL, "
    "username TEXT NOT NULL, visualiza_pedido_equipe INTEGER, PRIMARY KEY (id_equipe_venda, username))",
    // People and firms the system knows: customers, agents, employees.
    "CREATE TABLE IF NOT EXISTS talmo_ven.entidade (id_entidade INTEGER PRIMARY KEY, nome TEXT NOT NULL, "
    "tipo TEXT)",
    "CREATE VIEW IF NOT EXISTS talmo_ven.v_entidade AS SELECT id_entidade, nome, tipo FROM entidade",
    // A discount condition of a commercial agreement, settled by a collection instruction.
    "CREATE TABLE IF NOT EXISTS talmo_ven.condicao_desconto (sequencial_condicao_desconto INTEGER PRIMARY KEY, "
    "descricao TEXT NOT NULL, codigo_instrucao INTEGER)",
    // tipo_unidade "U": sold by the unit; expedido 1: shipped; desconto is a value,
    // desconto_contratual and comissao are percentages.
    "CREATE TABLE IF NOT EXISTS talmo_ven.item_pedido (sequencial_item_pedido INTEGER PRIMARY KEY, "
    "sequencial_pedido INTEGER NOT NULL, sequencial_produto INTEGER NOT NULL, sequencial_linha INTEGER, "
    "tipo_unidade TEXT, quantidade NUMERIC, quantidade_cancelada NUMERIC DEFAULT 0, quantidade_expedida NUMERIC, "
    "peso NUMERIC, expedido INTEGER DEFAULT 0, valor_unitario NUMERIC NOT NULL, valor_unitario_tabela NUMERIC NOT NULL, "
    "preco_custo NUMERIC, desconto NUMERIC DEFAULT 0, desconto_contratual NUMERIC DEFAULT 0, comissao NUMERIC DEFAULT 0)",
    "CREATE INDEX IF NOT EXISTS talmo_ven.item_pedido_pedido ON item_pedido (sequencial_pedido)",
    "CREATE INDEX IF NOT EXISTS talmo_ven.pedido_representante ON pedido (codigo_representante)",
    // Gross sales: one row per order item, valued by weight for products sold by the kilogram.
    "CREATE VIEW IF NOT EXISTS talmo_ven.venda_bruta AS SELECT P.codigo_empresa, P.sequencial_pedido, "
    "P.numero_pedido, P.data_faturamento, P.codigo_cliente, C.nome AS razao_social_cliente, "
    "COALESCE(NULLIF(C.nome_fantazia, ''), C.nome) AS nome_fantasia_cliente, P.codigo_representante, P.id_equipe_venda, "
    "EV.codigo_equipe_venda, EV.descricao AS nome_equipe_venda, P.sequencial_condicao_pagamento, "
    "P.sequencial_regiao_venda, COALESCE(P.desconto_promocional, 0) AS desconto_promocional, "
    "CP.operacao AS operacao_categoria_pedido, I.sequencial_item_pedido, I.sequencial_produto, PR.codigo_produto, "
    "PR.descricao AS descricao_produto, I.sequencial_linha, I.quantidade, I.peso, COALESCE(I.comissao, 0) AS comissao, "
    "I.preco_custo, I.valor_unitario AS valor_unitario_liquido, I.valor_unitario_tabela, "
    "CASE WHEN PR.codigo_unidade_medida = 'KG' THEN COALESCE(I.peso, 0) ELSE COALESCE(I.quantidade, 0) END "
    "* I.valor_unitario AS valor_total_bruto, "
    "CASE WHEN PR.codigo_unidade_medida = 'KG' THEN COALESCE(I.peso, 0) ELSE COALESCE(I.quantidade, 0) END "
    "* I.valor_unitario_tabela AS valor_total_tabela, "
    "CASE WHEN I.valor_unitario < I.valor_unitario_tabela THEN '*' END AS reduzida, "
    "COALESCE(I.quantidade, 0) - COALESCE(I.quantidade_cancelada, 0) AS quantidade_peso_existente "
    "FROM pedido P JOIN item_pedido I ON I.sequencial_pedido = P.sequencial_pedido "
    "JOIN categoria_pedido CP ON CP.sequencial_categoria_pedido = P.sequencial_categoria_pedido "
    "JOIN produto PR ON PR.sequencial_produto = I.sequencial_produto "
    "LEFT JOIN cliente C ON C.codigo_cliente = P.codigo_cliente "
    "LEFT JOIN equipe_venda EV ON EV.id_equipe_venda = P.id_equipe_venda",

    // Finance. liquidacao > 0: the commission is paid when the title is settled.
    // composicao "O": on the difference to the list price; "P": the same with
    // an over-price rate; anything else: the rate on the value.
    "CREATE TABLE IF NOT EXISTS talmo_fin.tipo_comissao (id_tipo_comissao INTEGER PRIMARY KEY, descricao TEXT NOT NULL, "
    "liquidacao INTEGER DEFAULT 0, composicao TEXT, aplicar_aliquota_sobre_preco INTEGER DEFAULT 0, "
    "aliquota_sobrepreco NUMERIC DEFAULT 0, especie_comissao_fundersul INTEGER)",
    // operacao "C" credits the agent, "D" debits him.
    "CREATE TABLE IF NOT EXISTS talmo_fin.especie_comissao (sequencial_especie_comissao INTEGER PRIMARY KEY, "
    "descricao TEXT NOT NULL, operacao TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS talmo_fin.cliente (codigo_cliente INTEGER PRIMARY KEY, nome TEXT NOT NULL, "
    "nome_fantazia TEXT)",
    "CREATE TABLE IF NOT EXISTS talmo_fin.titulo_receber (sequencial_titulo INTEGER PRIMARY KEY, "
    "numero_titulo TEXT NOT NULL, codigo_empresa INTEGER NOT NULL, codigo_cliente INTEGER, "
    "codigo_representante INTEGER, data_emissao DATE, data_vencimento DATE, data_baixa DATE, "
    "valor NUMERIC NOT NULL, valor_icms_st NUMERIC DEFAULT 0)",
    "CREATE INDEX IF NOT EXISTS talmo_fin.titulo_receber_baixa ON titulo_receber (data_baixa)",
    "CREATE TABLE IF NOT EXISTS talmo_fin.relacionamento_titulo_receber (sequencial_titulo INTEGER NOT NULL, "
    "sequencial_pedido INTEGER NOT NULL, PRIMARY KEY (sequencial_titulo, sequencial_pedido))",
    "CREATE INDEX IF NOT EXISTS talmo_fin.relacionamento_titulo_receber_pedido ON relacionamento_titulo_receber "
    "(sequencial_pedido)",
    // An agent's current account: commissions credited and debited per order;
    // sequencial_titulo_liberacao is the title whose settlement released the
    // entry, titulo_pagar_estorno the payable title of a return.
    "CREATE TABLE IF NOT EXISTS talmo_fin.conta_corrente_agente (sequencial_conta_corrente INTEGER PRIMARY KEY, "
    "codigo_representante INTEGER NOT NULL, codigo_empresa INTEGER NOT NULL, sequencial_pedido INTEGER, "
    "id_tipo_comissao INTEGER, sequencial_especie_comissao INTEGER, sequencial_titulo_liberacao INTEGER, "
    "titulo_pagar_estorno INTEGER, data_lancamento DATE, aliquota_comissao NUMERIC, valor_base NUMERIC, "
    "valor_comissao NUMERIC)",
    "CREATE INDEX IF NOT EXISTS talmo_fin.conta_corrente_agente_pedido ON conta_corrente_agente "
    "(sequencial_pedido, codigo_representante)",
    "CREATE INDEX IF NOT EXISTS talmo_fin.conta_corrente_agente_liberacao ON conta_corrente_agente "
    "(sequencial_titulo_liberacao)",
    "CREATE INDEX IF NOT EXISTS talmo_fin.conta_corrente_agente_representante ON conta_corrente_agente "
    "(codigo_representante, sequencial_pedido)",
    "CREATE TABLE IF NOT EXISTS talmo_fin.tipo_baixa (codigo_tipo_baixa INTEGER PRIMARY KEY, descricao TEXT NOT NULL, "
    "gerar_estorno_comissao INTEGER DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS talmo_fin.recebimento_fatura (sequencial_recebimento INTEGER PRIMARY KEY, "
    "sequencial_titulo INTEGER NOT NULL, codigo_tipo_baixa INTEGER, data_recebimento DATE, valor_liquido NUMERIC)",
    "CREATE INDEX IF NOT EXISTS talmo_fin.recebimento_fatura_titulo ON recebimento_fatura (sequencial_titulo)",
    // tipo_modificacao / campo_modificacao "A": the instruction changes the title's value.
    "CREATE TABLE IF NOT EXISTS talmo_fin.instrucao_cobranca (codigo_instrucao INTEGER PRIMARY KEY, "
    "descricao TEXT NOT NULL, tipo_modificacao TEXT, campo_modificacao TEXT, gera_estorno_comissao INTEGER DEFAULT 0)",
    // complemento: the instruction's value, as the clerk typed it.
    "CREATE TABLE IF NOT EXISTS talmo_fin.instrucao_titulo (sequencial_instrucao_titulo INTEGER PRIMARY KEY, "
    "sequencial_titulo INTEGER NOT NULL, codigo_instrucao INTEGER NOT NULL, data_instrucao DATE, complemento TEXT, "
    "situacao_aprovacao TEXT)",
    "CREATE INDEX IF NOT EXISTS talmo_fin.instrucao_titulo_titulo ON instrucao_titulo (sequencial_titulo)",
    "CREATE TABLE IF NOT EXISTS talmo_fin.titulo_pagar (sequencial_titulo_pagar INTEGER PRIMARY KEY, "
    "numero_titulo TEXT NOT NULL, codigo_empresa INTEGER, data_emissao DATE, data_baixa DATE, valor NUMERIC NOT NULL)",
    "CREATE TABLE IF NOT EXISTS talmo_fin.recebimento_titulo (sequencial_recebimento_titulo INTEGER PRIMARY KEY, "
    "sequencial_titulo INTEGER NOT NULL, data_recebimento DATE, valor_recebido NUMERIC, desconto1 NUMERIC DEFAULT 0, "
    "desconto2 NUMERIC DEFAULT 0)",
    "CREATE INDEX IF NOT EXISTS talmo_fin.recebimento_titulo_titulo ON recebimento_titulo (sequencial_titulo)",
    "CREATE TABLE IF NOT EXISTS talmo_fin.recebimento_titulo_cheque (sequencial_recebimento_cheque INTEGER PRIMARY KEY, "
    "sequencial_titulo INTEGER NOT NULL, data_recebimento DATE, valor_recebido NUMERIC, desconto1 NUMERIC DEFAULT 0, "
    "desconto2 NUMERIC DEFAULT 0)",
    "CREATE INDEX IF NOT EXISTS talmo_fin.recebimento_titulo_cheque_titulo ON recebimento_titulo_cheque "
    "(sequencial_titulo)",
    // Finance parameters of a company: the full-payment instruction, and
    // whether receipt discounts 1 and 2 reduce the commission (1) or not (0).
    "CREATE TABLE IF NOT EXISTS talmo_fin.parametros (codigo_empresa INTEGER PRIMARY KEY, "
    "codigo_instrucao_integral INTEGER, rec_abate_comissao_desc1 INTEGER DEFAULT 0, "
    "rec_abate_comissao_desc2 INTEGER DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS talmo_fin.regiao_usuario (sequencial_regiao_venda INTEGER NOT NULL, "
    "usuario TEXT NOT NULL, PRIMARY KEY (sequencial_regiao_venda, usuario))",
    "CREATE TABLE IF NOT EXISTS talmo_fin.regiao_representante (sequencial_regiao_venda INTEGER NOT NULL, "
    "codigo_representante INTEGER NOT NULL, PRIMARY KEY (sequencial_regiao_venda, codigo_representante))",

    // The invoices of the orders as the materials schema keeps them, and their
    // electronic items (freight per item for exports).
    "CREATE TABLE IF NOT EXISTS talmo_mat.nota_saida (id_nota_fiscal INTEGER PRIMARY KEY, numero_nota INTEGER NOT NULL, "
    "codigo_empresa INTEGER NOT NULL, sequencial_pedido INTEGER, data_emissao DATE, uf TEXT, valor_total NUMERIC NOT NULL)",
    "CREATE INDEX IF NOT EXISTS talmo_mat.nota_saida_pedido ON nota_saida (sequencial_pedido)",
    "CREATE TABLE IF NOT EXISTS talmo_nfe.item_nota (id_item_nota INTEGER PRIMARY KEY, id_nota_fiscal INTEGER NOT NULL, "
    "codigo_produto INTEGER NOT NULL, quantidade NUMERIC, valor_unitario NUMERIC, valor_frete NUMERIC DEFAULT 0)",
    "CREATE INDEX IF NOT EXISTS talmo_nfe.item_nota_produto ON item_nota (id_nota_fiscal, codigo_produto)",
};

} // namespace

void createCommissionSchema(const QSqlDatabase& db)
{
    for (const char* sql : kCommissionTables)
        exec(db, QString::fromLatin1(sql));
}

} // namespace talmo::hostdb

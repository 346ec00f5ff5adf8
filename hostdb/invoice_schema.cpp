// Outgoing invoices and the records they refer to.
#include "hostdb/host_database.h"
#include "hostdb/invoices.h"

namespace talmo::hostdb {

namespace {

const char* const kInvoiceTables[] = {
    "CREATE TABLE IF NOT EXISTS talmo_fis.classificacao_fiscal (id_classificacao_fiscal INTEGER PRIMARY KEY, "
    "codigo_classificacao TEXT NOT NULL, codigo_ncm TEXT NOT NULL, descricao TEXT)",
    // Products grouped by their ICMS treatment; the group's observation goes on the invoice.
    "CREATE TABLE IF NOT EXISTS talmo_fis.grupo_icms (codigo_grupo_icms INTEGER PRIMARY KEY, descricao TEXT NOT NULL, "
    "observacao TEXT)",
    // A code with a decimal is a variant of the whole-numbered operation.
    "CREATE TABLE IF NOT EXISTS talmo_fis.natureza_operacao (codigo_natureza_operacao NUMERIC PRIMARY KEY, "
    "descricao TEXT NOT NULL)",
    // tipo_frete: 1 chilled, 2 frozen, 3 dry cargo; it picks the freight price-table row.
    "CREATE TABLE IF NOT EXISTS talmo_ven.produto (sequencial_produto INTEGER PRIMARY KEY, codigo_produto INTEGER NOT NULL, "
    "descricao TEXT NOT NULL, descricao_faturamento TEXT NOT NULL, descricao_exportacao TEXT, "
    "codigo_unidade_medida TEXT NOT NULL, peso_liquido NUMERIC, peso_embalagem NUMERIC DEFAULT 0, "
    "id_classificacao_fiscal INTEGER, codigo_grupo_icms INTEGER, tipo_frete INTEGER, tipo INTEGER DEFAULT 1)",
    // tipo_pessoa: J company (14-digit CNPJ), F person (11-digit CPF), E foreign (uf "EX").
    // codigo_entidade: the party billed for this customer (its head office), when not itself.
    // A customer may have no state yet (no value: on the production server '' is none).
    "CREATE TABLE IF NOT EXISTS talmo_ven.cliente (codigo_cliente INTEGER PRIMARY KEY, nome TEXT NOT NULL, "
    "nome_fantazia TEXT, tipo_pessoa TEXT NOT NULL, cgc TEXT, endereco TEXT, bairro TEXT, cep TEXT, cidade TEXT, "
    "uf TEXT, telefone TEXT, inscricao_estadual TEXT, suframa TEXT, data_validade_suframa DATE, "
    "codigo_entidade INTEGER)",
    "CREATE TABLE IF NOT EXISTS talmo_ven.transportadora (codigo_transportadora INTEGER PRIMARY KEY, "
    "razao_social TEXT NOT NULL, cgc TEXT, endereco TEXT, cidade TEXT, uf TEXT, inscricao_estadual TEXT)",
    "CREATE TABLE IF NOT EXISTS talmo_fin.representante (codigo_representante INTEGER PRIMARY KEY, id_entidade INTEGER, "
    "razao_social TEXT NOT NULL, nome_fantasia TEXT, id_tipo_comissao INTEGER)",
    // distribuir "C": the load goes to a distribution centre.
    "CREATE TABLE IF NOT EXISTS talmo_ven.romaneio (sequencial_romaneio INTEGER PRIMARY KEY, data_romaneio DATE, "
    "codigo_motorista INTEGER, placa_veiculo TEXT, distribuir TEXT)",
    "CREATE TABLE IF NOT EXISTS talmo_ven.pedido (sequencial_pedido INTEGER PRIMARY KEY, numero_pedido INTEGER NOT NULL, "
    "codigo_empresa INTEGER NOT NULL, data_pedido DATE, codigo_cliente INTEGER, codigo_representante INTEGER, "
    "sequencial_romaneio INTEGER, ordem_carregamento INTEGER, pedido_cliente TEXT, desconto_promocional NUMERIC DEFAULT 0, "
    "desconto_concedido NUMERIC DEFAULT 0, "
    // The sale as the commission rules see it: category, the order's own
    // sales team, payment condition, sales region and invoicing date.
    "sequencial_categoria_pedido INTEGER, id_equipe_venda INTEGER, sequencial_condicao_pagamento INTEGER, "
    "sequencial_regiao_venda INTEGER, data_faturamento DATE)",
    "CREATE INDEX IF NOT EXISTS talmo_ven.pedido_romaneio ON pedido (sequencial_romaneio)",
    // Sales parameters of a company.
    "CREATE TABLE IF NOT EXISTS talmo_ven.parametros (codigo_empresa INTEGER PRIMARY KEY, imprime_frete_nota INTEGER, "
    "utiliza_selo_fiscal INTEGER, percentual_base NUMERIC, imprime_ipi_nota INTEGER, "
    // "R": users see only the orders of the sales regions they are linked to.
    "filtro_digitacao_pedido TEXT)",
    // Freight prices by company, destination and freight type (an empty type stands for type 1).
    "CREATE TABLE IF NOT EXISTS talmo_ven.tabela_frete (sequencial_tabela_frete INTEGER PRIMARY KEY, "
    "codigo_empresa INTEGER NOT NULL, cidade TEXT NOT NULL, uf TEXT, tipo_frete INTEGER, valor_kg NUMERIC, "
    "aliquota_icms NUMERIC)",
    "CREATE TABLE IF NOT EXISTS talmo_ven.tabela_preco (sequencial_tabela_preco INTEGER PRIMARY KEY, "
    "descricao TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS talmo_ven.item_preco (sequencial_tabela_preco INTEGER NOT NULL, "
    "sequencial_produto INTEGER NOT NULL, preco NUMERIC, PRIMARY KEY (sequencial_tabela_preco, sequencial_produto))",
    // origem: "A" raised from a sales order, "M" typed by hand, "S" services.
    // tipo_frete: "C" CIF (the issuer pays the freight), "F" FOB.
    // Discounts are percentages of the products total; uf is the destination state.
    "CREATE TABLE IF NOT EXISTS talmo_fis.nota_saida (sequencial_nota_saida INTEGER PRIMARY KEY, "
    "nota_saida INTEGER NOT NULL, serie TEXT, origem TEXT NOT NULL, codigo_empresa INTEGER NOT NULL, "
    "data_emissao DATE NOT NULL, data_saida DATE, codigo_cliente INTEGER NOT NULL, uf TEXT, "
    "codigo_natureza_operacao NUMERIC, codigo_transportadora INTEGER, tipo_frete TEXT, placa_veiculo TEXT, "
    "sequencial_romaneio INTEGER, sequencial_pedido INTEGER, base_icms NUMERIC DEFAULT 0, imposto_icms NUMERIC DEFAULT 0, "
    "base_icms_substituicao NUMERIC DEFAULT 0, imposto_icms_substituicao NUMERIC DEFAULT 0, "
    "total_produtos NUMERIC DEFAULT 0, frete NUMERIC DEFAULT 0, despesas_acessorias NUMERIC DEFAULT 0, "
    "valor_total_ipi NUMERIC DEFAULT 0, desconto_suframa NUMERIC DEFAULT 0, valor_total NUMERIC DEFAULT 0, "
    "quantidade_volumes INTEGER, especie_volumes TEXT, marca TEXT, peso_bruto NUMERIC, peso_liquido NUMERIC, "
    "observacoes TEXT, observacoes_corpo TEXT, desconto_promocional NUMERIC DEFAULT 0, "
    "desconto_concedido NUMERIC DEFAULT 0, selo_fiscal TEXT, destaca_icms INTEGER DEFAULT 1, "
    "categoria_serosa INTEGER DEFAULT 0, calcula_icms_sobre_frete INTEGER DEFAULT 0, datas_vencimento TEXT)",
    "CREATE INDEX IF NOT EXISTS talmo_fis.nota_saida_empresa ON nota_saida (codigo_empresa, data_emissao)",
    // Items; total_item is the stored value after the item's discount, rounded to cents.
    "CREATE TABLE IF NOT EXISTS talmo_ven.item_saida_produto (sequencial_item INTEGER PRIMARY KEY, "
    "sequencial_nota_saida INTEGER NOT NULL, item INTEGER NOT NULL, sequencial_produto INTEGER NOT NULL, "
    "codigo_natureza_operacao NUMERIC, quantidade NUMERIC NOT NULL, valor_unitario NUMERIC NOT NULL, "
    "codigo_situacao_tributaria TEXT, aliquota_icms NUMERIC DEFAULT 0, aliquota_ipi NUMERIC DEFAULT 0, "
    "valor_ipi NUMERIC DEFAULT 0, percentual_desconto NUMERIC DEFAULT 0, total_item NUMERIC NOT NULL, "
    "codigo_unidade_medida_faturam TEXT, servico TEXT DEFAULT 'N')",
    "CREATE INDEX IF NOT EXISTS talmo_ven.item_saida_produto_nota ON item_saida_produto (sequencial_nota_saida)",
    "CREATE TABLE IF NOT EXISTS talmo_ven.lote_item_saida (sequencial_item INTEGER NOT NULL, lote TEXT NOT NULL, "
    "peso_liquido NUMERIC NOT NULL)",
    "CREATE INDEX IF NOT EXISTS talmo_ven.lote_item_saida_item ON lote_item_saida (sequencial_item)",
    // Tax records of an invoice; tipo_imposto 1 is ICMS, tipo_tributacao 1 taxed.
    "CREATE TABLE IF NOT EXISTS talmo_fis.registro_icms (sequencial_registro INTEGER PRIMARY KEY, "
    "sequencial_nota_saida INTEGER NOT NULL, tipo_imposto INTEGER NOT NULL, tipo_tributacao INTEGER NOT NULL, "
    "codigo_operacao NUMERIC NOT NULL, base_calculo NUMERIC, aliquota NUMERIC, imposto_debitado NUMERIC, observacao TEXT)",
    "CREATE INDEX IF NOT EXISTS talmo_fis.registro_icms_nota ON registro_icms (sequencial_nota_saida)",
};

} // namespace

void createInvoiceSchema(const QSqlDatabase& db)
{
    for (const char* sql : kInvoiceTables)
        exec(db, QString::fromLatin1(sql));
}

} // namespace talmo::hostdb

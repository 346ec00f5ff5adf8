/*
 * Lists outgoing invoices to tick and hands the ticked ones to a plug-in for printing. The
 * constructor builds the named queries, the grid and the printing components, then loads the list
 * for the session's company. Ticks live in m_checked by invoice key, not in the list itself. A
 * print run writes the ticked keys to TALMO.CLAUSULA_IN, puts back the texts and page settings a
 * former run may have changed, reopens the one-row queries for the current row, and only then
 * calls the print entry with the address of m_self.
 */
#include "espelho_nota_saida.h"

#include "ui_espelho_nota_saida.h"

#include "hostdb/host_database.h"
#include "platform/app/exception_guard.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/query_model.h"
#include "platform/textprint/print_dialog.h"
#include "platform/textprint/rdprint.h"

#include <QCheckBox>
#include <QDate>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QSqlError>
#include <QSqlQuery>

using talmo::db::DatabaseError;
using talmo::db::Query;

void writeSelection(QSqlDatabase& db, const QList<qint64>& sequenciais)
{
    // Started outside the try block: if no transaction begins there is nothing to roll back.
    if (!db.transaction())
        throw DatabaseError(db.lastError().text());
    try {
        // Only the rows under CHAVE 1 are replaced. An empty list still commits the DELETE and so
        // leaves an empty selection; a key given twice is inserted twice.
        talmo::hostdb::exec(db, QStringLiteral("DELETE FROM TALMO.CLAUSULA_IN WHERE CHAVE = ?"), {1});
        for (qint64 sequencial : sequenciais)
            talmo::hostdb::exec(db, QStringLiteral("INSERT INTO TALMO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (?, ?)"),
                                {1, sequencial});
        if (!db.commit())
            throw DatabaseError(db.lastError().text());
    } catch (...) {
        // Also reached when the commit itself fails. The rethrow hands the original failure on to
        // the caller.
        db.rollback();
        throw;
    }
}

namespace {

// The billed party: with billing methods C and F an invoice is made out to the
// customer's entity (its head office), otherwise to the customer itself.
const char* const kSqlNotaBase = R"(SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.ORIGEM,
       NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.CODIGO_EMPRESA,
       EMP.CODIGO_EMPRESA || ' - ' || EMP.RAZAO_SOCIAL EMPRESA,
       NVL(EMP.ENDERECO, '') || ', ' || NVL(EMP.NUMERO, '') || ' - ' || NVL(EMP.BAIRRO, '') EMDERECO,
       'CEP ' || NVL(EMP.CEP, '') || ' - ' || NVL(EMP.CIDADE, '') || ' - ' || NVL(EMP.UF, '') CIDADE,
       'CNPJ ' || SUBSTR(EMP.CNPJ, 1, 2) || '.' || SUBSTR(EMP.CNPJ, 3, 3) || '.' || SUBSTR(EMP.CNPJ, 6, 3) || '/' ||
       SUBSTR(EMP.CNPJ, 9, 4) || '-' || SUBSTR(EMP.CNPJ, 13, 2) CNPJ,
       'INSCRICAO ESTADUAL ' || NVL(EMP.INSCRICAO_ESTADUAL, '') INSCRICAO_ESTADUAL,
       NAT.DESCRICAO DESCRICAO_NATUREZA_OPERACAO,
       DECODE(TRUNC(NOTA_SAIDA.CODIGO_NATUREZA_OPERACAO), NOTA_SAIDA.CODIGO_NATUREZA_OPERACAO,
              TO_CHAR(TRUNC(NOTA_SAIDA.CODIGO_NATUREZA_OPERACAO)),
              TO_CHAR(ROUND(NOTA_SAIDA.CODIGO_NATUREZA_OPERACAO, 1))) CODIGO_NATUREZA_OPERACAO,
       CLI.NOME NOME_CLIENTE, CLI.TIPO_PESSOA, CLI.CGC CGC_CLIENTE, CLI.ENDERECO ENDERECO_CLIENTE,
       CLI.BAIRRO BAIRRO_CLIENTE, CLI.CEP CEP_CLIENTE, CLI.CIDADE CIDADE_CLIENTE, CLI.TELEFONE FONE_CLIENTE,
       CLI.UF UF_CLIENTE, CLI.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE, CLI.SUFRAMA, CLI.DATA_VALIDADE_SUFRAMA,
       CLI.NOME_FANTAZIA,
       NOTA_SAIDA.BASE_ICMS, NOTA_SAIDA.IMPOSTO_ICMS, NOTA_SAIDA.BASE_ICMS_SUBSTITUICAO,
       NOTA_SAIDA.IMPOSTO_ICMS_SUBSTITUICAO, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.FRETE,
       NOTA_SAIDA.DESPESAS_ACESSORIAS, NOTA_SAIDA.VALOR_TOTAL_IPI, NOTA_SAIDA.VALOR_TOTAL,
       TRA.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,
       NOTA_SAIDA.PLACA_VEICULO, TRA.CGC CGC_TRANSPORTADORA, TRA.ENDERECO ENDERECO_TRANSPORTADORA,
       TRA.CIDADE CIDADE_TRANSPORTADORA, TRA.UF UF_TRANSPORTADORA, TRA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,
       NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA, NOTA_SAIDA.PESO_BRUTO,
       NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.OBSERVACOES_CORPO, NOTA_SAIDA.OBSERVACOES,
       NOTA_SAIDA.DESCONTO_PROMOCIONAL, NOTA_SAIDA.DESCONTO_CONCEDIDO,
       NVL2(PED.SEQUENCIAL_PEDIDO, PED.NUMERO_PEDIDO || ' de ' || TO_CHAR(PED.DATA_PEDIDO, 'DD/MM/YYYY') ||
            NVL2(PED.PEDIDO_CLIENTE, ' - Pedido do cliente ' || PED.PEDIDO_CLIENTE, ''), NULL) DADOS_PEDIDO,
       NOTA_SAIDA.SEQUENCIAL_ROMANEIO, NOTA_SAIDA.DATAS_VENCIMENTO,
       NVL2(REP.CODIGO_REPRESENTANTE, REP.CODIGO_REPRESENTANTE || ' - ' || REP.NOME_FANTASIA, NULL)
         REPRESENTANTE_FANTASIA,
       NOTA_SAIDA.SELO_FISCAL, NOTA_SAIDA.DESTACA_ICMS, NOTA_SAIDA.CATEGORIA_SEROSA,
       NOTA_SAIDA.CALCULA_ICMS_SOBRE_FRETE, PED.ORDEM_CARREGAMENTO,
       (SELECT MIN(P2.ORDEM_CARREGAMENTO)
          FROM TALMO_VEN.PEDIDO P2
         WHERE P2.SEQUENCIAL_ROMANEIO = PED.SEQUENCIAL_ROMANEIO
           AND P2.CODIGO_CLIENTE = PED.CODIGO_CLIENTE) MENOR_ORDEM_CARREGAMENTO
  FROM TALMO_FIS.NOTA_SAIDA NOTA_SAIDA
  JOIN TALMO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = NOTA_SAIDA.CODIGO_EMPRESA
  JOIN TALMO.CONFIG_TALMO CFG ON 1 = 1
  JOIN TALMO_VEN.CLIENTE CLI_NOTA ON CLI_NOTA.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE
  JOIN TALMO_VEN.CLIENTE CLI ON CLI.CODIGO_CLIENTE =
       DECODE(CFG.CALCULO_FATURAMENTO, 'METODO_C', NVL(CLI_NOTA.CODIGO_ENTIDADE, CLI_NOTA.CODIGO_CLIENTE),
                                       'METODO_F', NVL(CLI_NOTA.CODIGO_ENTIDADE, CLI_NOTA.CODIGO_CLIENTE),
                                       CLI_NOTA.CODIGO_CLIENTE)
  LEFT JOIN TALMO_FIS.NATUREZA_OPERACAO NAT ON NAT.CODIGO_NATUREZA_OPERACAO = NOTA_SAIDA.CODIGO_NATUREZA_OPERACAO
  LEFT JOIN TALMO_VEN.TRANSPORTADORA TRA ON TRA.CODIGO_TRANSPORTADORA = NOTA_SAIDA.CODIGO_TRANSPORTADORA
  LEFT JOIN TALMO_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO
  LEFT JOIN TALMO_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = PED.CODIGO_REPRESENTANTE
 WHERE NOTA_SAIDA.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA
                                       FROM TALMO.EMPRESAS_PERMITIDAS EP
                                      WHERE EP.USERNAME = USER))";

// Net weight of an item: the sum of its lots.
const char* const kItemWeight =
    "(SELECT NVL(SUM(L.PESO_LIQUIDO), 0) FROM TALMO_VEN.LOTE_ITEM_SAIDA L WHERE L.SEQUENCIAL_ITEM = I.SEQUENCIAL_ITEM)";

// Columns shared by the three item texts; %1 is the item total, %2 the invoice's sum of it.
QString itemColumns(const QString& total, const QString& sum, const QString& unit)
{
    // %3 is the lot weight and %4 the unit. The four arguments go in with one arg() call, so a
    // percent sign inside one of them is not taken for a placeholder. The text ends inside its
    // WHERE clause: callers append further AND conditions and their own ORDER BY. A change to the
    // number or order of the columns must be repeated in the second half of the UNION in
    // sqlItemNotaMetodoC().
    return QStringLiteral(
               "SELECT P.CODIGO_PRODUTO, DECODE(CLI.UF, 'EX', SUBSTR(P.DESCRICAO_EXPORTACAO, 1, 50), "
               "P.DESCRICAO_FATURAMENTO) DESCRICAO,\n"
               "       P.TIPO_FRETE, %3 PESO_LIQUIDO, I.CODIGO_SITUACAO_TRIBUTARIA, %4 CODIGO_UNIDADE_MEDIDA,\n"
               "       I.QUANTIDADE, I.VALOR_UNITARIO, %1 TOTAL_ITEM, I.ALIQUOTA_ICMS, %2 TOTAL_PRODUTOS,\n"
               "       P.SEQUENCIAL_PRODUTO, CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM NCM, I.ALIQUOTA_IPI, I.VALOR_IPI,\n"
               "       0 DESCONTO_SUFRAMA, NULL OBSERVACOES_CORPO, NULL OBSERVACAO_CORPO,\n"
               "       NVL(I.CODIGO_UNIDADE_MEDIDA_FATURAM, 'NULL') CODIGO_UNIDADE_MEDIDA_FATURAM, P.TIPO,\n"
               "       1 ORDEM, I.ITEM\n"
               "  FROM TALMO_VEN.ITEM_SAIDA_PRODUTO I\n"
               "  JOIN TALMO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "  JOIN TALMO_FIS.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
               "  JOIN TALMO_VEN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
               "  LEFT JOIN TALMO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
               " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n")
        .arg(total, sum, QLatin1String(kItemWeight), unit);
}

// The same total per item and summed over the invoice's items of one kind.
QString itemSum(const QString& total, const char* service)
{
    QString perItem = total;
    perItem.replace(QLatin1String("I."), QLatin1String("I2.")).replace(QLatin1String("P."), QLatin1String("P2."));
    // The subquery is tied to the outer item's invoice, so each item row carries the same sum.
    // sqlItemNotaMetodoC() searches for this exact join condition; change both together.
    return QStringLiteral("(SELECT SUM(%1) FROM TALMO_VEN.ITEM_SAIDA_PRODUTO I2 JOIN TALMO_VEN.PRODUTO P2 "
                          "ON P2.SEQUENCIAL_PRODUTO = I2.SEQUENCIAL_PRODUTO "
                          "WHERE I2.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND I2.SERVICO = '%2')")
        .arg(perItem, QLatin1String(service));
}

QString itemByWeight()
{
    return QStringLiteral("DECODE(P.CODIGO_UNIDADE_MEDIDA, 'KG', %1, I.QUANTIDADE) * I.VALOR_UNITARIO")
        .arg(QLatin1String(kItemWeight));
}

// The product items (SERVICO = 'N') in item order, with no discount taken off. prepareForPrint()
// builds this text again for each print run.
QString sqlItemNota()
{
    const QString total = itemByWeight();
    return itemColumns(total, itemSum(total, "N"), QStringLiteral("P.CODIGO_UNIDADE_MEDIDA")) +
           QStringLiteral("   AND I.SERVICO = 'N'\n ORDER BY I.ITEM");
}

// Product items with their percentage discount taken off, followed by one extra line for the
// Suframa discount when the invoice has one.
QString sqlItemNotaMetodoC()
{
    // Each item is rounded to cents before it is summed, so the invoice total equals the sum of
    // the item totals shown. An item of 50 with a 10 percent discount gives 45.00; a null
    // percentage counts as 0.
    const QString total = QStringLiteral("ROUND(%1 * (1 - NVL(I.PERCENTUAL_DESCONTO, 0) / 100), 2)").arg(itemByWeight());
    const QString sum = itemSum(total, "N");
    // The second half of the UNION has no item alias I, only the invoice NS, so its copy of the
    // sum is tied to NS instead. If the searched text no longer matched itemSum(), the statement
    // would refer to an unknown alias.
    QString sumOfInvoice = sum;
    sumOfInvoice.replace(QLatin1String("I2.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"),
                         QLatin1String("I2.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"));
    // UNION ALL matches columns by position, hence the run of NULLs up to the invoice sum and the
    // discount. The constants 2 and 0 fill ORDEM and ITEM and sort the discount line after the
    // items, which carry ORDEM 1. That line appears only for a customer with a Suframa
    // registration still valid on the issue date and a discount above zero; a null validity date
    // leaves it out.
    return itemColumns(total, sum, QStringLiteral("NVL(I.CODIGO_UNIDADE_MEDIDA_FATURAM, P.CODIGO_UNIDADE_MEDIDA)")) +
           QStringLiteral(
               "   AND I.SERVICO = 'N'\n"
               "UNION ALL\n"
               "SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, %1,\n"
               "       NULL, NULL, NULL, NULL, NULL, NS.DESCONTO_SUFRAMA, 'Desconto Referente ICMS Suframa',\n"
               "       'Desconto Referente ICMS Suframa', 'NULL', NULL, 2, 0\n"
               "  FROM TALMO_FIS.NOTA_SAIDA NS\n"
               "  JOIN TALMO_VEN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
               " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
               "   AND CLI.SUFRAMA IS NOT NULL\n"
               "   AND NS.DATA_EMISSAO <= CLI.DATA_VALIDADE_SUFRAMA\n"
               "   AND NS.DESCONTO_SUFRAMA > 0\n"
               " ORDER BY ORDEM, ITEM")
               .arg(sumOfInvoice);
}

// Service items (SERVICO = 'S'), sorted by description.
QString sqlItemNotaServico()
{
    // Services are charged by quantity alone, without the switch to lot weight that products in KG
    // get.
    const QString total = QStringLiteral("I.QUANTIDADE * I.VALOR_UNITARIO");
    // The weight subquery is swapped for a constant 0, so the result keeps the same columns as the
    // product texts without looking up lots. The search text must be kItemWeight itself, exactly
    // as itemColumns() inserted it.
    return itemColumns(total, itemSum(total, "S"), QStringLiteral("P.CODIGO_UNIDADE_MEDIDA"))
               .replace(QLatin1String(kItemWeight), QLatin1String("0")) +
           QStringLiteral("   AND I.SERVICO = 'S'\n ORDER BY DESCRICAO");
}

// The ICMS-group observations of the invoice's items. The literal holds a
// carriage return: CHR is Oracle's and CHAR SQLite's, a literal is both.
QString sqlObservacao(int length)
{
    // DISTINCT works on the text after it is cut, so products of one ICMS group give a single row,
    // and so do two observations that differ only beyond the given length. Only carriage returns
    // are removed; line feeds stay in the text.
    return QStringLiteral("SELECT DISTINCT SUBSTR(REPLACE(G.OBSERVACAO, '\r', ''), 1, %1) OBSERVACAO\n"
                          "  FROM TALMO_VEN.ITEM_SAIDA_PRODUTO I\n"
                          "  JOIN TALMO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                          "  JOIN TALMO_FIS.GRUPO_ICMS G ON G.CODIGO_GRUPO_ICMS = P.CODIGO_GRUPO_ICMS\n"
                          " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
                          "   AND G.OBSERVACAO IS NOT NULL\n"
                          " ORDER BY 1")
        .arg(length);
}

// Counts the orders of a load whose representative has commission type 3. Being a plain COUNT, it
// returns one row even for a null or unknown load, with the value 0.
const char* const kSqlVerificaZezeduri = R"(SELECT COUNT(*) QUANTIDADE
  FROM TALMO_VEN.PEDIDO P
  JOIN TALMO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND R.ID_TIPO_COMISSAO = 3)";

// Tells by a count above zero whether the load has DISTRIBUIR = 'C'. It too gives a row with 0
// when the load is null.
const char* const kSqlVerificaDistribuicao = R"(SELECT COUNT(*) QUANTIDADE
  FROM TALMO_VEN.ROMANEIO R
 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND R.DISTRIBUIR = 'C')";

// reopenContext() binds the session's company here, which need not be the company chosen in the
// window.
const char* const kSqlParametros = R"(SELECT PV.IMPRIME_FRETE_NOTA, PV.UTILIZA_SELO_FISCAL, PV.PERCENTUAL_BASE, PV.IMPRIME_IPI_NOTA
  FROM TALMO_VEN.PARAMETROS PV
 WHERE PV.CODIGO_EMPRESA = :codigo_empresa)";

// Compared as text: the freight type arrives as the text of a column.
const char* const kSqlFrete = R"(SELECT TF.ALIQUOTA_ICMS, NVL(TF.TIPO_FRETE, 1) TIPO_FRETE
  FROM TALMO_FIS.NOTA_SAIDA NS
  JOIN TALMO_VEN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  JOIN TALMO_VEN.TABELA_FRETE TF ON TF.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
                                AND TF.CIDADE = CLI.CIDADE
                                AND TF.UF = CLI.UF
 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND TO_CHAR(NVL(TF.TIPO_FRETE, 1)) = TO_CHAR(:tipo_frete))";

// The operation code is shown without decimals when it is whole and with at most one otherwise: 5
// stays 5, while 5.12 is rounded to 5.1. kSqlNotaBase formats its code the same way, so the two
// can be compared as text.
const char* const kSqlResumo = R"(SELECT DECODE(TRUNC(R.CODIGO_OPERACAO), R.CODIGO_OPERACAO, TO_CHAR(TRUNC(R.CODIGO_OPERACAO)),
              TO_CHAR(ROUND(R.CODIGO_OPERACAO, 1))) CODIGO_NATUREZA_OPERACAO,
       R.BASE_CALCULO, R.ALIQUOTA, R.IMPOSTO_DEBITADO, SUBSTR(R.OBSERVACAO, 1, 20) OBSERVACAO
  FROM TALMO_FIS.REGISTRO_ICMS R
 WHERE R.SEQUENCIAL_NOTA_SAIDA = :Sequencial_nota_saida
   AND R.TIPO_IMPOSTO = 1
   AND R.TIPO_TRIBUTACAO = 1
 ORDER BY R.CODIGO_OPERACAO)";

// Gross weight is the lot weight plus quantity times packaging weight. Lots and packaging are
// summed in separate subqueries because a join of both would count an item's packaging once per
// lot. With lots of 10 and 12, quantity 3 and packaging 0.5, net is 22 and gross 22 + 1.5 = 23.5;
// joined, the packaging would add 3.
const char* const kSqlPesoNota = R"(SELECT (SELECT NVL(SUM(L.PESO_LIQUIDO), 0)
          FROM TALMO_VEN.ITEM_SAIDA_PRODUTO I
          JOIN TALMO_VEN.LOTE_ITEM_SAIDA L ON L.SEQUENCIAL_ITEM = I.SEQUENCIAL_ITEM
         WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) PESO_LIQUIDO,
       (SELECT NVL(SUM(L.PESO_LIQUIDO), 0)
          FROM TALMO_VEN.ITEM_SAIDA_PRODUTO I
          JOIN TALMO_VEN.LOTE_ITEM_SAIDA L ON L.SEQUENCIAL_ITEM = I.SEQUENCIAL_ITEM
         WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) +
       (SELECT NVL(SUM(I.QUANTIDADE * NVL(P.PESO_EMBALAGEM, 0)), 0)
          FROM TALMO_VEN.ITEM_SAIDA_PRODUTO I
          JOIN TALMO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
         WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) PESO_BRUTO
  FROM TALMO_FIS.NOTA_SAIDA NS
 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA)";

// The two tables are deliberately unrelated: each is narrowed by its own parameter, and the result
// sets the state of the company beside the state on the invoice. If either key finds nothing, no
// row comes back.
const char* const kSqlPesquisaEmpresa = R"(SELECT E.UF UF_EMPRESA, NS.UF UF_NOTA
  FROM TALMO_FIS.EMPRESA E, TALMO_FIS.NOTA_SAIDA NS
 WHERE E.CODIGO_EMPRESA = :codigo_empresa
   AND NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida)";

// The customer here is the one on the invoice itself. Under the billing methods that use the
// entity, the name in the list can therefore differ from the billed party that kSqlNotaBase
// selects. Both ends of the date range are included.
const char* const kSqlNotaSaida = R"(SELECT NS.NOTA_SAIDA, NS.DATA_EMISSAO, NS.ORIGEM, CLI.NOME NOME_CLIENTE, CLI.UF,
       NS.VALOR_TOTAL, NS.TIPO_FRETE, NS.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_NOTA_SAIDA
  FROM TALMO_FIS.NOTA_SAIDA NS
  JOIN TALMO_VEN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
 WHERE NS.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND NS.DATA_EMISSAO BETWEEN :DATA_INI AND :DATA_FIM
   AND NS.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA
                               FROM TALMO.EMPRESAS_PERMITIDAS EP
                              WHERE EP.USERNAME = USER)
 ORDER BY NS.NOTA_SAIDA)";

// Limited to the companies permitted to the database user, the same restriction the invoice texts
// apply.
const char* const kSqlEmpresas = R"(SELECT E.CODIGO_EMPRESA, E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL NOME
  FROM TALMO_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA
                              FROM TALMO.EMPRESAS_PERMITIDAS EP
                             WHERE EP.USERNAME = USER)
 ORDER BY E.CODIGO_EMPRESA)";

} // namespace

// The grid's model: the invoice list with a tick box on its first column.
class InvoiceCheckModel : public QIdentityProxyModel {
public:
    // The window is both the parent and the holder of the ticks and the query, so the model must
    // not be used beyond the window's life.
    InvoiceCheckModel(TF_Espelho_Nota_Saida* window, QAbstractItemModel* source)
        : QIdentityProxyModel(window), m_window(window)
    {
        setSourceModel(source);
    }

    // Only the first column gains the checkable flag; without it the view would not let the user
    // toggle the box.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QIdentityProxyModel::flags(index);
        return index.column() == 0 ? f | Qt::ItemIsUserCheckable : f;
    }

    // The tick is looked up by invoice key each time and not stored per row. An identity proxy
    // keeps the row order of its source, so the row number can be passed straight to keyOfRow().
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::CheckStateRole && index.column() == 0)
            return m_window->m_checked.contains(m_window->keyOfRow(index.row())) ? Qt::Checked : Qt::Unchecked;
        return QIdentityProxyModel::data(index, role);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::CheckStateRole || index.column() != 0)
            return QIdentityProxyModel::setData(index, value, role);
        // The box has two states here: a value other than Qt::Checked removes the key from the
        // set.
        const qint64 key = m_window->keyOfRow(index.row());
        if (value.toInt() == Qt::Checked)
            m_window->m_checked.insert(key);
        else
            m_window->m_checked.remove(key);
        // The source model knows nothing of the ticks, so this model has to announce the change
        // itself for views to repaint.
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }

    // Called after m_checked was changed behind the model's back, as setAllChecked() does, to
    // repaint the whole tick column with one signal.
    void checkedChanged()
    {
        // With no rows the last index would be row -1 and invalid, so nothing is emitted.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    }

private:
    TF_Espelho_Nota_Saida* m_window;
};

// Runs queries as well as building the window, so the database has to be usable already, and a
// database failure can leave the constructor as an exception.
TF_Espelho_Nota_Saida::TF_Espelho_Nota_Saida(talmo::db::Database* database, PrintEntry printEntry, QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::TF_Espelho_Nota_Saida>()),
      m_database(database),
      m_printEntry(std::move(printEntry)),
      m_self(this),
      m_sqlNotaBase(QString::fromUtf8(kSqlNotaBase)),
      m_printDialog(new talmo::textprint::PrintDialog(this)),
      m_rdprint(new talmo::textprint::RDprint(this))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_Espelho_Nota_Saida"));
    m_printDialog->setObjectName(QStringLiteral("PrintDialog1"));
    m_rdprint->setObjectName(QStringLiteral("RDprint"));
    setUpPrinter();
    // Jobs start without a preview; the chkVisualizar handler below changes this whenever the box
    // is toggled.
    m_rdprint->OpcoesPreview().Preview = false;

    // The object names matter: reopenContext() and prepareForPrint() look queries up by them and
    // use the result without a null check. Renaming one here means renaming it there too.
    addQuery("Q_Imprime_Nota", m_sqlNotaBase);
    addQuery("Q_Item_Nota", sqlItemNota());
    addQuery("Q_Item_Nota_MetodoC", sqlItemNotaMetodoC());
    addQuery("Q_Item_Nota_Servico", sqlItemNotaServico());
    addQuery("Q_Observacao", sqlObservacao(450));
    addQuery("Q_Observacao_MetodoC", sqlObservacao(450));
    // This query uses the same text with a shorter cut, 145 characters instead of 450.
    addQuery("Q_ObservacaoZezeduri", sqlObservacao(145));
    addQuery("Q_VerificaZezeduri", QString::fromUtf8(kSqlVerificaZezeduri));
    addQuery("Q_VerificaDistribuicao", QString::fromUtf8(kSqlVerificaDistribuicao));
    addQuery("Q_Parametros", QString::fromUtf8(kSqlParametros));
    addQuery("Q_Frete", QString::fromUtf8(kSqlFrete));
    addQuery("Q_Resumo", QString::fromUtf8(kSqlResumo));
    addQuery("Q_PesoNota", QString::fromUtf8(kSqlPesoNota));
    addQuery("Q_PesquisaEmpresa", QString::fromUtf8(kSqlPesquisaEmpresa));
    // These two are also kept as members because the window itself uses them for the grid and the
    // company list.
    m_notaSaida = addQuery("Q_Nota_Saida", QString::fromUtf8(kSqlNotaSaida));
    m_empresas = addQuery("Q_Empresas", QString::fromUtf8(kSqlEmpresas));

    // The caption is what the user sees; the entry name travels as item data and is what
    // imprimirClick() passes to the print entry.
    for (const auto& [caption, entry] : layouts())
        ui->cbLayout->addItem(caption, entry);

    auto* list = new talmo::db::QueryModel(m_notaSaida, this);
    const std::pair<const char*, const char*> captions[] = {
        {"NOTA_SAIDA", "Nota"},           {"DATA_EMISSAO", "Emissão"}, {"ORIGEM", "Origem"},
        {"NOME_CLIENTE", "Cliente"},      {"UF", "UF"},                {"VALOR_TOTAL", "Valor Total"},
        {"TIPO_FRETE", "Frete"},          {"SEQUENCIAL_ROMANEIO", "Romaneio"},
        {"SEQUENCIAL_NOTA_SAIDA", "Sequencial"}};
    for (const auto& [field, caption] : captions)
        list->setCaption(QLatin1String(field), QString::fromUtf8(caption));
    list->setDisplayFormat(QStringLiteral("NOTA_SAIDA"), QStringLiteral("000000"));
    list->setDisplayFormat(QStringLiteral("VALOR_TOTAL"), QStringLiteral("#,##0.00"));
    // The proxy must be set on the grid before the selection model is connected below, since
    // setModel() gives the view a new selection model.
    auto* model = new InvoiceCheckModel(this, list);
    ui->grdNotas->setModel(model);
    // Reopening the list may bring other invoices, so old ticks are dropped; otherwise keys that
    // are no longer visible would stay in the set and upset the comparison made by btnMarcarTodas.
    // The key column is hidden from the user but still read by keyOfRow().
    connect(m_notaSaida, &Query::opened, this, [this] {
        m_checked.clear();
        if (const auto* key = m_notaSaida->findField(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")))
            ui->grdNotas->setColumnHidden(key->index(), true);
    });
    // The plug-in reads the row the user stands on.
    connect(ui->grdNotas->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The current index becomes invalid when the list is reset, and a closed query has
                // no row to move to; both cases are passed over.
                talmo::app::guarded(this, [&] {
                    if (current.isValid() && m_notaSaida->isActive())
                        m_notaSaida->moveTo(current.row());
                });
            });
    connect(ui->btnPesquisar, &QPushButton::clicked, this, [this] { talmo::app::guarded(this, [this] { refresh(); }); });
    // Works as a toggle: with 3 of 10 rows ticked it ticks all 10, with 10 of 10 it clears them.
    // On an empty list 0 < 0 is false, so it just clears.
    connect(ui->btnMarcarTodas, &QPushButton::clicked, this,
            [this] { talmo::app::guarded(this, [this] { setAllChecked(m_checked.size() < m_notaSaida->recordCount()); }); });
    connect(ui->btnImprimir, &QPushButton::clicked, this, &TF_Espelho_Nota_Saida::imprimirClick);
    connect(ui->chkVisualizar, &QCheckBox::toggled, this, [this](bool on) { m_rdprint->OpcoesPreview().Preview = on; });

    // The user's companies, the session's own first, and the latest month of its invoices.
    m_empresas->open();
    // The company comes from the database session, where it was set beforehand, and not from a
    // setting of this window.
    Query current;
    current.setDatabase(m_database);
    current.setSql(QStringLiteral("SELECT TALMO.PKG_TALMO.GET_EMPRESA EMPRESA FROM DUAL"));
    current.open();
    const int company = current.fieldByName(QStringLiteral("EMPRESA")).asInteger();
    // Company codes are stored as item data, which setFilter() searches and refresh() reads back.
    for (m_empresas->first(); !m_empresas->eof(); m_empresas->next())
        ui->cbEmpresa->addItem(m_empresas->fieldByName(QStringLiteral("NOME")).asString(),
                               m_empresas->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger());
    Query latest;
    latest.setDatabase(m_database);
    latest.setSql(QStringLiteral("SELECT MAX(NS.DATA_EMISSAO) ULTIMA FROM TALMO_FIS.NOTA_SAIDA NS "
                                 "WHERE NS.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    latest.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(company);
    latest.open();
    // MAX without grouping returns a row even for a company with no invoices, but with a null
    // date; today's date then takes its place.
    const QDate last = latest.fieldByName(QStringLiteral("ULTIMA")).isNull()
                           ? QDate::currentDate()
                           : latest.fieldByName(QStringLiteral("ULTIMA")).asDateTime().date();
    // This also loads the list. addMonths() stops at the end of a shorter month, so a latest
    // invoice on the 31st can give a start on the 30th or earlier.
    setFilter(company, last.addMonths(-1), last);
    // Must follow setFilter(): it reads the load from the current row, which exists only once the
    // list is open.
    reopenContext();
}

// Defined here, where the generated Ui class is complete; the header only declares it, and
// std::unique_ptr needs the full type to delete it.
TF_Espelho_Nota_Saida::~TF_Espelho_Nota_Saida() = default;

// The entry names are passed on letter for letter, so their uneven spelling must be kept.
QList<QPair<QString, QString>> TF_Espelho_Nota_Saida::layouts()
{
    return {{QStringLiteral("Varinto"), QStringLiteral("ex_impressao_nota_espelho_varinto")},
            {QStringLiteral("Korbalen"), QStringLiteral("ex_impressao_nota_espelho_korbalen")},
            {QStringLiteral("Tesma"), QStringLiteral("ex_impressaonotaespelhotesma")},
            {QStringLiteral("Vantorelia"), QStringLiteral("ex_impressao_nota_espelho_vantorelia")},
            {QStringLiteral("Quemira"), QStringLiteral("ex_impressao_nota_espelho_quemira")}};
}

// Making the window the parent both ties the query's lifetime to it and lets findChild() reach it
// by name.
Query* TF_Espelho_Nota_Saida::addQuery(const char* name, const QString& sql)
{
    auto* q = new Query(this);
    q->setObjectName(QString::fromLatin1(name));
    q->setDatabase(m_database);
    q->setSql(sql);
    return q;
}

// Reads the given row by number, so callers can scan the list without asking for the current row
// to change. Returns 0 when the list has no key field.
qint64 TF_Espelho_Nota_Saida::keyOfRow(int row) const
{
    const auto* key = m_notaSaida->findField(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    return key ? m_notaSaida->value(row, key->index()).toLongLong() : 0;
}

void TF_Espelho_Nota_Saida::setFilter(int company, const QDate& from, const QDate& to)
{
    // A company missing from the box leaves the present choice as it is, and the refresh then runs
    // for that one.
    const int i = ui->cbEmpresa->findData(company);
    if (i >= 0)
        ui->cbEmpresa->setCurrentIndex(i);
    ui->edtDataIni->setDate(from);
    ui->edtDataFim->setDate(to);
    refresh();
}

// Reloads the list from the filter fields. Opening it fires the handler set in the constructor, so
// the ticks are lost with each refresh.
void TF_Espelho_Nota_Saida::refresh()
{
    m_notaSaida->close();
    m_notaSaida->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(ui->cbEmpresa->currentData().toInt());
    m_notaSaida->paramByName(QStringLiteral("DATA_INI")).setAsDateTime(ui->edtDataIni->date().startOfDay());
    // The range runs to the last second of the final day. With midnight as its end, an invoice
    // issued at 10:00 on that day would be left out.
    m_notaSaida->paramByName(QStringLiteral("DATA_FIM"))
        .setAsDateTime(QDateTime(ui->edtDataFim->date(), QTime(23, 59, 59)));
    m_notaSaida->open();
    // Choosing the first row also moves the query there through the currentRowChanged handler; an
    // empty list has no such row.
    if (!m_notaSaida->isEmpty())
        ui->grdNotas->setCurrentIndex(ui->grdNotas->model()->index(0, 0));
}

void TF_Espelho_Nota_Saida::setAllChecked(bool checked)
{
    // Starting from an empty set makes the result independent of earlier ticks; with false,
    // nothing is added back.
    m_checked.clear();
    if (checked)
        for (int row = 0; row < m_notaSaida->recordCount(); ++row)
            m_checked.insert(keyOfRow(row));
    // The cast holds because the constructor gives the grid an InvoiceCheckModel; putting another
    // model in front of it would break this line.
    static_cast<InvoiceCheckModel*>(ui->grdNotas->model())->checkedChanged();
}

// Walks the rows instead of the set, because QSet has no defined order: the keys come out in grid
// order, and only those of rows in the list.
QList<qint64> TF_Espelho_Nota_Saida::checkedInvoices() const
{
    QList<qint64> keys;
    for (int row = 0; row < m_notaSaida->recordCount(); ++row)
        if (m_checked.contains(keyOfRow(row)))
            keys.append(keyOfRow(row));
    return keys;
}

// The one-row queries the plug-in reads without reopening them.
void TF_Espelho_Nota_Saida::reopenContext()
{
    // The session's company is asked for again on each call, so a change made since the window
    // opened is picked up.
    Query current;
    current.setDatabase(m_database);
    current.setSql(QStringLiteral("SELECT TALMO.PKG_TALMO.GET_EMPRESA EMPRESA FROM DUAL"));
    current.open();
    auto* parametros = findChild<Query*>(QStringLiteral("Q_Parametros"));
    parametros->close();
    parametros->paramByName(QStringLiteral("codigo_empresa")).setValue(current.fieldByName(QStringLiteral("EMPRESA")).value());
    parametros->open();

    // The load is taken from the list's current row, not from the ticked ones. When the list is
    // closed or lacks the field, a null value is bound, which matches no row and makes both counts
    // 0.
    const auto* loadField = m_notaSaida->isActive() ? m_notaSaida->findField(QStringLiteral("SEQUENCIAL_ROMANEIO")) : nullptr;
    const QVariant load = loadField ? loadField->value() : QVariant();
    // Both queries take the same parameter. They are closed before it is set, so that open() runs
    // them with the new load.
    for (const char* name : {"Q_VerificaZezeduri", "Q_VerificaDistribuicao"}) {
        auto* q = findChild<Query*>(QString::fromLatin1(name));
        q->close();
        q->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(load);
        q->open();
    }
}

// The window's page: the layouts that need another set their own.
void TF_Espelho_Nota_Saida::setUpPrinter()
{
    // Runs in the constructor and again before each job, since page settings made by one layout
    // would otherwise carry over into the next.
    m_rdprint->setTamanhoQteLinhas(72);
    m_rdprint->setTamanhoQteColunas(170);
    m_rdprint->setTamanhoQteLPP(talmo::textprint::Seis);
    m_rdprint->setFonteTamanhoPadrao(talmo::textprint::S20cpp);
}

void TF_Espelho_Nota_Saida::prepareForPrint()
{
    // The selection is written first: if that fails, the exception leaves the queries and the job
    // number untouched.
    QSqlDatabase connection = m_database->connection();
    writeSelection(connection, checkedInvoices());
    // A previous run leaves its own texts behind.
    auto* imprime = findChild<Query*>(QStringLiteral("Q_Imprime_Nota"));
    imprime->close();
    // Takes the text from the SqlNotaBase property, so a text assigned there stays in use for
    // later jobs as well. The other two are rebuilt from their functions.
    imprime->setSql(m_sqlNotaBase);
    auto* item = findChild<Query*>(QStringLiteral("Q_Item_Nota"));
    item->close();
    item->setSql(sqlItemNota());
    auto* observacao = findChild<Query*>(QStringLiteral("Q_Observacao"));
    observacao->close();
    observacao->setSql(sqlObservacao(450));
    // reopenContext() reads the load from the list, so the list has to be open by then.
    if (!m_notaSaida->isActive())
        refresh();
    reopenContext();
    setUpPrinter();
    // Counted before the entry runs, so a job that fails while printing still uses up its number.
    // The first job gets 1 unless the property was set before.
    m_numeroControle += 1;
}

// Unlike imprimirClick(), this neither checks that something is ticked nor shows errors; with no
// ticks the entry runs on an empty selection.
void TF_Espelho_Nota_Saida::print(const QString& entryName)
{
    prepareForPrint();
    m_printEntry(entryName, &m_self);
}

void TF_Espelho_Nota_Saida::imprimirClick()
{
    talmo::app::guarded(this, [this] {
        // Stops before anything is written, so the stored selection of the last job remains.
        if (checkedInvoices().isEmpty()) {
            QMessageBox::information(this, windowTitle(), tr("Marque ao menos uma nota fiscal para imprimir."));
            return;
        }
        prepareForPrint();
        // The plug-in's failures are the host's to show.
        try {
            // Only the entry call has its own handler. Failures while preparing, and exceptions
            // not derived from std::exception, go on to guarded().
            m_printEntry(ui->cbLayout->currentData().toString(), &m_self);
        } catch (const std::exception& e) {
            QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
        }
    });
}

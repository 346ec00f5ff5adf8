/*
 * Building a MirrorInvoiceHost creates the tables, hands the database to the library and hangs a
 * print dialog, a printer and the named queries on one widget. A test then adds rows with
 * insert(), lists the wanted keys with select() and calls printConfirmed(), which gives the layout
 * the address of a pointer to that widget and accepts the print dialog. The pages stay in the
 * printer, where dump() turns them into text for expectDump() to compare with a reference file. To
 * print for another company's parameters, openHostQueries() has to be called again before the run.
 */
#pragma once

// A small invoice-printing window as the host builds it: the named components
// of the mirror-invoice run over a few tables of its own in a fresh host
// database, and a way to run an entry on it the way a user does.

#include "platform/db/query.h"
#include "printing/mirror_invoice/mirror_invoice_entries.h"
#include "platform/textprint/page_dump.h"
#include "platform/textprint/print_dialog.h"
#include "platform/textprint/rdprint.h"
#include "support/host_db.h"
#include "support/modal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace talmo::test {

// Run in this order, so each esp_ table exists before its rows go in. config_talmo and empresa are
// not created here: HostDb has to bring them. The esp_parametros inserts name no columns, so a
// column added to that table needs a value in both rows. Company 1 has the seal on and freight and
// IPI off; company 2 has the reverse. visivel defaults to 1, so an invoice inserted without it
// passes the condition in SqlNotaBase.
inline const char* const kMirrorTables[] = {
    "CREATE TABLE talmo.esp_nota (sequencial_nota_saida INTEGER PRIMARY KEY, nota_saida INTEGER, origem TEXT, "
    "data_emissao DATE, data_saida DATE, empresa TEXT, emdereco TEXT, cidade TEXT, cnpj TEXT, inscricao_estadual TEXT, "
    "descricao_natureza_operacao TEXT, codigo_natureza_operacao TEXT, nome_cliente TEXT, tipo_pessoa TEXT, "
    "cgc_cliente TEXT, endereco_cliente TEXT, bairro_cliente TEXT, cep_cliente TEXT, cidade_cliente TEXT, "
    "fone_cliente TEXT, uf_cliente TEXT, inscricao_estadual_cliente TEXT, base_icms NUMERIC, imposto_icms NUMERIC, "
    "base_icms_substituicao NUMERIC, imposto_icms_substituicao NUMERIC, total_produtos NUMERIC, frete NUMERIC, "
    "despesas_acessorias NUMERIC, valor_total_ipi NUMERIC, valor_total NUMERIC, razao_social_transportadora TEXT, "
    "tipo_frete TEXT, placa_veiculo TEXT, cgc_transportadora TEXT, endereco_transportadora TEXT, "
    "cidade_transportadora TEXT, uf_transportadora TEXT, inscricao_estadual_transp TEXT, quantidade_volumes INTEGER, "
    "especie_volumes TEXT, marca TEXT, peso_bruto NUMERIC, peso_liquido NUMERIC, observacoes_corpo TEXT, "
    "observacoes TEXT, desconto_promocional NUMERIC, selo_fiscal TEXT, destaca_icms INTEGER, categoria_serosa INTEGER, "
    "calcula_icms_sobre_frete INTEGER, codigo_empresa INTEGER, dados_pedido TEXT, sequencial_romaneio INTEGER, "
    "datas_vencimento TEXT, representante_fantasia TEXT, desconto_concedido NUMERIC, suframa TEXT, "
    "data_validade_suframa DATE, nome_fantazia TEXT, ordem_carregamento INTEGER, menor_ordem_carregamento INTEGER, "
    "visivel INTEGER DEFAULT 1)",
    // classe: P a product, S a service (it picks the item text).
    "CREATE TABLE talmo.esp_item (sequencial_nota_saida INTEGER, ordem INTEGER, classe TEXT, codigo_produto INTEGER, "
    "descricao TEXT, tipo_frete INTEGER, peso_liquido NUMERIC, codigo_situacao_tributaria TEXT, "
    "codigo_unidade_medida TEXT, quantidade NUMERIC, valor_unitario NUMERIC, total_item NUMERIC, "
    "aliquota_icms NUMERIC, ncm TEXT, aliquota_ipi NUMERIC, valor_ipi NUMERIC, tipo INTEGER, "
    "sequencial_produto INTEGER, codigo_classificacao TEXT, desconto_suframa NUMERIC, observacoes_corpo TEXT, "
    "observacao_corpo TEXT, codigo_unidade_medida_faturam TEXT)",
    "CREATE TABLE talmo.esp_obs (sequencial_nota_saida INTEGER, grupo TEXT, ordem INTEGER, observacao TEXT)",
    "CREATE TABLE talmo.esp_carga (zezeduri INTEGER, distribuicao INTEGER)",
    "CREATE TABLE talmo.esp_parametros (codigo_empresa INTEGER PRIMARY KEY, imprime_frete_nota INTEGER, "
    "utiliza_selo_fiscal INTEGER, percentual_base NUMERIC, imprime_ipi_nota INTEGER)",
    "CREATE TABLE talmo.esp_frete (sequencial_nota_saida INTEGER, tipo_frete INTEGER, aliquota_icms NUMERIC)",
    "CREATE TABLE talmo.esp_resumo (sequencial_nota_saida INTEGER, codigo_natureza_operacao TEXT, base_calculo NUMERIC, "
    "aliquota NUMERIC, imposto_debitado NUMERIC, observacao TEXT)",
    "CREATE TABLE talmo.esp_lista (tipo_frete TEXT)",
    "INSERT INTO talmo.esp_carga VALUES (0, 0)",
    "INSERT INTO talmo.esp_lista VALUES ('C')",
    "INSERT INTO talmo.config_talmo (calculo_faturamento) VALUES ('NORMAL')",
    "INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade) "
    "VALUES (1, 'VARINTO INDUSTRIA DE ALIMENTOS LTDA', 'MG', 'FRIGORIFICO')",
    "INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade) "
    "VALUES (2, 'VARINTO SOAP', 'SP', 'SOAP')",
    "INSERT INTO talmo.esp_parametros VALUES (1, 0, 1, 0, 0)",
    "INSERT INTO talmo.esp_parametros VALUES (2, 1, 0, 0, 1)",
};

// Ends inside its WHERE clause, with a space, so that a user can append "AND ..." or "ORDER BY
// ...". TOTAL_PRODUTOS sums the whole invoice whatever is appended: with a product of 100 and a
// service of 20, the query narrowed to classe 'P' still gives 120.
inline const char* const kItemsSelect
    = "SELECT I.*, (SELECT SUM(X.total_item) FROM talmo.esp_item X "
      "WHERE X.sequencial_nota_saida = I.sequencial_nota_saida) TOTAL_PRODUTOS FROM talmo.esp_item I "
      "WHERE I.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA ";

// Design-time texts of the window's queries.
struct MirrorQueryText {
    const char* name;
    const char* sql;
};
// The item queries are missing from this list because their texts are put together from
// kItemsSelect in the constructor. Q_Observacao reads the notes of every grupo, while the two
// queries after it take 'M' or 'Z' alone, sorted by ordem.
inline const MirrorQueryText kMirrorQueries[] = {
    {"Q_Imprime_Nota", "SELECT * FROM talmo.esp_nota"},
    {"Q_Nota_Saida", "SELECT tipo_frete FROM talmo.esp_lista"},
    {"Q_VerificaZezeduri", "SELECT zezeduri QUANTIDADE FROM talmo.esp_carga"},
    {"Q_VerificaDistribuicao", "SELECT distribuicao QUANTIDADE FROM talmo.esp_carga"},
    {"Q_Observacao", "SELECT observacao FROM talmo.esp_obs WHERE sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA"},
    {"Q_Observacao_MetodoC", "SELECT observacao FROM talmo.esp_obs WHERE sequencial_nota_saida = "
                             ":SEQUENCIAL_NOTA_SAIDA AND grupo = 'M' ORDER BY ordem"},
    {"Q_ObservacaoZezeduri", "SELECT observacao FROM talmo.esp_obs WHERE sequencial_nota_saida = "
                             ":SEQUENCIAL_NOTA_SAIDA AND grupo = 'Z' ORDER BY ordem"},
    {"Q_Parametros", "SELECT * FROM talmo.esp_parametros WHERE codigo_empresa = :codigo_empresa"},
    {"Q_Frete", "SELECT aliquota_icms ALIQUOTA_ICMS, tipo_frete TIPO_FRETE FROM talmo.esp_frete "
                "WHERE sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA AND tipo_frete = :tipo_frete"},
    {"Q_Resumo", "SELECT codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, observacao "
                 "FROM talmo.esp_resumo WHERE sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA "
                 "ORDER BY codigo_natureza_operacao"},
    {"Q_PesoNota", "SELECT SUM(peso_liquido) PESO_LIQUIDO FROM talmo.esp_item "
                   "WHERE sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA"},
    {"Q_PesquisaEmpresa", "SELECT E.uf UF_EMPRESA, N.uf_cliente UF_NOTA FROM talmo_fis.empresa E, talmo.esp_nota N "
                          "WHERE E.codigo_empresa = :codigo_empresa AND N.sequencial_nota_saida = :sequencial_nota_saida"},
};

class MirrorInvoiceHost {
public:
    MirrorInvoiceHost() : m_db(false)
    {
        for (const char* sql : kMirrorTables)
            m_db.exec(QString::fromUtf8(sql));
        // The queries added below are given no database of their own, so the library gets the
        // handle before the first of them is opened.
        m_library.dbSync(m_db.db());
        m_window = std::make_unique<QWidget>();
        m_window->setObjectName(QStringLiteral("F_Espelho_Nota_Saida"));
        m_window->setProperty("NumeroControle", 4321.0);
        m_window->setProperty("SqlNotaBase",
                              QStringLiteral("SELECT NOTA_SAIDA.* FROM talmo.esp_nota NOTA_SAIDA\nWHERE NOTA_SAIDA.visivel = 1"));
        // The dialog, the printer and the queries are children of the window: it deletes them, and
        // they are found in it by object name, so the names must stay as they are.
        auto* dialog = new textprint::PrintDialog(m_window.get());
        dialog->setObjectName(QStringLiteral("PrintDialog1"));
        m_printer = new textprint::RDprint(m_window.get());
        m_printer->setObjectName(QStringLiteral("RDprint"));
        m_printer->setTamanhoQteLinhas(72);
        m_printer->setTamanhoQteColunas(170);
        m_printer->setTamanhoQteLPP(textprint::Seis);
        m_printer->setFonteTamanhoPadrao(textprint::S20cpp);
        // The run's file goes to the temporary folder, which is removed with this object.
        m_printer->setOutputFile(m_out.filePath(QStringLiteral("run.dump")), textprint::OutputKind::PageDump);
        for (const MirrorQueryText& q : kMirrorQueries)
            addQuery(q.name, QString::fromUtf8(q.sql));
        addQuery("Q_Item_Nota", QString::fromUtf8(kItemsSelect) + QStringLiteral("ORDER BY I.ordem"));
        addQuery("Q_Item_Nota_MetodoC", QString::fromUtf8(kItemsSelect) + QStringLiteral("AND I.classe = 'P' ORDER BY I.ordem"));
        addQuery("Q_Item_Nota_Servico", QString::fromUtf8(kItemsSelect) + QStringLiteral("AND I.classe = 'S' ORDER BY I.descricao"));
        // Comes after the last addQuery(), since it looks its queries up by name.
        openHostQueries();
        m_variable = m_window.get();
    }

    HostDb& db() { return m_db; }
    QWidget& window() { return *m_window; }
    // The address of the pointer, not the window itself, because the entries take a QObject*
    // const*. variableRef() lets a test change what that pointer holds.
    QObject* const* variable() const { return &m_variable; }
    QObject*& variableRef() { return m_variable; }
    textprint::RDprint& printer() { return *m_printer; }
    // The result of the search is dereferenced unchecked, so the name must be one given to
    // addQuery().
    db::Query& query(const char* name) { return *m_window->findChild<db::Query*>(QLatin1String(name)); }

    // Queries the host keeps open while its window is on screen; Q_Parametros
    // on the given company's row.
    void openHostQueries(int parametrosEmpresa = 1)
    {
        for (const char* name : {"Q_Nota_Saida", "Q_VerificaZezeduri", "Q_VerificaDistribuicao"}) {
            // Closing first lets this be called again after rows have changed, as the query is
            // then run anew.
            query(name).close();
            query(name).open();
        }
        db::Query& parametros = query("Q_Parametros");
        parametros.close();
        // Set between close() and open(), so that the query runs with the new company. With 2 it
        // stands on the row (2, 1, 0, 0, 1).
        parametros.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(parametrosEmpresa);
        parametros.open();
    }

    void insert(const QString& table, const QVariantMap& row)
    {
        // One mark for each column. QVariantMap returns keys() and values() in the same key order,
        // so each value meets its own column: {nota_saida: 10, origem: "A"} gives
        // "(nota_saida,origem) VALUES (?,?)" with 10 and "A". The row needs at least one entry, or
        // the statement has an empty column list.
        QStringList marks;
        for (qsizetype i = 0; i < row.size(); ++i)
            marks << QStringLiteral("?");
        m_db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, row.keys().join(u','), marks.join(u',')),
                  row.values());
    }

    void select(const QList<qint64>& keys)
    {
        // The new keys replace the earlier ones, so a second run does not print the first run's
        // invoices again. An empty list leaves nothing selected.
        m_db.exec(QStringLiteral("DELETE FROM talmo.clausula_in"));
        for (qint64 key : keys)
            m_db.exec(QStringLiteral("INSERT INTO talmo.clausula_in (chave, numero) VALUES (1, ?)"), {key});
    }

    // Runs a layout's entry as a user who confirms the printer dialog.
    void printConfirmed(printing::MirrorLayout layout = printing::MirrorLayout::Varinto);

    QString dump() const { return textprint::pageDump(m_printer->pages()); }

private:
    void addQuery(const char* name, const QString& sql)
    {
        auto* q = new db::Query(m_window.get());
        q->setObjectName(QLatin1String(name));
        q->setSql(sql);
    }

    // Members are destroyed in reverse order: the window goes first, with its queries and printer,
    // while the temporary folder, the library scope and the database are still there. Keep
    // m_window below those three.
    HostDb m_db;
    LibraryScope m_library;
    QTemporaryDir m_out;
    std::unique_ptr<QWidget> m_window;
    textprint::RDprint* m_printer = nullptr;
    QObject* m_variable = nullptr;
};

inline void MirrorInvoiceHost::printConfirmed(printing::MirrorLayout layout)
{
    // Has to exist before the entry is called, because a modal dialog holds that call until
    // something answers it.
    ModalDriver confirm([](QWidget* shown) {
        if (auto* dialog = qobject_cast<QPrintDialog*>(shown)) {
            dialog->accept();
        } else {
            // Any other modal window fails the test, but it is closed as well, or the entry would
            // go on waiting for it.
            ADD_FAILURE() << "unexpected modal window: " << visibleText(shown).toStdString();
            shown->close();
        }
    });
    printing::printMirrorInvoices(layout, variable());
}

inline QByteArray readReference(const QString& fileName)
{
    QFile file(QStringLiteral(TALMO_TEST_DATA_DIR "/mirror_invoice/") + fileName);
    // A file that cannot be opened gives an empty array, which expectDump() reports as a missing
    // reference. An empty reference file counts as missing too.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Compares the pages of the last run with the reference tests/data/mirror_invoice/<name>.dump;
// a missing reference fails. Set TALMO_WRITE_ACTUAL_DUMPS=1 to have a
// mismatching run written as <name>.actual.dump in the working folder.
inline void expectDump(MirrorInvoiceHost& host, const QString& name)
{
    const QString expected = QString::fromUtf8(readReference(name + QStringLiteral(".dump")));
    // Returns from here on failure, so no actual dump is written while the reference is missing or
    // empty. To get one for a new case, first put some text in the reference file.
    ASSERT_FALSE(expected.isEmpty()) << "missing reference file " << name.toStdString() << ".dump";
    const QString actual = host.dump();
    if (actual != expected && qEnvironmentVariableIntValue("TALMO_WRITE_ACTUAL_DUMPS") == 1) {
        QFile out(QDir::current().filePath(name + QStringLiteral(".actual.dump")));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual.toUtf8());
    }
    // Runs after the dump is written, so a mismatch fails the test whether or not the variable is
    // set.
    EXPECT_EQ(actual.toStdString(), expected.toStdString());
}

} // namespace talmo::test

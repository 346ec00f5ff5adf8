/*
 * Builds the text file of an agent's commissions and deductions from two report queries. Each
 * query is wrapped so that it yields the same twenty columns in the order of commissionFileFields,
 * which lets one record writer handle both kinds of line. open runs the commission query and keeps
 * the filter; write then goes through those rows, runs the deduction query with the same filter
 * and commits the file last. The field list and both column lists have to change together.
 */
#include "reports/commission/commission_file.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/files/safe_file.h"
#include "platform/format/date_time.h"
#include "session/gravar_linha_registro.h"

#include <QDir>
#include <QFileInfo>

namespace talmo::reports {

const std::array<CommissionFileField, 20>& commissionFileFields()
{
    static const std::array<CommissionFileField, 20> fields{{
        {u"Data", u"Data da Venda"},
        {u"Numérico", u"Pedido"},
        {u"Numérico", u"Valor Venda"},
        {u"Numérico", u"Código do Cliente"},
        {u"Alfa-Numérico", u"Nome Fantasia do Cliente"},
        {u"Numérico", u"Código do Produto"},
        {u"Alfa-Numérico", u"Descrição do Produto"},
        {u"Numérico", u"Peso"},
        {u"Numérico", u"Venda"},
        {u"Numérico", u"Tabela"},
        {u"Numérico", u"Venda Bruta"},
        {u"Numérico", u"Comissão"},
        {u"Alfa-Numérico", u"Número do Título"},
        {u"Numérico", u"Valor Titulo"},
        {u"Data", u"Data da Baixa"},
        {u"Numérico", u"Percentual"},
        {u"Numérico", u"Valor da Comissão"},
        {u"Numérico", u"Valor Debitado"},
        {u"Numérico", u"Base de Desconto"},
        {u"Data", u"Data Liquidação"},
    }};
    return fields;
}

QString commissionFileName(const QDate& dataIni, const QDate& dataFim, qint64 agente, qint64 empresa)
{
    auto semBarras = [](const QDate& d) { return format::shortDate(d).remove(u'/'); };
    // The four values go in with a single arg call, so a percent sign inside one of them could not
    // be taken for a placeholder.
    return QStringLiteral("comissoes%1_%2_%3_%4.txt")
        .arg(semBarras(dataIni), semBarras(dataFim), QString::number(agente), QString::number(empresa));
}

namespace {

// A text value with the characters that would break the line's fields blanked.
QString limpo(const char* coluna)
{
    // The result keeps the column's own name through the alias, as both %1 marks receive the same
    // text.
    return QStringLiteral("REPLACE(REPLACE(REPLACE(X.%1, ';', ' '), CHR(13), ' '), CHR(10), ' ') AS %1")
        .arg(QLatin1String(coluna));
}

QString deQuery(const QStringList& colunas, const QString& sql)
{
    // The report's statement goes in unchanged as the inner view X, so its bind names stay valid
    // and the report's bind functions also serve here.
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(",\n       ")) + QStringLiteral("\n  FROM (\n")
           + sql + QStringLiteral("\n) X");
}

} // namespace

QString CommissionFile::commissionSql()
{
    // The list order is the field order of the file. Commission rows have no deduction, so
    // positions 18 to 20 are filled with 0, 0 and a blank to keep the line at twenty fields.
    static const QString sql = deQuery(
        {
            QStringLiteral("X.DATA_FATURAMENTO"),
            QStringLiteral("X.NUMERO_PEDIDO"),
            QStringLiteral("X.VALOR_NOTA"),
            QStringLiteral("X.CODIGO_CLIENTE"),
            limpo("RAZAO_SOCIAL_CLIENTE"),
            QStringLiteral("X.CODIGO_PRODUTO"),
            limpo("DESCRICAO_PRODUTO"),
            QStringLiteral("X.QUANTIDADE_PESO"),
            QStringLiteral("X.VALOR_UNITARIO_LIQUIDO"),
            QStringLiteral("X.VALOR_UNITARIO_TABELA"),
            QStringLiteral("X.VALOR_TOTAL"),
            QStringLiteral("X.COMISSAO"),
            limpo("NUMERO_TITULO"),
            QStringLiteral("X.VALOR_TITULO"),
            QStringLiteral("X.DATA_BAIXA"),
            QStringLiteral("X.PERC"),
            QStringLiteral("X.VALOR_COMISSAO"),
            QStringLiteral("0 AS VALOR_DESCONTO"),
            QStringLiteral("0 AS VALOR_DEVOLUCAO"),
            QStringLiteral("' ' AS DATA_DEVOLUCAO"),
        },
        CommissionQueries::relatorioSql());
    return sql;
}

QString CommissionFile::deductionSql()
{
    // The deduction's own VALOR_COMISSAO, VALOR_BASE and DATA_BAIXA move to positions 18, 19 and
    // 20, and the places they hold on a commission line stay blank. That way a deduction of 50
    // lands in field 18 and not among the commissions in field 17.
    static const QString sql = deQuery(
        {
            QStringLiteral("X.DATA_FATURAMENTO"),
            QStringLiteral("X.NUMERO_PEDIDO"),
            QStringLiteral("' ' AS VALOR_NOTA"),
            QStringLiteral("X.CODIGO_CLIENTE"),
            limpo("RAZAO_SOCIAL_CLIENTE"),
            QStringLiteral("' ' AS CODIGO_PRODUTO"),
            QStringLiteral("' ' AS DESCRICAO_PRODUTO"),
            QStringLiteral("' ' AS QUANTIDADE_PESO"),
            QStringLiteral("' ' AS VALOR_UNITARIO_LIQUIDO"),
            QStringLiteral("' ' AS VALOR_UNITARIO_TABELA"),
            QStringLiteral("' ' AS VALOR_TOTAL"),
            QStringLiteral("X.COMISSAO"),
            limpo("NUMERO_TITULO"),
            QStringLiteral("' ' AS VALOR_TITULO"),
            QStringLiteral("' ' AS DATA_BAIXA"),
            QStringLiteral("' ' AS PERC"),
            QStringLiteral("' ' AS VALOR_COMISSAO"),
            QStringLiteral("X.VALOR_COMISSAO AS VALOR_DESCONTO"),
            QStringLiteral("X.VALOR_BASE AS VALOR_DEVOLUCAO"),
            QStringLiteral("X.DATA_BAIXA AS DATA_DEVOLUCAO"),
        },
        CommissionQueries::subRelatorioSql());
    return sql;
}

// The database is only borrowed and has to outlive this object, since write uses it again for the
// deductions.
CommissionFile::CommissionFile(db::Database* database) : m_database(database) {}

// Defined here because the header only declares db::Query, and unique_ptr needs the complete type
// to delete it.
CommissionFile::~CommissionFile() = default;

bool CommissionFile::open(const CommissionFilter& filter)
{
    // Kept for write, so that the deductions are selected with the same filter as the commissions.
    m_filter = filter;
    m_commissions = std::make_unique<db::Query>();
    m_commissions->setDatabase(m_database);
    m_commissions->setSql(commissionSql());
    CommissionQueries::bindRelatorio(*m_commissions, filter);
    m_commissions->open();
    return !m_commissions->isEmpty();
}

void CommissionFile::write(const QString& path, int qtdColunas, const Progress& progress)
{
    // Checked before the SafeFile is created, so a call without a successful open does not touch
    // the path.
    if (!m_commissions || !m_commissions->isActive())
        throw CommissionFileError(QStringLiteral("Comissões não consultadas"));
    auto avisar = [&](Stage stage, int done, int total) {
        // An empty std::function throws when it is called, and progress is optional.
        if (progress)
            progress(stage, done, total);
    };
    // Declared outside the try block because the file must live on through the writing and up to
    // the commit.
    std::unique_ptr<files::SafeFile> destino;
    try {
        destino = std::make_unique<files::SafeFile>(path);
    } catch (const files::FileError& e) {
        throw CommissionFileError(e.message());
    }
    QIODevice& arquivo = destino->device();
    try {
        db::Query& comissoes = *m_commissions;
        const int total = comissoes.recordCount();
        comissoes.first();
        avisar(Stage::Commissions, 0, total);
        for (int feitas = 0; !comissoes.eof(); comissoes.next()) {
            session::GravarLinhaRegistro(comissoes, qtdColunas, QStringLiteral(";"), 1, arquivo);
            // Counted after the line is written, so the first report after the opening 0 is 1.
            avisar(Stage::Commissions, ++feitas, total);
        }
        comissoes.close();

        db::Query abatimentos;
        abatimentos.setDatabase(m_database);
        abatimentos.setSql(deductionSql());
        CommissionQueries::bindSubRelatorio(abatimentos, m_filter, m_filter.agente);
        abatimentos.open();
        // Without deductions the second stage is never reported, so a caller cannot wait for it as
        // a sign of the end.
        if (!abatimentos.isEmpty()) {
            const int linhas = abatimentos.recordCount();
            abatimentos.first();
            avisar(Stage::Deductions, 0, linhas);
            for (int feitas = 0; !abatimentos.eof(); abatimentos.next()) {
                session::GravarLinhaRegistro(abatimentos, qtdColunas, QStringLiteral(";"), 1, arquivo);
                avisar(Stage::Deductions, ++feitas, linhas);
            }
        }
    } catch (const CommissionFileError&) {
        // Passed on as it is; the handler below would otherwise wrap it a second time, as it is a
        // std::exception too.
        throw;
    } catch (const std::exception& e) {
        // What was written is dropped; the file at `path` stays as it was.
        throw CommissionFileError(QString::fromUtf8(e.what()));
    }
    try {
        // Reached only when both groups of lines are written, which is what keeps a partial file
        // from replacing the old one.
        destino->commit();
    } catch (const files::FileError& e) {
        throw CommissionFileError(e.message());
    }
}

} // namespace talmo::reports

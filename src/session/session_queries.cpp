/*
 * Answers short questions about companies, the configuration and the server's clock, each with a
 * new Query that is released on return. LogotipoEmpresa and EmpresaAtual depend on the company
 * held by the database session, so it must be set before they are called. LogotipoEmpresa turns
 * errors into an empty result; the other functions let them reach the caller.
 */
#include "session/session_queries.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"

#include <QRegularExpression>
#include <memory>

namespace talmo::session {

using talmo::db::Query;

QString NomeEmpresa(double codigo)
{
    if (codigo <= 0)
        return QStringLiteral("<Todas>");
    auto q = std::make_unique<Query>();
    q->setSql(QStringLiteral("select RAZAO_SOCIAL NOME from TALMO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q->paramByName(QStringLiteral("empresa")).setAsFloat(codigo);
    q->open();
    QString nome = q->fieldByName(QStringLiteral("NOME")).asString();
    // Accented letters stay as they are: "São Paulo" becomes "SãO PAULO".
    for (QChar& c : nome)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return nome;
}

std::optional<QImage> LogotipoEmpresa()
{
    try {
        auto q = std::make_unique<Query>();
        // The server supplies the company code itself, so the logo follows the latest SET_EMPRESA
        // of the session and no parameter is bound.
        q->setSql(QStringList{QStringLiteral("SELECT LOGOTIPO FROM TALMO_FIS.EMPRESA"),
                              QStringLiteral(" WHERE CODIGO_EMPRESA = TALMO.PKG_TALMO.GET_EMPRESA")});
        q->open();
        if (q->isEmpty())
            return std::nullopt;
        const db::Field& logotipo = q->fieldByName(QStringLiteral("LOGOTIPO"));
        if (logotipo.isNull())
            return std::nullopt;
        QImage imagem;
        if (!imagem.loadFromData(logotipo.asBytes(), "BMP"))
            return std::nullopt;
        return imagem;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QVariant ValorConfiguracao(const QString& coluna)
{
    // The name is placed into the statement text; only a bare identifier is safe there.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*$"));
    // A column name cannot be a bind parameter, which is why it is joined into the text below. A
    // name with a blank, comma or parenthesis inside throws before any query is made.
    if (!identificador.match(coluna).hasMatch())
        throw db::DatabaseError(QStringLiteral("Nome de coluna de configuração inválido: \"%1\"").arg(coluna));
    auto q = std::make_unique<Query>();
    q->setSql(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM TALMO.CONFIG_TALMO"));
    q->open();
    // The default QVariant is invalid, and isNull answers true for it.
    if (q->isEmpty())
        return QVariant();
    return q->fieldByName(coluna).value();
}

// Reads the code back from the server instead of keeping a copy, so it also reflects what the
// connect callback set.
QVariant EmpresaAtual()
{
    auto q = std::make_unique<Query>();
    q->setSql(QStringLiteral("select TALMO.PKG_TALMO.Get_Empresa EMPRESA from dual"));
    q->open();
    return QVariant(q->fieldByName(QStringLiteral("EMPRESA")).asInteger());
}

QDateTime DataHoraServidor()
{
    auto q = std::make_unique<Query>();
    // Oracle turns an unquoted alias into upper case; the quotes keep "Data" as it is asked for
    // below.
    q->setSql(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q->open();
    return q->fieldByName(QStringLiteral("Data")).asDateTime();
}

// Unlike NomeEmpresa, it has no special case for 0 or less: such a code is queried like any other.
QString RamoAtividadeEmpresa(double codigo)
{
    auto q = std::make_unique<Query>();
    q->setSql(QStringList{QStringLiteral("SELECT RAMO_ATIVIDADE FROM TALMO_FIS.EMPRESA "),
                          QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ")});
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigo);
    q->open();
    return q->fieldByName(QStringLiteral("RAMO_ATIVIDADE")).asString();
}

} // namespace talmo::session

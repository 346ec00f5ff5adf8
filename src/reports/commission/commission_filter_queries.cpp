/*
 * Builds the SQL texts that look up and check a company, a sales team or an agent, narrowed to the
 * connected database user by comparing with USER inside the SQL. Nothing runs here: the caller
 * takes a text, binds any named parameter in it and opens it. The two agent functions share one
 * builder, which writes a team code into the text only after codigoEquipeValido has accepted it.
 */
#include "reports/commission/commission_filter_queries.h"

namespace talmo::reports::filter_queries {

// The ORDER BY covers the whole union and sorts by the joined text, not by number: "10 - ..."
// comes before "2 - ...".
QString empresas()
{
    return QStringLiteral(
        "SELECT 0 AS \"Código\", '<Todas>' AS \"Razão Social\" FROM DUAL\n"
        "UNION ALL\n"
        "SELECT E.CODIGO_EMPRESA, E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL\n"
        "  FROM TALMO_FIS.EMPRESA E\n"
        " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA\n"
        "                              FROM TALMO.EMPRESAS_PERMITIDAS P\n"
        "                             WHERE P.USERNAME = USER)\n"
        " ORDER BY 2");
}

// EXISTS, unlike a join, gives one row per team however often the user is linked to it. An unknown
// code and a team the user is not linked to both give no row.
QString equipeVenda()
{
    return QStringLiteral(
        "SELECT EV.ID_EQUIPE_VENDA, EV.DESCRICAO\n"
        "  FROM TALMO_VEN.EQUIPE_VENDA EV\n"
        " WHERE EV.CODIGO_EQUIPE_VENDA = :codigo_equipe_venda\n"
        "   AND EXISTS (SELECT 1\n"
        "                 FROM TALMO_VEN.EQUIPE_VENDA_USUARIO EU\n"
        "                WHERE EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA\n"
        "                  AND EU.USERNAME = USER)");
}

QString equipesVendaPesquisa()
{
    return QStringLiteral(
        "SELECT EV.CODIGO_EQUIPE_VENDA AS \"Código\", EV.DESCRICAO AS \"Descricao\"\n"
        "  FROM TALMO_VEN.EQUIPE_VENDA EV\n"
        "  JOIN TALMO_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA\n"
        " WHERE EU.USERNAME = USER");
}

// Comparing with '0' to '9' is narrower than QChar::isDigit, which also takes the digits of other
// scripts. "012" passes; "1 2", "-1" and an empty text do not.
bool codigoEquipeValido(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

namespace {

// A user linked to a team with VISUALIZA_PEDIDO_EQUIPE = 1 sees all its agents; with 0 or null,
// only the agent that is his own entity. DISTINCT folds an agent reached through several teams
// into one row.
QString agentes(const QString& equipe, bool titulos)
{
    const QString colunas = titulos ? QStringLiteral("R.CODIGO_REPRESENTANTE AS \"Código\", "
                                                     "R.NOME_FANTASIA AS \"Nome Fantasia\", "
                                                     "R.RAZAO_SOCIAL AS \"Razão Social\"")
                                    : QStringLiteral("R.CODIGO_REPRESENTANTE, R.NOME_FANTASIA, R.RAZAO_SOCIAL");
    // The OR stands in brackets and the text ends inside its WHERE, so that further AND conditions
    // can be appended.
    QString sql = QStringLiteral(
                      "SELECT DISTINCT %1\n"
                      "  FROM TALMO_VEN.V_ENTIDADE E\n"
                      "  JOIN TALMO_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE\n"
                      "  JOIN TALMO_VEN.EQUIPE_VENDA_MEMBRO EVM ON EVM.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
                      "  JOIN TALMO_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = EVM.ID_EQUIPE_VENDA\n"
                      "  JOIN (SELECT DISTINCT EVU.ID_EQUIPE_VENDA, EVU.USERNAME, EVU.VISUALIZA_PEDIDO_EQUIPE,\n"
                      "               F.ID_ENTIDADE\n"
                      "          FROM TALMO_VEN.EQUIPE_VENDA_USUARIO EVU\n"
                      "          JOIN TALMO_RH.FUNCIONARIO F ON F.USERNAME = EVU.USERNAME\n"
                      "         WHERE EVU.USERNAME = TRIM(USER)) EU ON EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA\n"
                      " WHERE (EU.VISUALIZA_PEDIDO_EQUIPE = 1\n"
                      "        OR (NVL(EU.VISUALIZA_PEDIDO_EQUIPE, 0) = 0 AND R.ID_ENTIDADE = EU.ID_ENTIDADE))")
                      .arg(colunas);
    // The lookup dialog takes a whole statement, so the team goes into its
    // text: only as digits, which need no escaping.
    if (equipe != QLatin1String("0"))
        sql += codigoEquipeValido(equipe) ? QStringLiteral("\n   AND EV.CODIGO_EQUIPE_VENDA = '%1'").arg(equipe)
                                          : QStringLiteral("\n   AND 1 = 0");
    // "0" adds no condition, "12" adds one on the code '12', and "" or "1x" add 1 = 0, which keeps
    // the statement valid but without rows.
    return sql;
}

} // namespace

QString agentesPesquisa(const QString& equipe)
{
    return agentes(equipe, true);
}

QString agente(const QString& equipe)
{
    return agentes(equipe, false) + QStringLiteral("\n   AND R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE");
}

} // namespace talmo::reports::filter_queries

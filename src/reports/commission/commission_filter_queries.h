#pragma once

#include <QString>

// The statements of the commission window's filter: the company list, the
// sales team and the agent, for their lookups and for checking a typed code.
namespace talmo::reports::filter_queries {

// Q_Empresa: "<Todas>" (code 0) and the companies the connected user may
// see, ordered by their text; columns "Código" and "Razão Social".
QString empresas();

// The sales team of code :codigo_equipe_venda linked to the connected user
// (ID_EQUIPE_VENDA, DESCRICAO).
QString equipeVenda();
// The connected user's sales teams for the lookup ("Código", "Descricao").
QString equipesVendaPesquisa();

// Whether the sales-team field holds a code the statements may use: digits
// only. A pasted text gets past the field's key filter.
bool codigoEquipeValido(const QString& texto);

// The agents the connected user may see, in the sales team of the field's
// text ("0": any of the user's teams; a text that is no code: none). With
// titles for the lookup ("Código", "Nome Fantasia", "Razão Social");
// without, restricted to the agent :CODIGO_REPRESENTANTE.
QString agentesPesquisa(const QString& equipe);
QString agente(const QString& equipe);

} // namespace talmo::reports::filter_queries

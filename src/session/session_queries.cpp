#include "session/session_queries.h"

#include "platform/db/query.h"

#include <memory>

namespace talmo::session {

using talmo::db::Query;

QDateTime DataHoraServidor()
{
    auto q = std::make_unique<Query>();
    q->setSql(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q->open();
    return q->fieldByName(QStringLiteral("Data")).asDateTime();
}

QVariant EmpresaAtual()
{
    auto q = std::make_unique<Query>();
    q->setSql(QStringLiteral("select TALMO.PKG_TALMO.Get_Empresa EMPRESA from dual"));
    q->open();
    return QVariant(q->fieldByName(QStringLiteral("EMPRESA")).asInteger());
}

} // namespace talmo::session

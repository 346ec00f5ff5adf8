#pragma once

#include <QString>

namespace talmo::services::logistics {

// The transport-management service's namespaces. The serializer's URIs are
// the standard ones of the platform the service runs on.
QString targetNamespace();           // of ICTe, ICargas, IMDFe, INFe
QString dataContractRoot();
QString arraysNamespace();           // arrays of strings, ints, anyType values
QString messageNamespace();          // StreamBody
QString insuranceNamespace();        // ATMWebSvrPortType

// A data-contract namespace from its dotted name: Dominio.ObjetosDeValor,
// Dominio.Enumeradores and SGT.WebService stand whole, every other name
// below Dominio.ObjetosDeValor; "arrays" and "message" name the two above.
QString dataContractNamespace(const QString& name);

} // namespace talmo::services::logistics

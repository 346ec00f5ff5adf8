/*
 * Builds the XML namespace strings that the contracts are registered under. Five functions return
 * fixed URIs, and dataContractNamespace() maps a short dotted name to one of them or to a URI
 * below dataContractRoot(). Callers append text directly to some of these values, so a trailing
 * slash, or the lack of one, is part of the contract. The functions keep no state and can be
 * called in any order, also before this unit's dynamic initialisers have run.
 */
#include "services/logistics/namespaces.h"

namespace talmo::services::logistics {

// Ends in a slash because registerDocumentInterface() appends the interface name straight after it
// to form the SOAP action. Parameters of string and of nillable simple types are registered under
// it too.
QString targetNamespace()
{
    // The characters of a QStringLiteral sit in this module's read-only data and copies share
    // them, so a copy must not be used after the module is unloaded.
    return QStringLiteral("http://tempuri.org/");
}

// The prefix for data-contract names. The trailing slash is needed, since dataContractNamespace()
// joins the name on without adding a separator.
QString dataContractRoot()
{
    // Not a complete namespace by itself; a dotted contract name has to follow.
    return QStringLiteral("http://schemas.datacontract.org/2004/07/");
}

// A complete namespace with no trailing slash, since nothing is appended to it.
// dataContractNamespace() returns it for the name "arrays", under which the catalogue lists
// ArrayOfanyType, ArrayOfint and ArrayOfstring.
QString arraysNamespace()
{
    return QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
}

// Also complete as it stands. paramRegistration() uses it directly for byte-stream parameters, and
// dataContractNamespace() returns it for "message".
QString messageNamespace()
{
    return QStringLiteral("http://schemas.microsoft.com/Message");
}

// Has no closing separator: registerInto() adds the "#" itself when it builds the SOAP action of
// the insurance interface.
QString insuranceNamespace()
{
    return QStringLiteral("urn:ATMWebSvr");
}

// Compares the whole name, case-sensitively, from the special cases down to the general rule. No
// name is rejected: a misspelt one drops through to the last return and gives a well-formed URI
// that matches no contract, so a spelling error shows up only when messages are exchanged.
QString dataContractNamespace(const QString& name)
{
    // The two aliases have to be tested before the general rule, which would otherwise place
    // "arrays" and "message" below Dominio.ObjetosDeValor.
    if (name == u"arrays")
        return arraysNamespace();
    if (name == u"message")
        return messageNamespace();
    // These three already carry their full dotted path, so only the root goes in front. Without
    // the test, "Dominio.ObjetosDeValor" would come out with its own name doubled.
    // registerDocumentInterface() relies on the SGT.WebService case for the namespace of results.
    if (name == u"Dominio.ObjetosDeValor" || name == u"Dominio.Enumeradores" || name == u"SGT.WebService")
        return dataContractRoot() + name;
    // The shortened names used by the catalogue are completed here: "Embarcador.NFe" ends up as
    // the root followed by Dominio.ObjetosDeValor.Embarcador.NFe, and "CTe" as the root followed
    // by Dominio.ObjetosDeValor.CTe.
    return dataContractRoot() + QStringLiteral("Dominio.ObjetosDeValor.") + name;
}

} // namespace talmo::services::logistics

#pragma once

#include "services/logistics/catalogue.h"

#include <vector>

namespace talmo::soap {
class InvokableRegistry;
class RemotableTypeRegistry;
}

namespace talmo::services::logistics {

// Registers the contracts of the transport-management service (ICTe,
// ICargas, IMDFe, INFe with their transfer types) and of the
// cargo-insurance endorsement service (ATMWebSvrPortType) in the library's
// registries. Start-up calls it; later calls do nothing.
void registerAll();

// The library's registries. They belong to the library, not to the shared
// platform: they point into this module's tables and go when it is unloaded.
soap::InvokableRegistry& invokableRegistry();
soap::RemotableTypeRegistry& remotableTypeRegistry();

// The same registrations into the given registries (tests).
void registerInto(soap::InvokableRegistry& interfaces, soap::RemotableTypeRegistry& types);

const TypeCatalogue& catalogue();
// The four document-style interfaces and ATMWebSvrPortType, as tabled.
const std::vector<InterfaceTable>& interfaceTables();

} // namespace talmo::services::logistics

#pragma once

namespace talmo::services::logistics {

// The contracts as data (UTF-8 text), read by TypeCatalogue and InterfaceTable.
const char* typeCatalogueTable();
const char* icteTable();
const char* icargasTable();
const char* imdfeTable();
const char* infeTable();
const char* atmWebSvrTable();

} // namespace talmo::services::logistics

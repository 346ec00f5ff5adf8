#pragma once

#include "platform/soap/type_info.h"

#include <QString>

#include <deque>
#include <vector>

namespace talmo::services::logistics {

// One declared type of the catalogue with the names the library gives it.
struct CatalogueEntry {
    soap::TypeInfo info;
    QString shortNamespace;  // the dotted name of the tables
    QString className;       // properties class, array or enumeration
    QString elementClass;    // complex types only
    int declaredProperties = 0;
    int line = 0;
};

// The transfer types as the tables declare them. A table line:
//   ns <dotted name>
//   type <Name> (<property count>): <property> <Type>; ...   (optional elements)
//   fixed <Name> (<property count>): ...                     (elements always written)
//   array ArrayOf<Item>            (items: <Item> of the same namespace)
//   stream <Name>                  (a byte stream)
//   enum <Name>: <identifier>, ...
//   retorno <Name> = <payload type>       (result wrapper)
//   paginacao <Name> = <array type>       (page of rows)
// A type is named by its XML name, with @<dotted namespace> where the name
// alone is ambiguous; lines starting with blanks continue the previous one.
class TypeCatalogue {
public:
    explicit TypeCatalogue(const QString& table);  // throws SoapError naming the line

    const std::deque<CatalogueEntry>& entries() const { return entries_; }
    const CatalogueEntry* find(const QString& xmlName, const QString& shortNamespace) const;
    const CatalogueEntry& entryOf(const soap::TypeInfo* type) const;
    const soap::TypeInfo& resolve(const QString& reference, int line) const;

    // The catalogue types that values of the given types can hold, these
    // included, in declaration order.
    std::vector<const CatalogueEntry*> closure(const std::vector<const soap::TypeInfo*>& roots) const;

private:
    std::deque<CatalogueEntry> entries_;
};

struct OperationRow {
    QString name;
    struct Param {
        QString name;
        const soap::TypeInfo* type = nullptr;
        bool markedNillable = false;
    };
    std::vector<Param> params;
    const soap::TypeInfo* result = nullptr;
};

// An interface's operations, one line each, in registration order:
//   <Operation>(<param> <Type>[?], ...) <Result type>
// where ? marks a boolean, decimal or dateTime parameter as nillable.
struct InterfaceTable {
    QString name;
    std::vector<OperationRow> operations;
    static InterfaceTable parse(const QString& name, const QString& table, const TypeCatalogue& types);
};

} // namespace talmo::services::logistics

/*
 * Describes the simple XML Schema types the runtime knows and looks up types, properties and kind
 * names. Both builtin lookups walk one table that is built on first use and kept until the program
 * ends, so the addresses they hand out can be stored. The index found for a property also
 * addresses its value slot in an object.
 */
#include "platform/soap/type_info.h"

#include <array>

namespace talmo::soap {

namespace {

TypeInfo simple(Kind kind, const char* name)
{
    TypeInfo t;
    t.kind = kind;
    t.xmlName = QString::fromLatin1(name);
    t.nameSpace = QString::fromUtf16(kXsdNamespace);
    return t;
}

const std::array<TypeInfo, 8>& builtins()
{
    static const std::array<TypeInfo, 8> all{
        simple(Kind::String, "string"),   simple(Kind::Int, "int"),
        simple(Kind::Long, "long"),       simple(Kind::Boolean, "boolean"),
        simple(Kind::Decimal, "decimal"), simple(Kind::Double, "double"),
        simple(Kind::DateTime, "dateTime"), simple(Kind::AnyType, "anyType"),
    };
    return all;
}

} // namespace

int TypeInfo::propertyIndex(QStringView name) const
{
    // Names are compared case-sensitively, and the first match wins if a name occurs twice.
    for (size_t i = 0; i < properties.size(); ++i)
        if (properties[i].name == name)
            return int(i);
    return -1;
}

const TypeInfo* TypeInfo::builtin(QStringView xmlName)
{
    for (const TypeInfo& t : builtins())
        if (t.xmlName == xmlName)
            return &t;
    return nullptr;
}

const TypeInfo& TypeInfo::builtin(Kind kind)
{
    for (const TypeInfo& t : builtins())
        if (t.kind == kind)
            return t;
    // Bytes, Enum, Array and Complex are not in the table, so asking for one of them ends here.
    throw std::logic_error("no built-in type of that kind");
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::String: return QStringLiteral("string");
    case Kind::Int: return QStringLiteral("int");
    case Kind::Long: return QStringLiteral("long");
    case Kind::Boolean: return QStringLiteral("boolean");
    case Kind::Decimal: return QStringLiteral("decimal");
    case Kind::Double: return QStringLiteral("double");
    case Kind::DateTime: return QStringLiteral("dateTime");
    case Kind::AnyType: return QStringLiteral("anyType");
    case Kind::Bytes: return QStringLiteral("byte stream");
    case Kind::Enum: return QStringLiteral("enumeration");
    case Kind::Array: return QStringLiteral("array");
    case Kind::Complex: return QStringLiteral("complex type");
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return {};
}

} // namespace talmo::soap

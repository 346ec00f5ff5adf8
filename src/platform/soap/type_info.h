#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace talmo::soap {

inline constexpr char16_t kXsdNamespace[] = u"http://www.w3.org/2001/XMLSchema";
inline constexpr char16_t kXsiNamespace[] = u"http://www.w3.org/2001/XMLSchema-instance";

enum class Kind {
    String,
    Int,      // 32-bit
    Long,     // 64-bit
    Boolean,
    Decimal,  // kept as its decimal text: no binary rounding of amounts
    Double,
    DateTime,
    AnyType,  // a simple value carrying its own xsi:type
    Bytes,    // a byte stream, base64 in the message
    Enum,
    Array,
    Complex,
};

struct TypeInfo;

struct PropertyInfo {
    QString name;
    const TypeInfo* type = nullptr;
};

// What the runtime knows of a remotable type: the published properties of a
// class, the item type of an array, the identifiers of an enumeration.
struct TypeInfo {
    Kind kind = Kind::String;
    QString xmlName;
    QString nameSpace;

    // Complex: properties in element order. When optionalProperties is set,
    // a property is written only once it was assigned.
    std::vector<PropertyInfo> properties;
    bool optionalProperties = true;

    // Array: the item type and the name of the item elements.
    const TypeInfo* itemType = nullptr;
    QString itemName;

    // Enumeration: identifiers in ordinal order.
    QStringList values;

    int propertyIndex(QStringView name) const;
    bool isSimple() const { return kind != Kind::Array && kind != Kind::Complex; }

    // The XML Schema built-ins (string, int, long, boolean, decimal, double,
    // dateTime, anyType); nullptr for a name that is none of them.
    static const TypeInfo* builtin(QStringView xmlName);
    static const TypeInfo& builtin(Kind kind);
};

QString kindName(Kind kind);

} // namespace talmo::soap

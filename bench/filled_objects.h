/*
 * Builds a value for a type by walking its TypeInfo: object() makes an instance and asks filled()
 * for its properties, and filled() calls object() back for complex types. The depth handed along
 * grows with each step down, which ends the walk even where a type contains itself. The values are
 * fixed, so each run works on equal objects.
 */
#pragma once

// Objects of the logistics contracts with every property assigned, down to
// two levels of nesting: what the SOAP benchmarks write and read back.

#include "platform/soap/remotable.h"

#include <memory>

namespace talmo::bench {

using soap::AnyValue;
using soap::Decimal;
using soap::EnumValue;
using soap::Kind;
using soap::RemotableArray;
using soap::RemotableObject;
using soap::TypeInfo;
using soap::Value;

inline Value filled(const TypeInfo& t, int depth);

inline std::unique_ptr<RemotableObject> object(const TypeInfo& t, int depth)
{
    auto o = std::make_unique<RemotableObject>(t);
    for (int i = 0; i < int(t.properties.size()); ++i) {
        const TypeInfo& p = *t.properties[size_t(i)].type;
        // Started at depth 0, objects nested directly are filled at depths 1 and 2; at 2 only
        // simple properties are set.
        if (p.isSimple() || depth < 2)
            o->setAt(i, filled(p, depth + 1));
    }
    return o;
}

inline Value filled(const TypeInfo& t, int depth)
{
    switch (t.kind) {
    case Kind::String: return QStringLiteral("Frigorífico Exemplo Ltda - %1").arg(depth);
    case Kind::Int: return qint32(123456);
    case Kind::Long: return qint64(1234567890123);
    case Kind::Boolean: return true;
    case Kind::Decimal: return Decimal{QStringLiteral("1234567.89")};
    case Kind::Double: return -23.5505;
    case Kind::DateTime: return QDateTime(QDate(2024, 5, 17), QTime(14, 30), Qt::UTC);
    case Kind::AnyType: return AnyValue{QStringLiteral("x")};
    case Kind::Bytes: return QByteArray(64, 'b');
    case Kind::Enum: return EnumValue{int(t.values.size()) - 1};
    case Kind::Array: {
        // One item is enough. It sits one level below the array, so an array property of a depth 0
        // object holds an item at depth 2.
        auto a = std::make_unique<RemotableArray>(t);
        if (t.itemType->kind == Kind::Complex)
            a->append(object(*t.itemType, depth + 1));
        else
            a->append(filled(*t.itemType, depth + 1));
        return a;
    }
    case Kind::Complex: return object(t, depth);
    }
    return {};
}

} // namespace talmo::bench

/*
 * Holds SOAP values in memory and guards what may be stored in them. A value enters an object or
 * array through setAt or append, which both run checkValue against the declared type first, so
 * code reading it back can count on its variant alternative. Objects and arrays own their nested
 * values through unique_ptr, and a type is recognised by the address of its TypeInfo, which must
 * therefore outlive the values. An object also remembers which properties were assigned, and
 * sameValue takes that into account through isStored.
 */
#include "platform/soap/remotable.h"

#include "platform/soap/soap_error.h"

#include <QRegularExpression>

#include <atomic>

namespace talmo::soap {

namespace {

// Raised as the last step of the constructor and lowered at the end of the destructor, so a
// constructor that throws leaves the count unchanged.
std::atomic<long> g_instances{0};

// Properties of a type whose elements are always written start from the
// value an unset field carries, so that they serialize as such.
Value defaultValue(const TypeInfo& t)
{
    switch (t.kind) {
    case Kind::String: return QString();
    case Kind::Int: return qint32(0);
    case Kind::Long: return qint64(0);
    case Kind::Boolean: return false;
    case Kind::Decimal: return Decimal{QStringLiteral("0")};
    case Kind::Double: return 0.0;
    case Kind::Enum: return EnumValue{0};
    // Date-times, anyType values, byte streams, arrays and nested objects start null and are then
    // written as nil.
    default: return std::monostate{};
    }
}

} // namespace

Decimal Decimal::fromString(const QString& text)
{
    // Digits are needed on at least one side of the point and there is no exponent: 5. and .5 and
    // -12.50 pass, while a lone point, 1e3 and 1,5 throw.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        throw SoapError(QStringLiteral("'%1' is not a decimal number").arg(text.left(64)));
    // Only the surrounding white space is dropped, so +1.50 keeps its sign and its trailing zero.
    return Decimal{t};
}

// Null means no value or an empty pointer. A QString without text still counts as a value.
bool isNull(const Value& v)
{
    if (std::holds_alternative<std::monostate>(v))
        return true;
    if (auto* o = std::get_if<std::unique_ptr<RemotableObject>>(&v))
        return !*o;
    if (auto* a = std::get_if<std::unique_ptr<RemotableArray>>(&v))
        return !*a;
    return false;
}

bool sameValue(const Value& a, const Value& b)
{
    // Nulls are settled first, so an empty pointer equals an unset value although their variant
    // indexes differ, and the dereferences below meet no empty pointer.
    if (isNull(a) || isNull(b))
        return isNull(a) && isNull(b);
    if (a.index() != b.index())
        return false;
    if (auto* x = std::get_if<std::unique_ptr<RemotableObject>>(&a)) {
        const RemotableObject& l = **x;
        const RemotableObject& r = *std::get<std::unique_ptr<RemotableObject>>(b);
        if (&l.type() != &r.type())
            return false;
        for (int i = 0; i < int(l.type().properties.size()); ++i) {
            // A property stored on one side only makes the objects differ, even if its value is
            // null.
            if (l.isStored(i) != r.isStored(i))
                return false;
            if (l.isStored(i) && !sameValue(l.at(i), r.at(i)))
                return false;
        }
        return true;
    }
    if (auto* x = std::get_if<std::unique_ptr<RemotableArray>>(&a)) {
        const RemotableArray& l = **x;
        const RemotableArray& r = *std::get<std::unique_ptr<RemotableArray>>(b);
        if (&l.type() != &r.type() || l.size() != r.size())
            return false;
        for (qsizetype i = 0; i < l.size(); ++i)
            if (!sameValue(l.at(i), r.at(i)))
                return false;
        return true;
    }
    if (auto* x = std::get_if<double>(&a)) {
        const double r = std::get<double>(b);
        // NaN is unequal to itself, so the second half is what lets two NaN values count as the
        // same.
        return *x == r || (*x != *x && r != r);
    }
    if (auto* x = std::get_if<QDateTime>(&a)) {
        const QDateTime& r = std::get<QDateTime>(b);
        // QDateTime compares moments in time, so 12:00 UTC and 13:00 at offset +01:00 would be
        // equal without the second test.
        return *x == r && x->timeSpec() == r.timeSpec();
    }
    // Decimals compare by their text here, so 1.0 and 1.00 are different values.
    return a == b;
}

// Each kind takes exactly one variant alternative, with no widening: a qint32 given to a Long
// property is refused.
void checkValue(const TypeInfo& t, const Value& v, const QString& where)
{
    if (isNull(v))
        return;
    bool ok = false;
    switch (t.kind) {
    case Kind::String: ok = std::holds_alternative<QString>(v); break;
    case Kind::Int: ok = std::holds_alternative<qint32>(v); break;
    case Kind::Long: ok = std::holds_alternative<qint64>(v); break;
    case Kind::Boolean: ok = std::holds_alternative<bool>(v); break;
    case Kind::Decimal: ok = std::holds_alternative<Decimal>(v); break;
    case Kind::Double: ok = std::holds_alternative<double>(v); break;
    case Kind::DateTime: ok = std::holds_alternative<QDateTime>(v); break;
    case Kind::AnyType: ok = std::holds_alternative<AnyValue>(v); break;
    case Kind::Bytes: ok = std::holds_alternative<QByteArray>(v); break;
    case Kind::Enum:
        if (auto* e = std::get_if<EnumValue>(&v)) {
            if (e->ordinal < 0 || e->ordinal >= t.values.size())
                throw SoapError(QStringLiteral("%1: %2 is no value of %3").arg(where).arg(e->ordinal).arg(t.xmlName));
            ok = true;
        }
        break;
    case Kind::Array:
        // Arrays and objects must carry the very same TypeInfo instance; an equal copy at another
        // address is refused.
        if (auto* a = std::get_if<std::unique_ptr<RemotableArray>>(&v))
            ok = &(*a)->type() == &t;
        break;
    case Kind::Complex:
        if (auto* o = std::get_if<std::unique_ptr<RemotableObject>>(&v))
            ok = &(*o)->type() == &t;
        break;
    }
    if (!ok)
        throw SoapError(QStringLiteral("%1 takes a value of type %2").arg(where, t.xmlName));
}

RemotableObject::RemotableObject(const TypeInfo& type)
    : type_(&type)
{
    if (type.kind != Kind::Complex)
        throw SoapError(QStringLiteral("%1 is not a complex type").arg(type.xmlName));
    values_.reserve(type.properties.size());
    // Each property gets one slot, at the same index as in the TypeInfo.
    for (const PropertyInfo& p : type.properties)
        values_.push_back(type.optionalProperties ? Value{} : defaultValue(*p.type));
    specified_.assign(type.properties.size(), false);
    ++g_instances;
}

RemotableObject::~RemotableObject()
{
    // Each reference is cleared before its object goes, so no owner ever
    // sees a freed object through its own property.
    for (Value& v : values_) {
        if (auto* o = std::get_if<std::unique_ptr<RemotableObject>>(&v)) {
            // Moving out leaves an empty pointer in the slot. The object is destroyed at the end
            // of this loop pass, after the slot has been reset.
            std::unique_ptr<RemotableObject> owned = std::move(*o);
            v = std::monostate{};
        }
    }
    for (Value& v : values_) {
        if (auto* a = std::get_if<std::unique_ptr<RemotableArray>>(&v)) {
            std::unique_ptr<RemotableArray> owned = std::move(*a);
            v = std::monostate{};
        }
    }
    --g_instances;
}

long RemotableObject::instances()
{
    return g_instances.load();
}

int RemotableObject::indexOf(QStringView property) const
{
    const int i = type_->propertyIndex(property);
    if (i < 0)
        throw SoapError(QStringLiteral("%1 has no property %2").arg(type_->xmlName, property.toString()));
    return i;
}

void RemotableObject::setAt(int index, Value value)
{
    // at() throws std::out_of_range on a bad index, ahead of the unchecked accesses below.
    const PropertyInfo& p = type_->properties.at(size_t(index));
    // The check runs before the slot changes, so a refused value leaves the old one and its
    // assigned mark in place.
    checkValue(*p.type, value, type_->xmlName + u'.' + p.name);
    values_[size_t(index)] = std::move(value);
    specified_[size_t(index)] = true;
}

void RemotableObject::set(QStringView property, Value value)
{
    setAt(indexOf(property), std::move(value));
}

void RemotableObject::setEnum(QStringView property, QStringView identifier)
{
    const int i = indexOf(property);
    const TypeInfo& t = *type_->properties[size_t(i)].type;
    // A property that is no enumeration gets -1 just like an unknown identifier, so both end in
    // the same error. With identifiers A, B, C, the text C gives ordinal 2.
    const int ordinal = t.kind == Kind::Enum ? int(t.values.indexOf(identifier.toString())) : -1;
    if (ordinal < 0)
        throw SoapError(QStringLiteral("'%1' is no value of %2").arg(identifier.toString(), t.xmlName));
    setAt(i, EnumValue{ordinal});
}

RemotableObject* RemotableObject::setObject(QStringView property, std::unique_ptr<RemotableObject> object)
{
    // The address is taken before the move empties the pointer. It stays valid until the property
    // is set again or this object is destroyed.
    RemotableObject* raw = object.get();
    set(property, std::move(object));
    return raw;
}

RemotableArray* RemotableObject::setArray(QStringView property, std::unique_ptr<RemotableArray> array)
{
    RemotableArray* raw = array.get();
    set(property, std::move(array));
    return raw;
}

const Value& RemotableObject::get(QStringView property) const
{
    return values_[size_t(indexOf(property))];
}

bool RemotableObject::isAssigned(QStringView property) const
{
    return specified_[size_t(indexOf(property))];
}

RemotableArray::RemotableArray(const TypeInfo& arrayType)
    : type_(&arrayType)
{
    // append dereferences itemType unchecked, so an array type without one is refused here.
    if (arrayType.kind != Kind::Array || !arrayType.itemType)
        throw SoapError(QStringLiteral("%1 is not an array type").arg(arrayType.xmlName));
}

RemotableArray::~RemotableArray()
{
    for (Value& v : items_) {
        if (auto* o = std::get_if<std::unique_ptr<RemotableObject>>(&v)) {
            std::unique_ptr<RemotableObject> owned = std::move(*o);
            v = std::monostate{};
        }
    }
}

void RemotableArray::append(Value item)
{
    checkValue(*type_->itemType, item, type_->xmlName + QStringLiteral(" item"));
    // checkValue lets null through whatever the type, so the array itself has to refuse it; only
    // items of a complex type may be null.
    if (isNull(item) && type_->itemType->kind != Kind::Complex)
        throw SoapError(QStringLiteral("%1 holds no empty items").arg(type_->xmlName));
    items_.push_back(std::move(item));
}

RemotableObject* RemotableArray::appendObject(std::unique_ptr<RemotableObject> object)
{
    RemotableObject* raw = object.get();
    append(std::move(object));
    return raw;
}

} // namespace talmo::soap

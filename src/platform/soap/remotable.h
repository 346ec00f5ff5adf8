#pragma once

#include "platform/soap/type_info.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>
#include <variant>
#include <vector>

namespace talmo::soap {

class RemotableObject;
class RemotableArray;

// xs:decimal as its text, so that amounts travel exactly as given.
struct Decimal {
    QString text;
    static Decimal fromString(const QString& text); // throws SoapError unless a decimal
    bool operator==(const Decimal&) const = default;
};

struct EnumValue {
    int ordinal = 0;
    bool operator==(const EnumValue&) const = default;
};

// An anyType value: a string, int, long, boolean, double or date-time.
struct AnyValue {
    QVariant value;
    bool operator==(const AnyValue& o) const { return value.metaType() == o.value.metaType() && value == o.value; }
};

using Value = std::variant<std::monostate, QString, qint32, qint64, bool, Decimal, double, QDateTime,
                           AnyValue, QByteArray, EnumValue, std::unique_ptr<RemotableObject>,
                           std::unique_ptr<RemotableArray>>;

bool isNull(const Value& v);
// Deep comparison: same type, same assigned properties, same values.
bool sameValue(const Value& a, const Value& b);
// Throws SoapError unless v can be held by something of type t (null always can).
void checkValue(const TypeInfo& t, const Value& v, const QString& where);

// An instance of a registered complex type. It owns the objects in its
// properties and the arrays (with every object in them).
class RemotableObject {
public:
    explicit RemotableObject(const TypeInfo& type);
    ~RemotableObject();
    RemotableObject(const RemotableObject&) = delete;
    RemotableObject& operator=(const RemotableObject&) = delete;

    const TypeInfo& type() const { return *type_; }

    // Setters mark the property assigned; a null value assigned is written as nil.
    void set(QStringView property, Value value);
    void setString(QStringView property, const QString& value) { set(property, value); }
    void setInt(QStringView property, qint32 value) { set(property, value); }
    void setBool(QStringView property, bool value) { set(property, value); }
    void setEnum(QStringView property, QStringView identifier);
    RemotableObject* setObject(QStringView property, std::unique_ptr<RemotableObject> object);
    RemotableArray* setArray(QStringView property, std::unique_ptr<RemotableArray> array);

    const Value& get(QStringView property) const;
    const Value& at(int index) const { return values_[size_t(index)]; }
    // The stored-check: written to the message or not.
    bool isStored(int index) const { return !type_->optionalProperties || specified_[size_t(index)]; }
    bool isAssigned(QStringView property) const;

    void setAt(int index, Value value);

    // Live instances, to show what an owner frees.
    static long instances();

private:
    int indexOf(QStringView property) const;

    const TypeInfo* type_;
    std::vector<Value> values_;
    std::vector<bool> specified_;
};

class RemotableArray {
public:
    explicit RemotableArray(const TypeInfo& arrayType);
    ~RemotableArray();
    RemotableArray(const RemotableArray&) = delete;
    RemotableArray& operator=(const RemotableArray&) = delete;

    const TypeInfo& type() const { return *type_; }
    void append(Value item);
    RemotableObject* appendObject(std::unique_ptr<RemotableObject> object);
    qsizetype size() const { return qsizetype(items_.size()); }
    const Value& at(qsizetype i) const { return items_[size_t(i)]; }

private:
    const TypeInfo* type_;
    std::vector<Value> items_;
};

} // namespace talmo::soap

#pragma once

#include "platform/soap/type_info.h"

#include <QHash>
#include <QString>

#include <vector>

namespace talmo::soap {

enum class TypeForm {
    Class,       // the class holding the properties
    Element,     // the element form of a class: same XML name and namespace
    Array,
    Enumeration,
};

struct TypeRegistration {
    QString unit;       // the set of registrations it belongs to
    QString className;  // the library's own name, unique within the unit
    QString xmlName;
    QString nameSpace;
    TypeForm form = TypeForm::Class;
    const TypeInfo* type = nullptr;
};

// The runtime's registry of remotable types: classes, their element forms,
// arrays and enumerations under their XML names and namespaces. Filled once
// at load, read afterwards. It points into the type descriptions of the
// module that registered them, so that module keeps the instance it fills.
class RemotableTypeRegistry {
public:
    // A second registration of one XML name and namespace must describe the
    // same type: two meanings of one name would make messages ambiguous.
    void registerType(const TypeRegistration& registration);
    // The item-element name of an array-valued property of a registered class.
    void registerPropertyItemName(const QString& unit, const QString& className, const QString& property,
                                  const QString& itemName);

    const TypeInfo* find(const QString& xmlName, const QString& nameSpace) const;
    const TypeRegistration* findClass(const QString& unit, const QString& className) const;
    QString propertyItemName(const QString& unit, const QString& className, const QString& property) const;

    const std::vector<TypeRegistration>& registrations() const { return registrations_; }
    // Distinct types by form in one namespace (elements count with their class).
    int distinctCount(const QString& nameSpace, TypeForm form) const;
    QStringList namespaces() const;

private:
    std::vector<TypeRegistration> registrations_;
    QHash<QString, const TypeInfo*> byXmlName_;      // "ns\nname"
    QHash<QString, qsizetype> byClass_;              // "unit\nclass"
    QHash<QString, QString> itemNames_;              // "unit\nclass\nproperty"
};

} // namespace talmo::soap

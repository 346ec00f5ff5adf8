/*
 * Keeps registered types findable by XML name and by class. registerType checks a registration
 * completely before storing it in the list and both indexes, so a refused one leaves the registry
 * unchanged. Item names of array properties can be added only after their class, because they are
 * checked against its description.
 */
#include "platform/soap/type_registry.h"

#include "platform/soap/soap_error.h"

#include <QSet>

namespace talmo::soap {

namespace {

QString key(const QString& a, const QString& b)
{
    // The separator keeps apart pairs that would otherwise join to the same text, such as ab with
    // c and a with bc. Nested calls make a three-part key.
    return a + u'\n' + b;
}

} // namespace

void RemotableTypeRegistry::registerType(const TypeRegistration& r)
{
    if (!r.type || r.xmlName.isEmpty())
        throw SoapError(QStringLiteral("Type %1 registered without a description").arg(r.className));
    if (r.type->xmlName != r.xmlName || r.type->nameSpace != r.nameSpace)
        throw SoapError(QStringLiteral("Type %1 registered as {%2}%3 but describes {%4}%5")
                            .arg(r.className, r.nameSpace, r.xmlName, r.type->nameSpace, r.type->xmlName));
    const QString classKey = key(r.unit, r.className);
    if (byClass_.contains(classKey))
        throw SoapError(QStringLiteral("Class %1 registered twice in %2").arg(r.className, r.unit));
    const QString xmlKey = key(r.nameSpace, r.xmlName);
    const auto it = byXmlName_.constFind(xmlKey);
    // Several registrations may share an XML name as long as they point to the same TypeInfo
    // instance; another instance is refused even if its content is equal.
    if (it != byXmlName_.constEnd() && *it != r.type)
        throw SoapError(QStringLiteral("{%1}%2 registered for two different types").arg(r.nameSpace, r.xmlName));
    byXmlName_.insert(xmlKey, r.type);
    // Taken before the push, so the third registration gets index 2. An index survives growth of
    // the vector, which a pointer would not.
    byClass_.insert(classKey, qsizetype(registrations_.size()));
    registrations_.push_back(r);
}

void RemotableTypeRegistry::registerPropertyItemName(const QString& unit, const QString& className,
                                                     const QString& property, const QString& itemName)
{
    const TypeRegistration* c = findClass(unit, className);
    if (!c || c->type->kind != Kind::Complex)
        throw SoapError(QStringLiteral("Item name for %1.%2: no such class in %3").arg(className, property, unit));
    const int i = c->type->propertyIndex(property);
    if (i < 0 || c->type->properties[size_t(i)].type->kind != Kind::Array)
        throw SoapError(QStringLiteral("Item name for %1.%2: no such array property").arg(className, property));
    // Registering the same property again replaces its earlier item name.
    itemNames_.insert(key(key(unit, className), property), itemName);
}

const TypeInfo* RemotableTypeRegistry::find(const QString& xmlName, const QString& nameSpace) const
{
    return byXmlName_.value(key(nameSpace, xmlName), nullptr);
}

const TypeRegistration* RemotableTypeRegistry::findClass(const QString& unit, const QString& className) const
{
    const auto it = byClass_.constFind(key(unit, className));
    // The pointer is good only until the next registerType call, which may move the elements.
    return it == byClass_.constEnd() ? nullptr : &registrations_[size_t(*it)];
}

QString RemotableTypeRegistry::propertyItemName(const QString& unit, const QString& className,
                                                const QString& property) const
{
    // Gives an empty string where no item name was registered.
    return itemNames_.value(key(key(unit, className), property));
}

int RemotableTypeRegistry::distinctCount(const QString& nameSpace, TypeForm form) const
{
    // The set drops repeats, so two classes of one form that share an XML name count once.
    QSet<QString> names;
    for (const TypeRegistration& r : registrations_)
        if (r.nameSpace == nameSpace && r.form == form)
            names.insert(r.xmlName);
    return int(names.size());
}

QStringList RemotableTypeRegistry::namespaces() const
{
    QStringList all;
    // The result follows the order in which the namespaces were first registered.
    for (const TypeRegistration& r : registrations_)
        if (!all.contains(r.nameSpace))
            all.append(r.nameSpace);
    return all;
}

} // namespace talmo::soap

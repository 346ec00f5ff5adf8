/*
 * Keeps the SOAP interfaces a program declares and works out the effective contract of each
 * operation. An interface has to be registered first, with its method signatures; options,
 * operations, parameters and results are then added to it by name, and a name that does not fit
 * the signatures is refused with a SoapError. Registrations are optional refinements: contract()
 * starts from the signature and defaults and lays them on top. Lookups are linear and compare
 * names case-sensitively.
 */
#include "platform/soap/invokable_registry.h"

#include "platform/soap/soap_error.h"

#include <algorithm>

namespace talmo::soap {

// Returns null for an unknown name, which the registry's callers turn into a SoapError. Method
// names are unique within a registered interface, so the first match is the only one.
const MethodSignature* InterfaceType::method(QStringView name) const
{
    for (const MethodSignature& m : methods)
        if (m.name == name)
            return &m;
    return nullptr;
}

const OperationRegistration* RegisteredInterface::operation(QStringView name) const
{
    for (const OperationRegistration& r : operations)
        if (r.operation == name)
            return &r;
    return nullptr;
}

// The key is the pair of operation and parameter, because two operations may each have a parameter
// of the same name.
const ParamRegistration* RegisteredInterface::param(QStringView operation, QStringView name) const
{
    for (const ParamRegistration& r : params)
        if (r.operation == operation && r.param == name)
            return &r;
    return nullptr;
}

const ResultRegistration* RegisteredInterface::result(QStringView operation) const
{
    for (const ResultRegistration& r : results)
        if (r.operation == operation)
            return &r;
    return nullptr;
}

// Both checks run before anything is stored, so a refused interface leaves the registry unchanged.
void InvokableRegistry::registerInterface(InterfaceType type, const QString& nameSpace,
                                          const QString& wsdlEncoding)
{
    if (find(type.name))
        throw SoapError(QStringLiteral("Interface %1 registered twice").arg(type.name));
    // Compares each pair of methods once: with three methods the pairs are 1-0, 2-0 and 2-1.
    // Overloads are refused because everything later finds a method by name alone.
    for (size_t i = 0; i < type.methods.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (type.methods[i].name == type.methods[j].name)
                throw SoapError(QStringLiteral("%1 declares %2 twice").arg(type.name, type.methods[i].name));
    auto entry = std::make_unique<RegisteredInterface>();
    // Moved only after the checks, which still read the name and the methods from type.
    entry->type = std::move(type);
    entry->nameSpace = nameSpace;
    entry->wsdlEncoding = wsdlEncoding;
    // Each entry lives in its own allocation, so references from get() and pointers from find()
    // stay valid when the vector grows.
    interfaces_.push_back(std::move(entry));
}

// Gives the registration methods an entry they can change, and throws instead of creating one, so
// an interface must be registered before its details.
RegisteredInterface& InvokableRegistry::get(const QString& interfaceName)
{
    for (auto& i : interfaces_)
        if (i->type.name == interfaceName)
            return *i;
    throw SoapError(QStringLiteral("Interface %1 is not registered").arg(interfaceName));
}

const RegisteredInterface& InvokableRegistry::get(QStringView interfaceName) const
{
    if (const RegisteredInterface* i = find(interfaceName))
        return *i;
    throw SoapError(QStringLiteral("Interface %1 is not registered").arg(interfaceName.toString()));
}

void InvokableRegistry::registerDefaultSoapAction(const QString& interfaceName, const QString& action)
{
    get(interfaceName).defaultSoapAction = action;
}

void InvokableRegistry::registerInvokeOptions(const QString& interfaceName, InvokeOptions options)
{
    get(interfaceName).options = options;
}

// The signature must already declare the operation, and a second registration is an error rather
// than a replacement. The other detail registrations for parameters and results follow the same
// pattern, whereas the default action and the options are simply overwritten.
void InvokableRegistry::registerOperation(const QString& interfaceName, const OperationRegistration& r)
{
    RegisteredInterface& i = get(interfaceName);
    if (!i.type.method(r.operation))
        throw SoapError(QStringLiteral("%1 has no operation %2").arg(interfaceName, r.operation));
    if (i.operation(r.operation))
        throw SoapError(QStringLiteral("Operation %1.%2 registered twice").arg(interfaceName, r.operation));
    i.operations.push_back(r);
}

void InvokableRegistry::registerParam(const QString& interfaceName, const ParamRegistration& r)
{
    RegisteredInterface& i = get(interfaceName);
    const MethodSignature* m = i.type.method(r.operation);
    if (!m)
        throw SoapError(QStringLiteral("%1 has no operation %2").arg(interfaceName, r.operation));
    // The name has to occur in the signature, since contract() walks the declared parameters and
    // would never look up a misspelt registration.
    const bool declared = std::any_of(m->params.begin(), m->params.end(),
                                      [&](const ParamSignature& p) { return p.name == r.param; });
    if (!declared)
        throw SoapError(QStringLiteral("%1.%2 has no parameter %3").arg(interfaceName, r.operation, r.param));
    if (i.param(r.operation, r.param))
        throw SoapError(QStringLiteral("Parameter %1.%2.%3 registered twice").arg(interfaceName, r.operation, r.param));
    i.params.push_back(r);
}

void InvokableRegistry::registerResult(const QString& interfaceName, const ResultRegistration& r)
{
    RegisteredInterface& i = get(interfaceName);
    if (!i.type.method(r.operation))
        throw SoapError(QStringLiteral("%1 has no operation %2").arg(interfaceName, r.operation));
    if (i.result(r.operation))
        throw SoapError(QStringLiteral("Result of %1.%2 registered twice").arg(interfaceName, r.operation));
    i.results.push_back(r);
}

// The lookup that does not throw: null means unregistered, which registerInterface() relies on to
// detect duplicates.
const RegisteredInterface* InvokableRegistry::find(QStringView interfaceName) const
{
    for (const auto& i : interfaces_)
        if (i->type.name == interfaceName)
            return i.get();
    return nullptr;
}

QStringList InvokableRegistry::interfaceNames() const
{
    QStringList names;
    for (const auto& i : interfaces_)
        names.append(i->type.name);
    return names;
}

// Results keep registration order, and an unknown namespace gives an empty vector. The registry
// still owns the entries.
std::vector<const RegisteredInterface*> InvokableRegistry::inNamespace(QStringView nameSpace) const
{
    std::vector<const RegisteredInterface*> found;
    for (const auto& i : interfaces_)
        if (i->nameSpace == nameSpace)
            found.push_back(i.get());
    return found;
}

QString InvokableRegistry::soapAction(QStringView interfaceName, QStringView operation) const
{
    const RegisteredInterface& i = get(interfaceName);
    if (!i.type.method(operation))
        throw SoapError(QStringLiteral("%1 has no operation %2").arg(i.type.name, operation.toString()));
    QString action = i.defaultSoapAction;
    // Works on a copy, so the stored template stays reusable. With the template
    // "Calc/%operationName%" and the operation Add the result is "Calc/Add"; a template without
    // the placeholder gives the same action for every operation.
    action.replace(QLatin1String("%operationName%"), operation.toString());
    return action;
}

// Merges signature, defaults and registrations into one self-contained description. An unknown
// interface or operation throws, but a missing registration is no error and leaves the defaults in
// place.
OperationContract InvokableRegistry::contract(QStringView interfaceName, QStringView operation) const
{
    const RegisteredInterface& i = get(interfaceName);
    const MethodSignature* m = i.type.method(operation);
    if (!m)
        throw SoapError(QStringLiteral("%1 has no operation %2").arg(i.type.name, operation.toString()));
    OperationContract c;
    c.interfaceName = i.type.name;
    c.operation = m->name;
    c.interfaceNamespace = i.nameSpace;
    c.soapAction = soapAction(interfaceName, operation);
    c.documentStyle = i.options && i.options->documentStyle;
    // Follows the order of the signature, not that of registration, and includes parameters nobody
    // registered.
    for (const ParamSignature& p : m->params) {
        EffectiveParam e{p.name, p.type, false, false, i.nameSpace, {}};
        if (const ParamRegistration* r = i.param(m->name, p.name)) {
            e.registered = true;
            e.nillable = r->flags & IsNillable;
            // An empty namespace in the registration means the interface's own.
            e.nameSpace = r->nameSpace.isEmpty() ? i.nameSpace : r->nameSpace;
            e.itemName = r->itemName;
        }
        c.params.push_back(std::move(e));
    }
    c.resultType = m->result;
    c.resultName = QStringLiteral("return");
    c.resultNamespace = i.nameSpace;
    // The operation's registration is applied first so that a result registration can override it.
    // If the first names the result "Total" and the second "Sum", the contract says "Sum".
    if (const OperationRegistration* r = i.operation(m->name)) {
        if (!r->returnName.isEmpty())
            c.resultName = r->returnName;
        c.resultOptional = r->flags & IsOptional;
        c.resultNillable = r->flags & IsNillable;
    }
    if (const ResultRegistration* r = i.result(m->name)) {
        c.resultName = r->name;
        // Replaces the operation's IsNillable flag even when it is false here; resultOptional is
        // left as the operation set it.
        c.resultNillable = r->nillable;
        if (!r->nameSpace.isEmpty())
            c.resultNamespace = r->nameSpace;
    }
    return c;
}

} // namespace talmo::soap

/*
 * Turns the contract tables into entries in the SOAP registries. catalogue() parses the transfer
 * types once, interfaceTables() parses the five operation tables against it, and registerInto()
 * walks the result: four interfaces go through registerDocumentInterface() with operations,
 * parameters, results and types, the insurance interface gets only its description and SOAP
 * action. Registrations carry pointers to catalogue entries, so the catalogue must stay alive and
 * unchanged while a registry is in use. The shared objects are function-local statics, built on
 * first use, which lets start-up call registerAll() before this unit's dynamic initialisers have
 * run.
 */
#include "services/logistics/registration.h"

#include "platform/soap/invokable_registry.h"
#include "platform/soap/type_registry.h"
#include "services/logistics/namespaces.h"
#include "services/logistics/tables.h"

#include <optional>

namespace talmo::services::logistics {

using namespace talmo::soap;

namespace {

// Constant-initialised: start-up may run before this unit's dynamic initialisers.
constexpr QLatin1String kInsuranceInterface("ATMWebSvrPortType");

// Converts one parsed table into the method list the registry takes, keeping the order of the
// operations and of their parameters. Both kinds of interface use it. The type pointers are passed
// on as they are; the catalogue keeps ownership of what they point to.
InterfaceType interfaceType(const InterfaceTable& table)
{
    InterfaceType type;
    type.name = table.name;
    for (const OperationRow& op : table.operations) {
        // The parameter list starts empty and is filled by the loop below, while name and result
        // are taken from the row at once.
        MethodSignature m{op.name, {}, op.result};
        for (const OperationRow::Param& p : op.params)
            m.params.push_back({p.name, p.type});
        // m is a fresh object in each round and is not read after this, so its strings and
        // parameter list can be moved instead of copied.
        type.methods.push_back(std::move(m));
    }
    return type;
}

// The parameter rules of the document-style interfaces; nullopt for a plain
// parameter, which is not registered at all.
std::optional<ParamRegistration> paramRegistration(const OperationRow& op, const OperationRow::Param& p)
{
    // Dereferenced without a check, so the table parser must have resolved the type of each
    // parameter before this runs.
    const TypeInfo& t = *p.type;
    switch (t.kind) {
    case Kind::Int:
        // The nillable mark is not consulted for int, so a parameter such as protocoloMDFe gets no
        // entry in any case.
        return std::nullopt;
    case Kind::Boolean:
    case Kind::Decimal:
    case Kind::DateTime:
    case Kind::Long:
    case Kind::Double:
    case Kind::AnyType:
        // For these value types the mark in the table decides. dataEntregaNotaCliente, written
        // "dateTime?" in the INFe table, is registered as nillable, whereas dataEvento in the
        // IMDFe table is a bare dateTime and is left out.
        if (!p.markedNillable)
            return std::nullopt;
        return ParamRegistration{op.name, p.name, IsNillable, targetNamespace(), {}};
    case Kind::String:
        // Strings are registered as nillable without needing a mark. They have no data contract of
        // their own, so the service's target namespace applies, for example to chaveCTe.
        return ParamRegistration{op.name, p.name, IsNillable, targetNamespace(), {}};
    case Kind::Complex:
        // The namespace comes from the type and not from the service: protocolo of
        // IntegrarNotasFiscais uses that of Protocolos in WebService.Carga.
        return ParamRegistration{op.name, p.name, IsNillable, t.nameSpace, {}};
    case Kind::Array:
        // Arrays are the one case that fills the last field, with the name of the item elements.
        // listaLacres, an ArrayOfstring, takes both the namespace and the item name from its
        // catalogue type.
        return ParamRegistration{op.name, p.name, IsNillable, t.nameSpace, t.itemName};
    case Kind::Enum:
        // No IsNillable flag here, unlike strings, classes and arrays: tipoDocumentoRetorno is
        // registered only to carry the namespace of its enumeration.
        return ParamRegistration{op.name, p.name, 0, t.nameSpace, {}};
    case Kind::Bytes:
        // Stream bodies such as arquivo use the fixed message namespace instead of the one stored
        // with the type, and are not nillable.
        return ParamRegistration{op.name, p.name, 0, messageNamespace(), {}};
    }
    // Reached only for a kind that the switch does not list. The switch has no default, so a
    // compiler that warns about unhandled enumerators will point here when Kind gains a value;
    // until a case is added, such a parameter counts as plain.
    return std::nullopt;
}

// Registers the types one interface needs, with the interface name as their unit. The parameter
// and result types of its operations are the starting points, and the catalogue's closure adds the
// types these refer to. A type used by two interfaces is therefore registered once under each
// name, and a catalogue type that no operation reaches is not registered here.
void registerTypeSet(const InterfaceTable& table, RemotableTypeRegistry& types)
{
    // The same type can be pushed many times, as RetornoOfboolean is for INFe. Nothing is filtered
    // here, so removing duplicates is left to closure().
    std::vector<const TypeInfo*> roots;
    for (const OperationRow& op : table.operations) {
        for (const OperationRow::Param& p : op.params)
            roots.push_back(p.type);
        roots.push_back(op.result);
    }
    const QString& unit = table.name;
    // Starting from the result of BuscarMDFes, the chain runs from the RetornoOf wrapper to the
    // page type, on to ArrayOfMDFe, then to MDFe and the types of its properties.
    for (const CatalogueEntry* e : catalogue().closure(roots)) {
        // A reference to the entry inside the static catalogue, not a copy. The registrations
        // below pass its address on, so a local copy would leave them pointing at a dead object.
        const TypeInfo& t = e->info;
        // Enumerations and arrays need a single entry and are finished here. Whatever is neither
        // Complex nor Enum takes the Array form, so a new kind of catalogue type needs its own
        // branch before it can come through this loop.
        if (t.kind != Kind::Complex) {
            types.registerType({unit, e->className, t.xmlName, t.nameSpace,
                                t.kind == Kind::Enum ? TypeForm::Enumeration : TypeForm::Array, &t});
            continue;
        }
        // A complex type is registered twice with the same XML name, namespace and type
        // information: here as the class itself, and after its properties under elementClass in
        // the Element form. The two class names have to differ for the entries to be told apart.
        types.registerType({unit, e->className, t.xmlName, t.nameSpace, TypeForm::Class, &t});
        // An array property also needs the name of its item elements, which depends on the
        // property's type. For MDFe that concerns Motoristas alone, since its other fifteen
        // properties are simple values or enumerations.
        for (const PropertyInfo& p : t.properties)
            if (p.type->kind == Kind::Array)
                types.registerPropertyItemName(unit, e->className, p.name, p.type->itemName);
        types.registerType({unit, e->elementClass, t.xmlName, t.nameSpace, TypeForm::Element, &t});
    }
}

// Carries out the full registration of one document-style interface. The calls that follow the
// first identify the interface by table.name, so that name must be the one interfaceType() has put
// into the description. Types come last and go to the other registry under the same name.
void registerDocumentInterface(const InterfaceTable& table, InvokableRegistry& interfaces,
                               RemotableTypeRegistry& types)
{
    // Worked out once because the operations share it: the RetornoOf wrappers that the IMDFe and
    // INFe rows return are declared in SGT.WebService. An operation returning a type from another
    // namespace would need its own value.
    const QString resultNamespace = dataContractNamespace(QStringLiteral("SGT.WebService"));
    interfaces.registerInterface(interfaceType(table), targetNamespace(), QStringLiteral("utf-8"));
    // For IMDFe the pattern is the target namespace, then "IMDFe/%operationName%". The slash
    // before the interface name comes from targetNamespace(), the one after it from the literal.
    // The placeholder is stored as it stands, so one pattern serves the whole interface.
    interfaces.registerDefaultSoapAction(table.name,
                                         targetNamespace() + table.name + QStringLiteral("/%operationName%"));
    interfaces.registerInvokeOptions(table.name, InvokeOptions{true});
    for (const OperationRow& op : table.operations) {
        // The result element is named after the operation: BuscarMDFes gives BuscarMDFesResult.
        // The operation entry and the result entry below both use this string and must agree on
        // it.
        const QString result = op.name + QStringLiteral("Result");
        // The two flags are combined as bits, which marks the result as both optional and
        // nillable.
        interfaces.registerOperation(table.name, {op.name, result, IsOptional | IsNillable});
        // Parameters for which paramRegistration() returns nullopt are skipped, so the registry
        // holds no entry for them; they still appear in the method signature registered above.
        for (const OperationRow::Param& p : op.params)
            if (auto r = paramRegistration(op, p))
                interfaces.registerParam(table.name, *r);
        interfaces.registerResult(table.name, {op.name, result, true, resultNamespace});
    }
    // Covers the whole table in one pass after the loop, so types shared by several operations are
    // gathered together and not once for each operation.
    registerTypeSet(table, types);
}

} // namespace

// The one parsed set of transfer types, built at the first call. The reference stays valid until
// static objects are destroyed, which is what allows tables and registrations to keep plain
// pointers to its entries.
const TypeCatalogue& catalogue()
{
    // The language guarantees that a local static is initialised once, even when several threads
    // arrive together. The text must be decoded as UTF-8 because some enumeration values, such as
    // Poupança, contain non-ASCII letters.
    static const TypeCatalogue types(QString::fromUtf8(typeCatalogueTable()));
    return types;
}

// The parsed interfaces in the order in which registerInto() handles them. Parsing happens at the
// first call, and later calls return the same vector, so references to its elements remain usable.
const std::vector<InterfaceTable>& interfaceTables()
{
    static const std::vector<InterfaceTable> tables = [] {
        // Fetching the catalogue inside the initialiser completes its construction before that of
        // the tables. Statics are destroyed in reverse order, so the catalogue also outlives the
        // tables that point into it.
        const TypeCatalogue& types = catalogue();
        std::vector<InterfaceTable> all;
        // The name given here is more than a label: it becomes the registry key, the unit of the
        // types and, for document-style interfaces, a part of the SOAP action. It must therefore
        // match the contract exactly.
        all.push_back(InterfaceTable::parse(QStringLiteral("ICTe"), QString::fromUtf8(icteTable()), types));
        all.push_back(InterfaceTable::parse(QStringLiteral("ICargas"), QString::fromUtf8(icargasTable()), types));
        all.push_back(InterfaceTable::parse(QStringLiteral("IMDFe"), QString::fromUtf8(imdfeTable()), types));
        all.push_back(InterfaceTable::parse(QStringLiteral("INFe"), QString::fromUtf8(infeTable()), types));
        // Uses the same constant that registerInto() compares with, so a change of the name cannot
        // send this table down the document-style path by mistake.
        all.push_back(InterfaceTable::parse(QString(kInsuranceInterface), QString::fromUtf8(atmWebSvrTable()), types));
        return all;
    }();
    return tables;
}

// Fills whichever registries it is given and keeps no record of having done so. A second call with
// the same pair submits each registration again; the guard against that is in registerAll(). Tests
// can pass fresh registries and share only the parsed tables.
void registerInto(InvokableRegistry& interfaces, RemotableTypeRegistry& types)
{
    for (const InterfaceTable& table : interfaceTables()) {
        // The insurance service is told apart by name alone. A further interface of this kind
        // would need to be added to this test, otherwise it would get the target namespace and the
        // options of the document-style ones.
        if (table.name == kInsuranceInterface) {
            // Its runtime defaults stand: no invoke options, no operation entries.
            interfaces.registerInterface(interfaceType(table), insuranceNamespace(), QStringLiteral("ISO-8859-1"));
            // Gives the insurance namespace followed by "#%operationName%". The separator is in
            // the literal because insuranceNamespace() does not end in one.
            interfaces.registerDefaultSoapAction(table.name, insuranceNamespace() + QStringLiteral("#%operationName%"));
            // Leaving the round here also skips the parameter, result and type registrations,
            // which exist only on the document-style path.
            continue;
        }
        registerDocumentInterface(table, interfaces, types);
    }
}

// Returns the module's own instance, the same one at each call. It is created empty; registerAll()
// fills it, so code that looks up an interface needs that call to have happened first.
InvokableRegistry& invokableRegistry()
{
    // Held inside the function and not at namespace scope, so it exists as soon as it is asked
    // for, whatever the order in which units are initialised.
    static InvokableRegistry registry;
    return registry;
}

// Counterpart of invokableRegistry() for the transfer types, with the same lazy creation and the
// same need for registerAll() to run before lookups.
RemotableTypeRegistry& remotableTypeRegistry()
{
    static RemotableTypeRegistry registry;
    return registry;
}

// Fills the two module registries on the first call. The work hangs on the initialisation of a
// local static, so concurrent first callers wait until it is complete and do not see half-filled
// registries on return. Nothing reached from here may call registerAll() again, because
// re-entering the initialisation of a static is undefined behaviour.
void registerAll()
{
    // The value itself is unused; the variable exists for its initialiser. If that throws, the
    // static counts as uninitialised and the next call runs the registration once more.
    static const bool registered = [] {
        registerInto(invokableRegistry(), remotableTypeRegistry());
        return true;
    }();
    (void)registered;
}

} // namespace talmo::services::logistics

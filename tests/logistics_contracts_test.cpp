/*
 * Checks the catalogue of SOAP types and interfaces that registration puts into two shared
 * registries against fixed counts, names and rules. The accessors interfaces() and types() run the
 * registration before handing out a registry, so the tests that use them can run alone or in any
 * order. The type tests go from counts per namespace to totals and then to chosen types in full.
 * The interface tests resolve operations to an OperationContract, and the last ones hand such a
 * contract to XmlSerializer to see its rules applied to requests.
 */
#include "platform/soap/invokable_registry.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/type_registry.h"
#include "platform/soap/xml_serializer.h"
#include "services/logistics/namespaces.h"
#include "services/logistics/registration.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include <map>

using namespace talmo::soap;
using namespace talmo::services::logistics;

// Readable failures: gtest finds this through QString's namespace.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Takes the dotted tail of a data contract namespace, so the tables can list short names and leave
// the full URI to dataContractNamespace. The tail is read as Latin-1, which is enough for the
// plain ASCII names used here.
QString ns(const char* dotted)
{
    return dataContractNamespace(QString::fromLatin1(dotted));
}

// Calling registerAll on every access is harmless because a repeated call adds nothing, which the
// first test checks by comparing counts and names before and after.
const InvokableRegistry& interfaces()
{
    registerAll();
    return invokableRegistry();
}

const RemotableTypeRegistry& types()
{
    registerAll();
    return remotableTypeRegistry();
}

// Looks a type up by XML name and namespace together, since the name alone is not unique:
// Protocolos exists in both WebService.Carga and Embarcador.Documentos.
const TypeInfo& type(const char* xmlName, const char* dotted)
{
    const TypeInfo* t = types().find(QString::fromLatin1(xmlName), ns(dotted));
    // Throwing ends the calling test with the missing name in the message, where returning a
    // reference through a null pointer would be undefined behaviour.
    if (!t)
        throw std::runtime_error(std::string("not registered: ") + xmlName + " in " + dotted);
    return *t;
}

TEST(LogisticsRegistration, RunsOnceAndFillsFreshRegistriesAlike)
{
    // The first call makes sure the shared registries are filled, whatever ran before, so the
    // sizes taken next are those of a complete catalogue. Without it the second call could be the
    // one that fills them, and the comparison would fail.
    registerAll();
    const size_t typeCount = remotableTypeRegistry().registrations().size();
    const QStringList names = invokableRegistry().interfaceNames();
    registerAll();
    EXPECT_EQ(remotableTypeRegistry().registrations().size(), typeCount);
    EXPECT_EQ(invokableRegistry().interfaceNames(), names);

    // Registries of the test's own show that registerInto depends only on its arguments: it fills
    // them completely although the shared ones are already full. Unlike registerAll, it has no
    // tolerance for a repeat, as the last expectation shows.
    InvokableRegistry freshInterfaces;
    RemotableTypeRegistry freshTypes;
    registerInto(freshInterfaces, freshTypes);
    EXPECT_EQ(freshTypes.registrations().size(), typeCount);
    EXPECT_EQ(freshInterfaces.interfaceNames(), names);
    // A second run into the same registries is refused, not doubled.
    EXPECT_THROW(registerInto(freshInterfaces, freshTypes), SoapError);
}

// The table has to name every registered namespace, even one that holds only arrays, because the
// list of keys is compared with the registry at the end. Its columns add up to the figures of the
// totals test: 295 complex types, 105 enumerations (24 + 80 + 1) and 109 arrays. A type added to
// one namespace therefore changes a row here and a total there.
TEST(LogisticsTypes, CountsPerNamespace)
{
    // namespace: complex types, enumerations, arrays
    const std::map<QString, std::array<int, 3>> expected{
        {arraysNamespace(), {0, 0, 3}},
        {messageNamespace(), {0, 0, 1}},
        {ns("CTe"), {1, 0, 1}},
        {ns("Dominio.Enumeradores"), {0, 24, 0}},
        {ns("Dominio.ObjetosDeValor"), {5, 0, 1}},
        {ns("Embarcador.CTe"), {34, 0, 19}},
        {ns("Embarcador.Carga"), {33, 0, 17}},
        {ns("Embarcador.Carga.MontagemCarga"), {1, 0, 1}},
        {ns("Embarcador.ConfiguracaoContabil"), {2, 0, 1}},
        {ns("Embarcador.Documentos"), {2, 0, 2}},
        {ns("Embarcador.Enumeradores"), {0, 80, 1}},
        {ns("Embarcador.Escrituracao"), {1, 0, 0}},
        {ns("Embarcador.Filial"), {1, 0, 0}},
        {ns("Embarcador.Financeiro"), {3, 0, 0}},
        {ns("Embarcador.Frete"), {4, 0, 1}},
        {ns("Embarcador.Frota"), {8, 0, 2}},
        {ns("Embarcador.ICMS"), {1, 0, 0}},
        {ns("Embarcador.ISS"), {1, 0, 0}},
        {ns("Embarcador.Localidade"), {4, 0, 0}},
        {ns("Embarcador.Logistica"), {2, 0, 1}},
        {ns("Embarcador.NFe"), {9, 0, 7}},
        {ns("Embarcador.Pedido"), {12, 0, 5}},
        {ns("Embarcador.Pessoas"), {6, 0, 1}},
        {ns("Embarcador.Produtos"), {1, 0, 0}},
        {ns("Embarcador.Usuarios"), {1, 0, 0}},
        {ns("Enumerador"), {0, 1, 0}},
        {ns("MDFe"), {2, 0, 2}},
        {ns("SGT.WebService"), {68, 0, 0}},
        {ns("WebService"), {5, 0, 0}},
        {ns("WebService.CTe"), {17, 0, 11}},
        {ns("WebService.Carga"), {40, 0, 12}},
        {ns("WebService.Carga.Agrupamento"), {3, 0, 2}},
        {ns("WebService.Carga.Resumo"), {3, 0, 2}},
        {ns("WebService.CargaCancelamento"), {5, 0, 3}},
        {ns("WebService.Carregamento.EncaixeRetira"), {3, 0, 2}},
        {ns("WebService.GestaoPatio"), {1, 0, 1}},
        {ns("WebService.MDFe"), {4, 0, 1}},
        {ns("WebService.NFe"), {1, 0, 1}},
        {ns("WebService.Ocorrencia"), {2, 0, 1}},
        {ns("WebService.Pedido"), {4, 0, 3}},
        {ns("WebService.Rest"), {3, 0, 2}},
        {ns("WebService.Rest.Unilever"), {2, 0, 2}},
    };
    const RemotableTypeRegistry& r = types();
    QStringList registered = r.namespaces();
    // The map walks its keys in ascending QString order, so sorting the registry's list the same
    // way lets the two be compared element by element.
    registered.sort();
    QStringList listed;
    for (const auto& [uri, counts] : expected) {
        listed.append(uri);
        SCOPED_TRACE(uri.toStdString());
        EXPECT_EQ(r.distinctCount(uri, TypeForm::Class), counts[0]);
        // Complex types are registered in two forms, Class and Element, so the same figure is
        // expected for both.
        EXPECT_EQ(r.distinctCount(uri, TypeForm::Element), counts[0]);
        EXPECT_EQ(r.distinctCount(uri, TypeForm::Enumeration), counts[1]);
        EXPECT_EQ(r.distinctCount(uri, TypeForm::Array), counts[2]);
    }
    EXPECT_EQ(registered, listed);
}

TEST(LogisticsTypes, TotalsOfTheCatalogue)
{
    // Sets of pointers count a type once however many registrations point to it. That is why 487
    // class registrations come down to 295 distinct complex types.
    QSet<const TypeInfo*> complex, arrays, enums;
    int classRegistrations = 0, elementRegistrations = 0;
    for (const TypeRegistration& r : types().registrations()) {
        if (r.form == TypeForm::Class) {
            ++classRegistrations;
            complex.insert(r.type);
        } else if (r.form == TypeForm::Element) {
            ++elementRegistrations;
        } else if (r.form == TypeForm::Array) {
            arrays.insert(r.type);
        } else {
            enums.insert(r.type);
        }
        // No type registration may name the insurance interface as its unit; the types counted
        // here belong to the other units.
        EXPECT_FALSE(r.unit == u"ATMWebSvrPortType") << r.className.toStdString();
    }
    EXPECT_EQ(complex.size(), 295);
    EXPECT_EQ(arrays.size(), 109);
    EXPECT_EQ(enums.size(), 105);
    EXPECT_EQ(classRegistrations, 487);
    EXPECT_EQ(elementRegistrations, 487);

    std::map<QString, int> byKind;
    int properties = 0;
    QStringList alwaysWritten;
    // Walking the set and not the registrations keeps a type with several registrations from
    // having its properties counted more than once.
    for (const TypeInfo* t : complex) {
        for (const PropertyInfo& p : t->properties) {
            ++properties;
            // Enumerations are left out of the tally, as are properties whose type is not simple.
            // The expected kinds add up to 1930, so the remaining 609 of the 2539 properties are
            // enumerations, arrays or other types that are not simple.
            if (p.type->isSimple() && p.type->kind != Kind::Enum)
                ++byKind[kindName(p.type->kind)];
        }
        // Types without optionalProperties are the exception: they must all lie in
        // WebService.Carga, and the expected list holds ten of them.
        if (!t->optionalProperties) {
            EXPECT_EQ(t->nameSpace, ns("WebService.Carga"));
            alwaysWritten.append(t->xmlName);
        }
    }
    EXPECT_EQ(properties, 2539);
    const std::map<QString, int> expectedKinds{{"string", 1141}, {"int", 294},   {"boolean", 208},
                                               {"decimal", 224}, {"dateTime", 50}, {"double", 6},
                                               {"long", 5},      {"anyType", 2}};
    EXPECT_EQ(byKind, expectedKinds);
    // A QSet has no fixed iteration order, so the names are sorted before they are compared with
    // the alphabetical list.
    alwaysWritten.sort();
    EXPECT_EQ(alwaysWritten, QStringList({"Booking", "BookingContainer", "BookingContainerDetails", "BookingPortage",
                                          "BookingPortageCargoDetails", "BookingPortageFreight",
                                          "BookingPortageRoutingInformation", "BookingStatus", "BookingStatusAir",
                                          "BookingStatusMaritme"}));
}

// Joins the properties in their stored order, so a comparison also catches a change of order.
// Protocolos of Embarcador.Documentos gives "Protocolo: long". Only the XML name of each property
// type is shown, so two types with one name in different namespaces look the same here.
QString describe(const TypeInfo& t)
{
    QStringList parts;
    for (const PropertyInfo& p : t.properties)
        parts.append(p.name + QStringLiteral(": ") + p.type->xmlName);
    return parts.join(QLatin1String("; "));
}

TEST(LogisticsTypes, TellingTypesInFull)
{
    // The order of properties is part of the expectation and need not be alphabetical:
    // BookingStatus has StatusMaritme before StatusAir. The two rows for Protocolos differ only in
    // namespace and must give different properties.
    const struct {
        const char* xmlName;
        const char* nameSpace;
        const char* properties;
    } cases[] = {
        {"RetornoOfboolean", "SGT.WebService",
         "CodigoMensagem: int; DataRetorno: string; Mensagem: string; Objeto: boolean; Status: boolean"},
        {"PaginacaoOfCTepIzbOyUQ", "SGT.WebService", "Itens: ArrayOfCTe; NumeroTotalDeRegistro: int"},
        {"Protocolos", "WebService.Carga",
         "Destinatario: Pessoa; ParametroIdentificacaoCliente: string; RastreamentoPedido: string; Remetente: Pessoa; "
         "protocoloIntegracaoCarga: int; protocoloIntegracaoPedido: int"},
        {"Protocolos", "Embarcador.Documentos", "Protocolo: long"},
        {"CampoCCe", "WebService.CTe",
         "Descricao: string; GrupoCampo: string; IndicadorRepeticao: boolean; NomeCampo: string; "
         "NumeroItemAlterado: int; QuantidadeCaracteres: int; QuantidadeDecimais: int; QuantidadeInteiros: int; "
         "TipoCampo: TipoCampoCCe; ValorAlterado: string"},
        {"BookingStatus", "WebService.Carga",
         "ShipmentStatus: int; StatusMaritme: BookingStatusMaritme; StatusAir: BookingStatusAir"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xmlName);
        const TypeInfo& t = type(c.xmlName, c.nameSpace);
        EXPECT_EQ(describe(t), QString::fromLatin1(c.properties));
    }
    // The page's rows are CTe of WebService.CTe, the letter group pIzbOyUQ.
    EXPECT_EQ(type("PaginacaoOfCTepIzbOyUQ", "SGT.WebService").properties[0].type->itemType,
              &type("CTe", "WebService.CTe"));
    // Comparing addresses proves that the property refers to the very TypeInfo the registry holds
    // for that namespace, which the text from describe cannot show. Index 0 is Destinatario, the
    // first property in the table row above.
    EXPECT_EQ(type("Protocolos", "WebService.Carga").properties[0].type, &type("Pessoa", "Embarcador.Pessoas"));
    EXPECT_EQ(type("BookingStatus", "WebService.Carga").properties[1].type->nameSpace, ns("WebService.Carga"));
}

TEST(LogisticsTypes, ClassesElementsArraysAndItemNames)
{
    const RemotableTypeRegistry& r = types();
    // Both classes of a type map to its one XML name; same-named types of other
    // namespaces get other class names.
    const TypeRegistration* cls = r.findClass("ICTe", "CTe2");
    const TypeRegistration* element = r.findClass("ICTe", "CTe");
    // Both pointers are dereferenced below, so a failed lookup has to end the test here.
    ASSERT_TRUE(cls && element);
    EXPECT_EQ(cls->type, element->type);
    EXPECT_EQ(cls->form, TypeForm::Class);
    EXPECT_EQ(element->form, TypeForm::Element);
    EXPECT_EQ(cls->xmlName, u"CTe");
    const TypeRegistration* other = r.findClass("ICTe", "CTe3");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->xmlName, u"CTe");
    EXPECT_NE(other->nameSpace, cls->nameSpace);

    // One array name in two namespaces, one enumeration sharing a complex type's name.
    EXPECT_NE(r.find("ArrayOfCTe", ns("Embarcador.CTe")), r.find("ArrayOfCTe", ns("WebService.CTe")));
    // The name alone would be ambiguous; with the namespace, the same word gives an enumeration in
    // one place and a complex type in the other.
    EXPECT_EQ(r.find("UnidadeMedida", ns("Dominio.Enumeradores"))->kind, Kind::Enum);
    EXPECT_EQ(r.find("UnidadeMedida", ns("Embarcador.CTe"))->kind, Kind::Complex);

    const TypeRegistration* campos = r.findClass("ICTe", "CamposCCe2");
    ASSERT_TRUE(campos);
    // The item name is looked up by unit, class and property, so it belongs to the property and
    // not to the array type alone.
    EXPECT_EQ(r.propertyItemName("ICTe", "CamposCCe2", "CampoCCe"), u"CampoCCe");

    const TypeInfo& strings = *r.find("ArrayOfstring", arraysNamespace());
    EXPECT_EQ(strings.itemName, u"string");
    // StreamBody has the kind Bytes, yet the namespace table counts it in the array column, as the
    // single entry of messageNamespace. Form and kind are therefore separate questions.
    EXPECT_EQ(r.find("StreamBody", messageNamespace())->kind, Kind::Bytes);
    // The order of the values matters, because an EnumValue carries a position in this list: 0 is
    // Nenhum and 2 is XML, which the nil rules test relies on.
    EXPECT_EQ(r.find("TipoDocumentoRetorno", ns("Embarcador.Enumeradores"))->values,
              QStringList({"Nenhum", "PDF", "XML", "Todos"}));
    // The cedilla takes two bytes in UTF-8, so reading the literal as Latin-1 would give a
    // different string and the lookup would fail.
    EXPECT_TRUE(r.find("TipoContaBanco", ns("Embarcador.Enumeradores"))->values.contains(QString::fromUtf8("Poupança")));
    EXPECT_EQ(r.find("OrgaoEmissorRG", ns("Enumerador"))->values.size(), 17);
}

TEST(LogisticsInterfaces, OperationsAndDefaults)
{
    const InvokableRegistry& r = interfaces();
    // The order of the names is checked as well. ATMWebSvrPortType comes last, so the list is not
    // alphabetical.
    EXPECT_EQ(r.interfaceNames(), QStringList({"ICTe", "ICargas", "IMDFe", "INFe", "ATMWebSvrPortType"}));
    const std::map<QString, size_t> operations{
        {"ICTe", 42}, {"ICargas", 101}, {"IMDFe", 11}, {"INFe", 34}, {"ATMWebSvrPortType", 7}};
    size_t total = 0;
    for (const auto& [name, count] : operations) {
        const RegisteredInterface* i = r.find(name);
        ASSERT_TRUE(i);
        EXPECT_EQ(i->type.methods.size(), count) << name.toStdString();
        total += i->type.methods.size();
    }
    EXPECT_EQ(total, 195u);
    // Only four of the five interfaces share the target namespace; the insurance one has its own,
    // urn:ATMWebSvr.
    EXPECT_EQ(r.inNamespace(targetNamespace()).size(), 4u);

    for (const char* name : {"ICTe", "ICargas", "IMDFe", "INFe"}) {
        const RegisteredInterface& i = *r.find(QString::fromLatin1(name));
        EXPECT_EQ(i.wsdlEncoding, u"utf-8");
        // The stored default keeps the %operationName% placeholder. It is replaced when an
        // operation is resolved, so BuscarCTes of ICTe ends in "ICTe/BuscarCTes".
        EXPECT_EQ(i.defaultSoapAction, targetNamespace() + QString::fromLatin1(name) + QStringLiteral("/%operationName%"));
        ASSERT_TRUE(i.options);
        EXPECT_TRUE(i.options->documentStyle);
        EXPECT_EQ(i.operations.size(), i.type.methods.size());
        // Each method is resolved through contract(), so the result rules are checked for all 188
        // operations of these four interfaces (42 + 101 + 11 + 34), not just for a sample.
        for (const MethodSignature& m : i.type.methods) {
            const OperationContract c = r.contract(i.type.name, m.name);
            EXPECT_EQ(c.resultName, m.name + QStringLiteral("Result"));
            EXPECT_EQ(c.resultNamespace, ns("SGT.WebService"));
            EXPECT_TRUE(c.resultOptional && c.resultNillable) << m.name.toStdString();
            EXPECT_EQ(c.resultType->nameSpace, ns("SGT.WebService"));
        }
    }

    const RegisteredInterface& atm = *r.find(u"ATMWebSvrPortType");
    EXPECT_EQ(atm.nameSpace, u"urn:ATMWebSvr");
    EXPECT_EQ(atm.wsdlEncoding, u"ISO-8859-1");
    EXPECT_FALSE(atm.options);
    // This interface carries no registrations beyond its method signatures, so what is known about
    // its parameters comes from the signatures alone.
    EXPECT_TRUE(atm.operations.empty() && atm.params.empty() && atm.results.empty());
    EXPECT_EQ(atm.type.method(u"averbaATM")->params.size(), 49u);
    EXPECT_EQ(r.soapAction(u"ATMWebSvrPortType", u"averbaCTe"), u"urn:ATMWebSvr#averbaCTe");
}

TEST(LogisticsInterfaces, ContractOfBuscarCTes)
{
    const OperationContract c = interfaces().contract(u"ICTe", u"BuscarCTes");
    EXPECT_EQ(c.soapAction, targetNamespace() + QStringLiteral("ICTe/BuscarCTes"));
    EXPECT_EQ(c.resultName, u"BuscarCTesResult");
    EXPECT_EQ(c.resultNamespace, ns("SGT.WebService"));
    EXPECT_EQ(c.resultType->xmlName, u"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU");
    EXPECT_EQ(interfaces().soapAction(u"ICargas", u"AdicionarCarga"), targetNamespace() + QStringLiteral("ICargas/AdicionarCarga"));
    // BuscarCTes is an operation of ICTe. Asking for it under ICargas must throw, so the lookup
    // neither searches other interfaces nor builds an action from an unknown name.
    EXPECT_THROW(interfaces().soapAction(u"ICargas", u"BuscarCTes"), SoapError);
}

TEST(LogisticsInterfaces, ParameterRules)
{
    // The rows show how registration decides the rest. Unregistered parameters such as inicio are
    // not nillable and stay in the target namespace. Registered enumerations such as forma take
    // the namespace of their type but are still not nillable. An item name appears where the
    // elements of a list need one, as with "int" for ProtocoloCargas.
    const struct {
        const char* iface;
        const char* op;
        const char* param;
        bool registered;
        bool nillable;
        QString nameSpace;
        const char* itemName;
    } cases[] = {
        {"ICTe", "BuscarCTes", "protocolo", true, true, ns("WebService.Carga"), ""},
        {"ICTe", "BuscarCTes", "tipoDocumentoRetorno", true, false, ns("Embarcador.Enumeradores"), ""},
        {"ICTe", "BuscarCTes", "inicio", false, false, targetNamespace(), ""},
        {"ICTe", "BuscarCTes", "limite", false, false, targetNamespace(), ""},
        {"ICTe", "BuscarCTesTk", "token", true, true, targetNamespace(), ""},
        {"ICTe", "QuitarTituloCTe", "valorAcrescimo", false, false, targetNamespace(), ""},
        {"ICTe", "VerificarSituacaoCTe", "chavesCTe", true, true, arraysNamespace(), "string"},
        {"ICTe", "EnviarArquivoXMLCTe", "arquivo", true, false, messageNamespace(), ""},
        {"ICTe", "IntegrarDadosCTesAnteriores", "Ctes", true, true, ns("Embarcador.CTe"), "CTe"},
        {"ICTe", "GerarCCe", "camposCCe", true, true, ns("WebService.CTe"), ""},
        {"INFe", "EnviarImagemCanhoto", "dataEntregaNotaCliente", true, true, targetNamespace(), ""},
        {"INFe", "IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio", true, true, ns("MDFe"), ""},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario", "dataEvento", false, false, targetNamespace(), ""},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario", "statusMDFe", true, false, ns("Dominio.Enumeradores"), ""},
        {"ICargas", "AgruparCargas", "ProtocoloCargas", true, true, arraysNamespace(), "int"},
        {"ICargas", "VincularCargas", "protocolos", true, true, ns("WebService.Carga"), "Protocolos"},
        {"ICargas", "AverbarCarga", "forma", true, false, ns("Dominio.Enumeradores"), ""},
        {"ICargas", "AverbarCarga", "novoValorMercadoria", false, false, targetNamespace(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + "." + c.param);
        // The contract lists parameters without a registration too, which is why rows with
        // registered set to false can be found in it.
        const OperationContract contract = interfaces().contract(QString::fromLatin1(c.iface), QString::fromLatin1(c.op));
        const auto p = std::find_if(contract.params.begin(), contract.params.end(),
                                    [&](const EffectiveParam& e) { return e.name == QLatin1String(c.param); });
        // The iterator is dereferenced next, so an unknown name has to stop here. It ends the
        // whole test, and the rows after it are not run.
        ASSERT_NE(p, contract.params.end());
        EXPECT_EQ(p->registered, c.registered);
        EXPECT_EQ(p->nillable, c.nillable);
        EXPECT_EQ(p->nameSpace, c.nameSpace);
        EXPECT_EQ(p->itemName, QString::fromLatin1(c.itemName));
    }

    // Only four boolean, decimal or dateTime parameters are nillable.
    int nillablePlain = 0;
    for (const char* name : {"ICTe", "ICargas", "IMDFe", "INFe"}) {
        const RegisteredInterface& i = *interfaces().find(QString::fromLatin1(name));
        // A registration names its operation and parameter but the kind is read from the method
        // signature, so each one is matched back to it by name. What is counted is registrations
        // whose signature has one of the three kinds.
        for (const ParamRegistration& p : i.params) {
            const MethodSignature* m = i.type.method(p.operation);
            for (const ParamSignature& s : m->params)
                if (s.name == p.param && (s.type->kind == Kind::Boolean || s.type->kind == Kind::Decimal
                                          || s.type->kind == Kind::DateTime))
                    ++nillablePlain;
        }
    }
    EXPECT_EQ(nillablePlain, 4);
}

// The nil rules as a client of BuscarCTes meets them.
TEST(LogisticsInterfaces, BuscarCTesNilRules)
{
    const OperationContract c = interfaces().contract(u"ICTe", u"BuscarCTes");
    // Values go in the order of the signature: protocolo, tipoDocumentoRetorno, inicio, limite.
    // The casts to qint32 fix the type held by the Value, which std::get<qint32> needs when the
    // request is read back.
    std::vector<Value> args;
    args.emplace_back();                 // protocolo: nil
    args.emplace_back(EnumValue{2});     // tipoDocumentoRetorno: XML
    args.emplace_back(qint32(0));
    args.emplace_back(qint32(50));
    const QByteArray xml = XmlSerializer::writeRequest(c, args);
    // The prefix before ":nil" is left open, so the check holds whichever one the writer picks for
    // the attribute.
    EXPECT_TRUE(xml.contains(":nil=\"true\"")) << xml.constData();
    EXPECT_TRUE(xml.contains(">XML<")) << xml.constData();
    const std::vector<Value> back = XmlSerializer::readRequest(c, xml);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_TRUE(isNull(back[0]));
    EXPECT_EQ(std::get<EnumValue>(back[1]).ordinal, 2);
    EXPECT_EQ(std::get<qint32>(back[3]), 50);

    // The number is the position of the argument left nil. With 1 the list is nil, nil, 0, 1; with
    // 2 it is nil, ordinal 0, nil, 1. The first argument is nil in both, which the request above
    // has shown to be allowed, so the refusal comes from the enumeration or from inicio.
    for (int unset : {1, 2}) {
        std::vector<Value> bad;
        bad.emplace_back();
        bad.emplace_back(unset == 1 ? Value{} : Value{EnumValue{0}});
        bad.emplace_back(unset == 2 ? Value{} : Value{qint32(0)});
        bad.emplace_back(qint32(1));
        EXPECT_THROW(XmlSerializer::writeRequest(c, bad), SoapError) << unset;
    }
    // Read side: a nil enumeration is refused just the same.
    QByteArray nilEnum = xml;
    // Removes the text XML and puts the attribute inside the start tag, so the element stays well
    // formed but is nil. The prefix i must be one the written request declares.
    nilEnum.replace(">XML<", " i:nil=\"true\"><");
    EXPECT_THROW(XmlSerializer::readRequest(c, nilEnum), SoapError);
}

// The contract can still be resolved for this interface, and its three parameters are known, but
// the serializer must refuse to write a request from it. Three values are passed so that a wrong
// argument count cannot be the cause of the exception.
TEST(LogisticsInterfaces, InsuranceServiceIsNotDocumentStyle)
{
    const OperationContract c = interfaces().contract(u"ATMWebSvrPortType", u"listaErros");
    EXPECT_FALSE(c.documentStyle);
    EXPECT_EQ(c.params.size(), 3u);
    std::vector<Value> args;
    for (int i = 0; i < 3; ++i)
        args.emplace_back(QStringLiteral("x"));
    EXPECT_THROW(XmlSerializer::writeRequest(c, args), SoapError);
}

} // namespace

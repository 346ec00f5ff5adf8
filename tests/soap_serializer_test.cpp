/*
 * Checks the SOAP serializer on the registered logistics types: values are written to XML, read
 * back and compared, and the count of live objects must return to where it began. Types come from
 * the registry by XML name and namespace, after registerAll has filled it. Seeder builds values
 * from a type's own description, which lets two tests run over the registered class types and the
 * operations of four interfaces. Other tests feed in handwritten or altered XML and expect a
 * SoapError whose text names the reason, or set limits and check both sides of them.
 */
#include "platform/soap/soap_error.h"
#include "platform/soap/type_registry.h"
#include "platform/soap/xml_serializer.h"
#include "services/logistics/namespaces.h"
#include "services/logistics/registration.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QXmlStreamReader>

#include <limits>
#include <random>

using namespace talmo::soap;
using namespace talmo::services::logistics;

// Readable failures: gtest finds this through QString's namespace.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Finds a type by its XML name and the data contract namespace built from the dotted name. A type
// that is not registered throws with its name, so a misspelt name shows up as such and not as a
// null reference. It calls registerAll on each lookup, which therefore has to bear being repeated.
const TypeInfo& type(const char* xmlName, const char* dotted)
{
    registerAll();
    const TypeInfo* t = remotableTypeRegistry().find(QString::fromLatin1(xmlName),
                                                               dataContractNamespace(QString::fromLatin1(dotted)));
    if (!t)
        throw std::runtime_error(std::string("not registered: ") + xmlName);
    return *t;
}

// The child elements of the root, as "name" or "name=nil" or "name=text".
QStringList children(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    QStringList out;
    // The root is at depth 1 and its children at depth 2. The start case increments before
    // comparing and the end case compares before decrementing, so both see the same depth for one
    // element. In <P><a>1</a></P>, "a" is taken at 2, gets "=1" and is appended when it ends,
    // still at 2.
    int depth = 0;
    QString current;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth == 2) {
                current = r.name().toString();
                if (r.attributes().value(QString::fromUtf16(kXsiNamespace), QStringLiteral("nil")) == u"true")
                    current += QStringLiteral("=nil");
            }
            break;
        case QXmlStreamReader::Characters:
            // Text deeper than the children is left out, so a child that holds elements of its own
            // is listed by its name alone.
            if (depth == 2 && !r.isWhitespace())
                current += u'=' + r.text().toString();
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == 2)
                out.append(current);
            break;
        default:
            break;
        }
    }
    // atEnd() is also true after a parse error, so without this check a broken document would pass
    // for a shorter list.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

TEST(SoapSerializer, OnlyAssignedOptionalElementsAreWritten)
{
    RemotableObject protocolos(type("Protocolos", "WebService.Carga"));
    protocolos.setInt(u"protocoloIntegracaoCarga", 4711);
    const QByteArray xml = XmlSerializer::writeElement(protocolos);
    EXPECT_EQ(children(xml), QStringList({"protocoloIntegracaoCarga=4711"}));

    // Assigning nothing, then a null object, writes the nil element only then.
    RemotableObject empty(type("Protocolos", "WebService.Carga"));
    EXPECT_EQ(children(XmlSerializer::writeElement(empty)), QStringList());
    // Never assigned and assigned null are two different states of a property: the first writes no
    // element, the second a nil one.
    empty.setObject(u"Remetente", nullptr);
    EXPECT_EQ(children(XmlSerializer::writeElement(empty)), QStringList({"Remetente=nil"}));
}

TEST(SoapSerializer, BookingStatusAlwaysWritesItsThreeElements)
{
    // Nothing is assigned here, yet all three properties are written: the int as its zero, the
    // other two as nil. Reading the result back must give the same zero and null.
    RemotableObject status(type("BookingStatus", "WebService.Carga"));
    const QByteArray xml = XmlSerializer::writeElement(status);
    EXPECT_EQ(children(xml), QStringList({"ShipmentStatus=0", "StatusMaritme=nil", "StatusAir=nil"}));
    const auto back = XmlSerializer::readElement(xml, status.type());
    ASSERT_TRUE(back);
    EXPECT_EQ(std::get<qint32>(back->get(u"ShipmentStatus")), 0);
    EXPECT_TRUE(isNull(back->get(u"StatusAir")));
}

TEST(SoapSerializer, CamposCCeHoldsAndOwnsItsItems)
{
    // The count covers every live RemotableObject of the process, so the test compares with a
    // starting value and not with zero.
    const long before = RemotableObject::instances();
    {
        auto campos = std::make_unique<RemotableObject>(type("CamposCCe", "WebService.CTe"));
        const TypeInfo& arrayType = *campos->type().properties[0].type;
        // setArray takes the ownership and returns a plain pointer for filling the array; it is
        // valid only as long as campos keeps that array. appendObject below works in the same way
        // for each item.
        RemotableArray* items = campos->setArray(u"CampoCCe", std::make_unique<RemotableArray>(arrayType));
        for (int i = 1; i <= 3; ++i) {
            RemotableObject* campo = items->appendObject(std::make_unique<RemotableObject>(*arrayType.itemType));
            campo->setString(u"NomeCampo", QStringLiteral("campo%1").arg(i));
            campo->setEnum(u"TipoCampo", u"Texto");
        }
        // One wrapper and three items make four; the array itself is not counted.
        EXPECT_EQ(RemotableObject::instances(), before + 4);

        const QByteArray xml = XmlSerializer::writeElement(*campos);
        QXmlStreamReader r(xml);
        // Holds the names of the currently open elements, pushed at a start tag and popped at an
        // end tag. An element that makes it three long is an item, below the wrapper and its array
        // element, and its full path is recorded.
        QStringList path;
        QStringList items3;
        while (!r.atEnd()) {
            if (r.readNext() == QXmlStreamReader::StartElement) {
                path.append(r.name().toString());
                if (path.size() == 3)
                    items3.append(path.join(u'/'));
            } else if (r.isEndElement()) {
                path.removeLast();
            }
        }
        EXPECT_EQ(items3, QStringList(3, QStringLiteral("CamposCCe/CampoCCe/CampoCCe")));

        // The tree moves into a Value, which leaves campos empty. The copy read back adds another
        // four objects, hence 8 above the start.
        Value original{std::move(campos)};
        Value back{XmlSerializer::readElement(xml, type("CamposCCe", "WebService.CTe"))};
        EXPECT_EQ(RemotableObject::instances(), before + 8);
        EXPECT_TRUE(sameValue(original, back));
    }
    // Both Values have gone out of scope by now, and each must have taken its items with it.
    EXPECT_EQ(RemotableObject::instances(), before);
}

// Seeded values for any registered type, nested a few levels deep.
class Seeder {
public:
    explicit Seeder(unsigned seed)
        : rng_(seed) {}

    // Fills the properties in their declared order, leaving some unassigned where the type allows
    // it and setting some to nil. From depth 2 on, properties that are not simple are all nil,
    // which ends the recursion for types that contain themselves, such as a vehicle with trailers
    // that are vehicles.
    std::unique_ptr<RemotableObject> object(const TypeInfo& t, int depth = 0)
    {
        auto o = std::make_unique<RemotableObject>(t);
        for (int i = 0; i < int(t.properties.size()); ++i) {
            const TypeInfo& p = *t.properties[size_t(i)].type;
            if (t.optionalProperties && chance(15))
                continue;  // never assigned
            if (!p.isSimple() && (depth >= 2 || chance(10)))
                o->setAt(i, Value{});  // assigned nil
            else
                o->setAt(i, value(p, depth + 1));
        }
        return o;
    }

    // Gives a value of the type's kind, mostly from short lists of awkward cases: markup
    // characters, outer spaces, line breaks and accents in texts, and the extremes of the integer
    // types.
    Value value(const TypeInfo& t, int depth = 0)
    {
        switch (t.kind) {
        case Kind::String: return pick<QString>({"", "Frigorífico São João", "a < b && c > d", "  spaces kept  ",
                                                "quotes \" and '", "line\nbreak", "tab\there", "ção ÇÃO €"});
        case Kind::Int: return pick<qint32>({0, 1, -1, 42, std::numeric_limits<qint32>::max(),
                                             std::numeric_limits<qint32>::min()});
        case Kind::Long: return pick<qint64>({0, 7, std::numeric_limits<qint64>::max(), -9000000000LL});
        case Kind::Boolean: return chance(50);
        // Decimals are built from text, with more digits than a double holds, trailing zeros and
        // no leading zero among them.
        case Kind::Decimal: return Decimal::fromString(pick<QString>({"0", "0.01", "-1234567.89",
                                                                      "12345678901234567890.12", "10.500", ".5"}));
        case Kind::Double: return pick<double>({0.0, 0.1, -2.5e-300, 1e300, 3.141592653589793});
        // Days stop at 28 so that the date is valid in every month. Milliseconds are included, so
        // they have to survive the trip too.
        case Kind::DateTime: return QDateTime(QDate(2000 + int(rng_() % 40), 1 + int(rng_() % 12), 1 + int(rng_() % 28)),
                                              QTime(int(rng_() % 24), int(rng_() % 60), int(rng_() % 60), int(rng_() % 1000)),
                                              Qt::UTC);
        case Kind::AnyType: {
            switch (rng_() % 6) {
            case 0: return AnyValue{QStringLiteral("texto")};
            case 1: return AnyValue{int(rng_() % 1000) - 500};
            // 1 << 40 does not fit into 32 bits, so this choice needs the 64-bit integer type to
            // come through.
            case 2: return AnyValue{QVariant::fromValue(qint64(1) << 40)};
            case 3: return AnyValue{true};
            case 4: return AnyValue{0.25};
            default: return AnyValue{QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59), Qt::UTC)};
            }
        }
        case Kind::Bytes: {
            // The contents start out uninitialized; the loop below sets every byte. The length
            // runs from 0 to 63, so empty data occurs as well.
            QByteArray bytes(int(rng_() % 64), Qt::Uninitialized);
            for (char& c : bytes)
                c = char(rng_() % 256);
            return bytes;
        }
        // An index into the type's values, which must not be empty because of the modulo.
        case Kind::Enum: return EnumValue{int(rng_() % unsigned(t.values.size()))};
        case Kind::Array: {
            auto a = std::make_unique<RemotableArray>(t);
            // Up to three items, and none from depth 3 on, so that arrays within arrays come to an
            // end as well.
            const int n = depth >= 3 ? 0 : int(rng_() % 4);
            for (int i = 0; i < n; ++i)
                a->append(t.itemType->kind == Kind::Complex ? Value{object(*t.itemType, depth + 1)}
                                                            : value(*t.itemType, depth + 1));
            return a;
        }
        case Kind::Complex: return object(t, depth);
        }
        return {};
    }

private:
    bool chance(int percent) { return int(rng_() % 100) < percent; }
    template <class T>
    T pick(std::initializer_list<T> options)
    {
        // Copies the chosen element out, as the list is gone once the calling expression ends. The
        // list must not be empty.
        return *(options.begin() + rng_() % options.size());
    }

    // This generator gives the same sequence for the same seed, so the seed named in a failure is
    // enough to get the same numbers again.
    std::mt19937 rng_;
};

// Lists each class type once, even if it is registered under several names. The vector keeps the
// order of registration; the set serves only to spot repeats, since its own order is not fixed.
std::vector<const TypeInfo*> registeredComplexTypes()
{
    registerAll();
    std::vector<const TypeInfo*> all;
    QSet<const TypeInfo*> seen;
    for (const TypeRegistration& r : remotableTypeRegistry().registrations())
        if (r.form == TypeForm::Class && !seen.contains(r.type)) {
            seen.insert(r.type);
            all.push_back(r.type);
        }
    return all;
}

TEST(SoapSerializer, EveryRegisteredTypeSurvivesTheRoundTrip)
{
    const std::vector<const TypeInfo*> all = registeredComplexTypes();
    // A change in the registered class types has to be matched here. The exact count also keeps
    // the loops below from passing on a list that is empty or cut short.
    ASSERT_EQ(all.size(), 295u);
    const long before = RemotableObject::instances();
    for (unsigned seed = 1; seed <= 3; ++seed) {
        // One seeder serves all types of a round, so the values a type gets depend on the types
        // before it as well as on the seed.
        Seeder seeder(seed);
        for (const TypeInfo* t : all) {
            SCOPED_TRACE(t->nameSpace.toStdString() + " " + t->xmlName.toStdString() + " seed " + std::to_string(seed));
            Value original{seeder.object(*t)};
            const QByteArray xml = XmlSerializer::writeElement(*std::get<std::unique_ptr<RemotableObject>>(original));
            Value back;
            // Catching the error here reports the type with the start of its XML and lets the loop
            // go on with the rest.
            try {
                back = XmlSerializer::readElement(xml, *t);
            } catch (const SoapError& e) {
                ADD_FAILURE() << e.what() << "\n" << xml.left(2000).constData();
                continue;
            }
            EXPECT_TRUE(sameValue(original, back)) << xml.left(4000).constData();
        }
    }
    EXPECT_EQ(RemotableObject::instances(), before);
}

TEST(SoapSerializer, EveryOperationsMessagesSurviveTheRoundTrip)
{
    registerAll();
    const InvokableRegistry& registry = invokableRegistry();
    Seeder seeder(7);
    int operations = 0;
    for (const QString& name : {QStringLiteral("ICTe"), QStringLiteral("ICargas"), QStringLiteral("IMDFe"), QStringLiteral("INFe")}) {
        for (const MethodSignature& m : registry.find(name)->type.methods) {
            SCOPED_TRACE(name.toStdString() + "." + m.name.toStdString());
            const OperationContract c = registry.contract(name, m.name);
            std::vector<Value> args;
            std::vector<Value> expected;
            for (const EffectiveParam& p : c.params) {
                // Every third operation, starting with the first, gets nil for each parameter that
                // allows it; the others get seeded values.
                const bool nil = p.nillable && operations % 3 == 0;
                args.push_back(nil ? Value{} : seeder.value(*p.type));
            }
            const QByteArray request = XmlSerializer::writeRequest(c, args);
            const std::vector<Value> back = XmlSerializer::readRequest(c, request);
            // Stops the test if the counts differ, because the loop below uses one index for both
            // lists.
            ASSERT_EQ(back.size(), args.size());
            for (size_t i = 0; i < args.size(); ++i)
                EXPECT_TRUE(sameValue(args[i], back[i])) << c.params[i].name.toStdString() << "\n" << request.constData();

            // The result makes its own trip through writeResponse and readResponse, once with a
            // seeded value and once as null, which must come back as null.
            const Value result = seeder.value(*c.resultType);
            EXPECT_TRUE(sameValue(result, XmlSerializer::readResponse(c, XmlSerializer::writeResponse(c, result))));
            EXPECT_TRUE(isNull(XmlSerializer::readResponse(c, XmlSerializer::writeResponse(c, Value{}))));
            ++operations;
        }
    }
    // The total over the four interfaces; an operation added to or dropped from one of them
    // changes it.
    EXPECT_EQ(operations, 188);
}

TEST(SoapSerializer, AnswerOfBuscarCTes)
{
    registerAll();
    const OperationContract c = invokableRegistry().contract(u"ICTe", u"BuscarCTes");
    const QString sgt = dataContractNamespace(QStringLiteral("SGT.WebService"));
    // The response element is in the service's target namespace through the prefix s, while the
    // result element and all it contains take the data contract's namespace from their own xmlns.
    const QByteArray answer = QStringLiteral(
        "<s:BuscarCTesResponse xmlns:s='%1'><BuscarCTesResult xmlns='%2'>"
        "<CodigoMensagem>200</CodigoMensagem><Mensagem>ok</Mensagem>"
        "<Objeto><Itens/><NumeroTotalDeRegistro>0</NumeroTotalDeRegistro></Objeto>"
        "<Status>true</Status></BuscarCTesResult></s:BuscarCTesResponse>").arg(targetNamespace(), sgt).toUtf8();
    const Value v = XmlSerializer::readResponse(c, answer);
    // A reference into the object that v owns, so v has to stay alive as long as r is used.
    const RemotableObject& r = *std::get<std::unique_ptr<RemotableObject>>(v);
    EXPECT_EQ(std::get<qint32>(r.get(u"CodigoMensagem")), 200);
    // DataRetorno does not occur in the answer, and reading must leave it unassigned instead of
    // filling in a default.
    EXPECT_FALSE(r.isAssigned(u"DataRetorno"));
    EXPECT_TRUE(std::get<bool>(r.get(u"Status")));

    // The result element in the interface's namespace is not the contract's.
    QByteArray wrong = answer;
    // Only the prefix s is bound outside the result element, so without its xmlns the element and
    // its children are in no namespace at all.
    wrong.replace(QStringLiteral("<BuscarCTesResult xmlns='%1'>").arg(sgt).toUtf8(), "<BuscarCTesResult>");
    EXPECT_THROW(XmlSerializer::readResponse(c, wrong), SoapError);
}

TEST(SoapSerializer, ValuesKeepTheirExactText)
{
    RemotableObject titulo(type("Titulo", "WebService.CTe"));
    // 22 digits with a trailing zero: going through a double would lose the last digits, and
    // normalizing the number would drop the zero.
    titulo.set(u"Valor", Decimal::fromString(QStringLiteral("12345678901234567890.10")));
    // An XML parser turns a raw CR LF or a lone CR into LF, so this text comes back unchanged only
    // if its carriage returns are written as character references.
    titulo.setString(u"Numero", QStringLiteral("line1\r\nline2\rend <&>"));
    const auto back = XmlSerializer::readElement(XmlSerializer::writeElement(titulo), titulo.type());
    EXPECT_EQ(std::get<Decimal>(back->get(u"Valor")).text, u"12345678901234567890.10");
    EXPECT_EQ(std::get<QString>(back->get(u"Numero")), QStringLiteral("line1\r\nline2\rend <&>"));
}

TEST(SoapSerializer, RefusesWhatAPropertyCannotHold)
{
    RemotableObject titulo(type("Titulo", "WebService.CTe"));
    EXPECT_THROW(titulo.setString(u"Codigo", QStringLiteral("1")), SoapError);   // an int
    EXPECT_THROW(titulo.setInt(u"Inexistente", 1), SoapError);
    // An enumeration is checked in both forms in which it can be set: by an identifier it does not
    // have, and by an index outside its values.
    EXPECT_THROW(titulo.setEnum(u"Situacao", u"Paga"), SoapError);
    EXPECT_THROW(titulo.set(u"Situacao", EnumValue{99}), SoapError);
    EXPECT_THROW(titulo.setObject(u"Numero", std::make_unique<RemotableObject>(titulo.type())), SoapError);
    EXPECT_THROW(Decimal::fromString(QStringLiteral("1,50")), SoapError);
    // Text XML 1.0 cannot carry is refused when written, not sent broken.
    titulo.setString(u"Numero", QStringLiteral("bell\x07"));
    // The setter has accepted the control character; the check belongs to writing, so an object
    // can hold text that it cannot send.
    EXPECT_THROW(XmlSerializer::writeElement(titulo), SoapError);
}

TEST(SoapSerializer, RefusesHostileOrMalformedMessages)
{
    const TypeInfo& t = type("Protocolos", "WebService.Carga");
    const QString uri = t.nameSpace;
    const QString xsiUri = QString::fromUtf16(kXsiNamespace);
    // Wraps a body in a valid root with both namespaces bound, so that a case built on it fails
    // because of its body. The three arguments are filled in together, so a percent sign in the
    // body would not be taken for a placeholder.
    auto doc = [&](const QString& body) {
        return QStringLiteral("<Protocolos xmlns='%1' xmlns:i='%2'>%3</Protocolos>").arg(uri, xsiUri, body).toUtf8();
    };
    QByteArray laughs = "<?xml version='1.0'?><!DOCTYPE Protocolos [<!ENTITY a 'aaaaaaaaaa'>";
    // Each entity is ten references to the one before. With a at 10 characters and b at 100, j
    // would stand for 10 to the power of 10. The expected message names the declaration itself, so
    // the refusal must come before any expansion.
    for (int i = 1; i < 10; ++i)
        laughs += QStringLiteral("<!ENTITY %1 '&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;'>")
                      .arg(QChar(u'a' + i)).arg(QChar(u'a' + i - 1)).toLatin1();
    laughs += QStringLiteral("]><Protocolos xmlns='%1'><RastreamentoPedido>&j;</RastreamentoPedido></Protocolos>").arg(uri).toUtf8();
    const QByteArray external = QStringLiteral(
        "<!DOCTYPE Protocolos [<!ENTITY x SYSTEM 'file:///etc/passwd'>]>"
        "<Protocolos xmlns='%1'><RastreamentoPedido>&x;</RastreamentoPedido></Protocolos>").arg(uri).toUtf8();
    QByteArray garbage = doc(QString());
    // The nesting is well formed, so the refusal has to come from the first unknown element and
    // not from a syntax error further in.
    garbage.replace("</Protocolos>", QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000) + "</Protocolos>");
    const QString huge(9 * 1024 * 1024, u'x');

    // Each message is a fragment looked for in the error text, so the rest of the wording may
    // change. "Invalid message" is expected where the XML itself is broken; the other fragments
    // name a rule that well-formed XML can break as well.
    const struct {
        const char* what;
        QByteArray xml;
        const char* message;
    } cases[] = {
        {"root in another namespace", QByteArrayLiteral("<Protocolos xmlns='urn:other'/>"), "namespace"},
        {"other root", doc(QString()).replace("Protocolos", "Protocolo"), "unexpected element"},
        {"child in another namespace", doc("<RastreamentoPedido xmlns='urn:x'>1</RastreamentoPedido>"), "namespace"},
        {"unknown element", doc("<Senha>x</Senha>"), "unknown element 'Senha'"},
        {"element twice", doc("<RastreamentoPedido>1</RastreamentoPedido><RastreamentoPedido>2</RastreamentoPedido>"), "twice"},
        {"text among elements", doc("solto<RastreamentoPedido>1</RastreamentoPedido>"), "unexpected text"},
        {"element inside a value", doc("<RastreamentoPedido><b>1</b></RastreamentoPedido>"), "unexpected element 'b'"},
        {"not an int", doc("<protocoloIntegracaoCarga>12x</protocoloIntegracaoCarga>"), "not a valid int"},
        {"int out of range", doc("<protocoloIntegracaoCarga>99999999999</protocoloIntegracaoCarga>"), "not a valid int"},
        {"nil with content", doc("<Remetente i:nil='true'><CPFCNPJ>1</CPFCNPJ></Remetente>"), "unexpected element"},
        {"other type", doc("<Remetente i:type='Cliente'/>"), "cannot hold"},
        {"deep garbage", garbage, "unknown element 'a'"},
        {"entity expansion", laughs, "document type declaration"},
        {"external entity", external, "document type declaration"},
        {"undeclared entity", doc("<RastreamentoPedido>&x;</RastreamentoPedido>"), "Invalid message"},
        {"huge text", doc("<RastreamentoPedido>" + huge + "</RastreamentoPedido>"), "longer than"},
        {"unterminated", QByteArrayLiteral("<Protocolos xmlns='x'"), "Invalid message"},
        {"empty", QByteArray(), "Invalid message"},
        {"content after the root", doc(QString()) + "<Protocolos/>", "Invalid message"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            XmlSerializer::readElement(c.xml, t);
            ADD_FAILURE() << "accepted";
        } catch (const SoapError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }

    // A vehicle's trailers are vehicles: a message may nest them without end.
    const TypeInfo& veiculo = type("Veiculo", "Embarcador.Frota");
    QByteArray trailers = QStringLiteral("<Veiculo xmlns='%1'>").arg(veiculo.nameSpace).toUtf8();
    // Every element here is known to the type, so only a limit on depth can end the reading. Each
    // repeat adds two levels, which would make 100,000 below the root.
    trailers += QByteArray("<Reboques><Veiculo>").repeated(50000) + QByteArray("</Veiculo></Reboques>").repeated(50000);
    trailers += "</Veiculo>";
    try {
        XmlSerializer::readElement(trailers, veiculo);
        ADD_FAILURE() << "accepted";
    } catch (const SoapError& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than 64 levels"), std::string::npos) << e.what();
    }

    // Limits belong to a single call. The 100 characters of text alone exceed the 64 allowed here,
    // while the same type and element are accepted elsewhere under the defaults.
    XmlLimits small;
    small.maxDocumentSize = 64;
    EXPECT_THROW(XmlSerializer::readElement(doc("<RastreamentoPedido>" + QString(100, u'x') + "</RastreamentoPedido>"), t, small),
                 SoapError);
}

// Each stated limit of a message is refused by name, and reading up to it
// stays linear: a million attributes are refused before the parser compares
// them pairwise, a flood of empty items before it fills the memory.
TEST(SoapSerializer, EveryLimitOfAMessageIsRefusedByName)
{
    const TypeInfo& protocolos = type("Protocolos", "WebService.Carga");
    const TypeInfo& campos = type("CamposCCe", "WebService.CTe");
    // The item type is reached through the wrapper's array property; the name must exist there, as
    // the index is used without a check.
    const TypeInfo& campo = *campos.properties[size_t(campos.propertyIndex(u"CampoCCe"))].type->itemType;
    // Builds a message with count attributes on the root or on its child. The numbered names
    // differ, so the XML stays well formed and a refusal can only be about the number.
    auto withAttributes = [&](int count, bool onChild) {
        QByteArray attributes;
        for (int i = 0; i < count; ++i)
            attributes += " a" + QByteArray::number(i) + "='" + QByteArray::number(i) + "'";
        const QByteArray ns = protocolos.nameSpace.toUtf8();
        return onChild ? "<Protocolos xmlns='" + ns + "'><RastreamentoPedido" + attributes + ">1</RastreamentoPedido></Protocolos>"
                       : "<Protocolos xmlns='" + ns + "'" + attributes + "/>";
    };
    auto items = [&](int count) {
        return "<CamposCCe xmlns='" + campos.nameSpace.toUtf8() + "'><CampoCCe>" + QByteArray("<CampoCCe/>").repeated(count)
               + "</CampoCCe></CamposCCe>";
    };
    // The wrapper and its array property, then each item and its object.
    const qsizetype perItem = 2 + qsizetype(campo.properties.size());
    const qsizetype wrapper = 1 + qsizetype(campos.properties.size());
    XmlLimits tenItems;
    // Set to exactly what ten items cost. An eleventh adds another perItem values and goes over,
    // so the two cases with this limit test both sides of it.
    tenItems.maxValues = wrapper + 10 * perItem;

    // A namespace declaration counts as an attribute: 63 and the xmlns make the 64 still allowed.
    // An empty item costs values for its properties too, so 200,000 of them pass 2,000,000 once an
    // item costs ten.
    const struct {
        const char* what;
        QByteArray xml;
        const TypeInfo& type;
        XmlLimits limits;
        const char* refusal; // null: read
    } cases[] = {
        {"a million attributes", withAttributes(1000000, false), protocolos, {}, "line 1, column 1: an element carries more than 64 attributes"},
        {"65 attributes on a value", withAttributes(65, true), protocolos, {}, "an element carries more than 64 attributes"},
        {"63 attributes and the namespace", withAttributes(63, false), protocolos, {}, nullptr},
        {"a quoted '=' or '>' is no attribute", withAttributes(1, false).replace("'0'", "'= > = >'"), protocolos, {}, nullptr},
        {"ten items within ten", items(10), campos, tenItems, nullptr},
        {"eleven items beyond ten", items(11), campos, tenItems, "the message creates more than"},
        {"200,000 empty items", items(200000), campos, {}, "the message creates more than 2000000 values"},
    };
    // A case fails in either direction: when a message with an expected refusal is read, and when
    // one that should be read is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            XmlSerializer::readElement(c.xml, c.type, c.limits);
            EXPECT_EQ(c.refusal, nullptr) << "read";
        } catch (const SoapError& e) {
            // Has to stop the test before the search below, which must not be given a null text.
            ASSERT_NE(c.refusal, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
    }
}

TEST(SoapSerializer, EnumerationsTravelByTheirIdentifiers)
{
    RemotableObject campo(type("CampoCCe", "WebService.CTe"));
    campo.setEnum(u"TipoCampo", u"Decimal");
    const QByteArray xml = XmlSerializer::writeElement(campo);
    EXPECT_EQ(children(xml), QStringList({"TipoCampo=Decimal"}));
    QByteArray other = xml;
    // Changes only the text between the tags, so the element stays valid and the reader has to
    // object to the value. The message names both the text and the enumeration's type.
    other.replace(">Decimal<", ">Moeda<");
    try {
        XmlSerializer::readElement(other, campo.type());
        ADD_FAILURE() << "accepted";
    } catch (const SoapError& e) {
        EXPECT_NE(std::string(e.what()).find("'Moeda' is no value of TipoCampoCCe"), std::string::npos) << e.what();
    }
}

} // namespace

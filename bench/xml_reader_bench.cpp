// The XML reader on hostile and on ordinary messages: one element carrying
// 10,000 to 1,000,000 attributes, 32 MiB of empty CampoCCe items, and an
// ordinary answer of 4 MiB and of 15 MiB (fully assigned loads). Each case
// runs in a process of its own with a time limit, so the peak memory it
// reports is that case's own and a runaway case ends instead of hanging the
// run; CPU seconds and the outcome (read, or the refusal's text) per case.
//
//   xml_reader_bench            every case, 120 s at most each
//   xml_reader_bench 30         every case, 30 s at most each
#include "platform/soap/soap_error.h"
#include "platform/soap/type_registry.h"
#include "platform/soap/xml_serializer.h"
#include "services/logistics/namespaces.h"
#include "services/logistics/registration.h"
#include "child_run.h"
#include "filled_objects.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <string>


using namespace talmo;
using namespace talmo::soap;
using namespace talmo::services::logistics;
using talmo::bench::object;

namespace {

const TypeInfo& type(const char* xmlName, const char* dotted)
{
    const TypeInfo* t = remotableTypeRegistry().find(QString::fromLatin1(xmlName),
                                                     dataContractNamespace(QString::fromLatin1(dotted)));
    if (!t)
        qFatal("not registered: %s", xmlName);
    return *t;
}

QByteArray attributes(int count)
{
    const TypeInfo& t = type("Protocolos", "WebService.Carga");
    QByteArray xml = "<Protocolos xmlns='" + t.nameSpace.toUtf8() + "'";
    xml.reserve(count * 12 + 200);
    for (int i = 0; i < count; ++i)
        xml += " a" + QByteArray::number(i) + "=''";
    xml += "/>";
    return xml;
}

QByteArray emptyItems(qsizetype bytes)
{
    const TypeInfo& t = type("CamposCCe", "WebService.CTe");
    QByteArray xml = "<CamposCCe xmlns='" + t.nameSpace.toUtf8() + "'><CampoCCe>";
    const QByteArray item = "<CampoCCe/>";
    xml.reserve(bytes + 100);
    while (xml.size() + item.size() + 40 < bytes)
        xml += item;
    xml += "</CampoCCe></CamposCCe>";
    return xml;
}

// An answer of BuscarCarga holding `loads` fully assigned loads.
QByteArray loadsAnswer(int loads)
{
    const OperationContract c = invokableRegistry().contract(u"ICargas", u"BuscarCarga");
    const TypeInfo& wrapper = *c.resultType;
    auto result = std::make_unique<RemotableObject>(wrapper);
    const TypeInfo& arrayType = *wrapper.properties[size_t(wrapper.propertyIndex(u"Objeto"))].type;
    auto list = std::make_unique<RemotableArray>(arrayType);
    for (int i = 0; i < loads; ++i)
        list->append(object(*arrayType.itemType, 0));
    result->setArray(u"Objeto", std::move(list));
    return XmlSerializer::writeResponse(c, Value{std::move(result)});
}

// What a message read back holds, counted as the reader's limit counts it:
// an object one and one for each property of its type, an array item one.
qsizetype valuesIn(const Value& v)
{
    if (auto* o = std::get_if<std::unique_ptr<RemotableObject>>(&v); o && *o) {
        qsizetype n = 1 + qsizetype((*o)->type().properties.size());
        for (int i = 0; i < int((*o)->type().properties.size()); ++i)
            n += valuesIn((*o)->at(i));
        return n;
    }
    if (auto* a = std::get_if<std::unique_ptr<RemotableArray>>(&v); a && *a) {
        qsizetype n = 0;
        for (qsizetype i = 0; i < (*a)->size(); ++i)
            n += 1 + valuesIn((*a)->at(i));
        return n;
    }
    return 0;
}

// One case, in this process: prints "bytes cpu outcome".
int runCase(const std::string& name, const std::string& size)
{
    registerAll();
    QByteArray xml;
    if (name == "attributes")
        xml = attributes(std::atoi(size.c_str()));
    else if (name == "empty-items")
        xml = emptyItems(qsizetype(std::atoll(size.c_str())));
    else
        xml = loadsAnswer(std::atoi(size.c_str()));
    std::string outcome = "read";
    Value read;
    const double start = bench::cpuSeconds();
    try {
        if (name == "attributes")
            read = XmlSerializer::readElement(xml, type("Protocolos", "WebService.Carga"));
        else if (name == "empty-items")
            read = XmlSerializer::readElement(xml, type("CamposCCe", "WebService.CTe"));
        else
            read = XmlSerializer::readResponse(invokableRegistry().contract(u"ICargas", u"BuscarCarga"), xml);
    } catch (const SoapError& e) {
        outcome = std::string("refused: ") + e.what();
    }
    const double cpu = bench::cpuSeconds() - start;
    if (outcome == "read")
        outcome += ", " + std::to_string(valuesIn(read)) + " values";
    std::printf("%lld %.3f %s\n", static_cast<long long>(xml.size()), cpu, outcome.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--case") {
        QCoreApplication app(argc, argv);
        return runCase(argv[2], argv[3]);
    }
    const int limit = argc > 1 ? std::atoi(argv[1]) : 120;
    const struct {
        const char* name;
        const char* size;
        const char* label;
    } cases[] = {
        {"attributes", "10000", "one element, 10,000 attributes"},
        {"attributes", "100000", "one element, 100,000 attributes"},
        {"attributes", "1000000", "one element, 1,000,000 attributes"},
        {"empty-items", "33554000", "32 MiB of empty CampoCCe items"},
        {"loads", "50", "answer of 50 loads"},
        {"loads", "200", "answer of 200 loads"},
    };
    std::printf("reading one message per run (CPU seconds of the read, peak memory of the run; %d s at most)\n", limit);
    for (const auto& c : cases) {
        const bench::ChildRun o = bench::runChildWithin(
            QByteArray(argv[0]), {QByteArrayLiteral("--case"), QByteArray(c.name), QByteArray(c.size)}, unsigned(limit));
        if (!o.finished) {
            std::printf("%-36s not finished within %d s (%.1f CPU s), peak %.1f MiB\n", c.label, limit, o.cpuSeconds,
                        double(o.peakKb) / 1024.0);
            continue;
        }
        long long bytes = 0;
        double cpu = 0;
        int consumed = 0;
        std::sscanf(o.output.c_str(), "%lld %lf %n", &bytes, &cpu, &consumed);
        std::string outcome = o.output.substr(std::size_t(consumed));
        while (!outcome.empty() && outcome.back() == '\n')
            outcome.pop_back();
        std::printf("%-36s %8.2f MiB %8.3f s  peak %7.1f MiB  %s\n", c.label, double(bytes) / (1024.0 * 1024.0), cpu,
                    double(o.peakKb) / 1024.0, outcome.c_str());
        std::fflush(stdout);
    }
    return 0;
}

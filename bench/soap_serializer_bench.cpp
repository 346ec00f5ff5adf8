// The logistics contracts at start-up and on the wire: how long registering
// every interface and type takes, and how fast a large answer (a result
// wrapper holding 200 fully assigned loads) is written and read back.
// Each figure is the median of several runs.
#include "platform/soap/type_registry.h"
#include "platform/soap/xml_serializer.h"
#include "services/logistics/registration.h"
#include "filled_objects.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace talmo::soap;
using namespace talmo::services::logistics;
using talmo::bench::object;

namespace {

// Items in the result's Objeto array; the write and read figures both cover one message holding
// all of them.
constexpr int kLoads = 200;
constexpr int kRounds = 7;

// Takes its own copy to sort, so the caller's samples keep their order. The vector must not be
// empty. With kRounds = 7 the index is 7 / 2 = 3, the fourth smallest; an even count would give
// the upper of the two middle values.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    QElapsedTimer parse;
    parse.start();
    // Called ahead of the registration rounds so that the cost of reading the tables falls into
    // this figure and not into the first round.
    interfaceTables();
    std::printf("reading the contract tables: %.2f ms\n", double(parse.nsecsElapsed()) / 1e6);

    std::vector<double> registration;
    for (int round = 0; round < kRounds; ++round) {
        // New registries each round, so every round registers into empty ones and leaves the
        // shared registries alone.
        InvokableRegistry interfaces;
        RemotableTypeRegistry types;
        QElapsedTimer timer;
        timer.start();
        registerInto(interfaces, types);
        registration.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // Fills the shared registries, outside the timed rounds; the contract lookup below depends on
    // it.
    registerAll();
    std::printf("registration of 5 interfaces, 195 operations, %zu type registrations: %.2f ms (tables already parsed)\n",
                remotableTypeRegistry().registrations().size(), median(registration));

    const OperationContract c = invokableRegistry().contract(u"ICargas", u"BuscarCarga");
    const TypeInfo& wrapper = *c.resultType;
    auto result = std::make_unique<RemotableObject>(wrapper);
    // The array type comes from the wrapper's own property, so the items built below match what
    // the contract declares.
    const TypeInfo& arrayType = *wrapper.properties[size_t(wrapper.propertyIndex(u"Objeto"))].type;
    auto loads = std::make_unique<RemotableArray>(arrayType);
    for (int i = 0; i < kLoads; ++i)
        loads->append(object(*arrayType.itemType, 0));
    result->setArray(u"Objeto", std::move(loads));
    result->setBool(u"Status", true);
    // Read before the rounds, because each readResponse builds further objects.
    const long objects = RemotableObject::instances();
    // The answer owns the whole tree from here and stays unchanged as the reference for every
    // round's comparison.
    const Value answer{std::move(result)};

    std::vector<double> writeMs, readMs;
    QByteArray xml;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        xml = XmlSerializer::writeResponse(c, answer);
        writeMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        const Value back = XmlSerializer::readResponse(c, xml);
        readMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Compared after both times are taken, so the check costs neither figure; a difference
        // ends the run with exit code 1.
        if (!sameValue(answer, back)) {
            std::fprintf(stderr, "round trip differs\n");
            return 1;
        }
    }
    const double mb = double(xml.size()) / (1024.0 * 1024.0);
    std::printf("answer of BuscarCarga: %d loads, %ld objects, %.1f MiB of XML\n", kLoads, objects, mb);
    // Milliseconds become seconds for the rate: 10 MiB in 50 ms gives 10 / 0.05 = 200 MiB/s.
    std::printf("  write: %.1f ms (%.1f MiB/s)\n", median(writeMs), mb / (median(writeMs) / 1000.0));
    std::printf("  read:  %.1f ms (%.1f MiB/s)\n", median(readMs), mb / (median(readMs) / 1000.0));
    return 0;
}

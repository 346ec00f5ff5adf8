// Linked into a copy of the plug-in after its exports unit: a start-up
// registration that reads a namespace-scope constant of its own unit, as the
// service registrations read theirs. It reports what it saw, and whether it
// ran before the start-up objects existed.
#include "errors/erro.h"
#include "host/library.h"

#include <QString>

namespace {

const QString kContract = QStringLiteral("IConhecimentoTransporte");

QByteArray& seen()
{
    static QByteArray text = "not run";
    return text;
}

void probeRegistration()
{
    seen() = (kContract + (F_Erro ? QStringLiteral(" after the start-up objects")
                                  : QStringLiteral(" before the start-up objects")))
                 .toUtf8();
}

const bool g_listed = [] {
    talmo::host::startupRegistrations().push_back(&probeRegistration);
    return true;
}();

} // namespace

extern "C" __attribute__((visibility("default"))) const char* talmo_startup_probe()
{
    return seen().constData();
}

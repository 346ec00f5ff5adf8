// The plug-in's C interface: the only symbols the shared library exports.
#include "host/library.h"
#include "printing/mirror_invoice/mirror_invoice_entries.h"

#include <QCoreApplication>
#include <QSqlDatabase>

#define TALMO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Loading the library runs no start-up: the first entry point does, once
// every unit of the library has been initialised.

// Set once the library's static destructors run: its statics are going, so
// its objects may no longer be freed.
bool g_staticsDestroyed = false;
struct StaticDestructionMark {
    ~StaticDestructionMark() { g_staticsDestroyed = true; }
};
StaticDestructionMark g_staticDestructionMark;

// Unloading runs this before the library's static destructors, so whatever the
// library still owns is freed while all of it exists, and while the host's
// QApplication does (widgets need it). At process end it runs after them, and
// everything is left to the ending process.
__attribute__((destructor)) void libraryUnloaded()
{
    if (!g_staticsDestroyed && QCoreApplication::instance())
        talmo::host::shutDown();
}

void startAndPrint(talmo::printing::MirrorLayout layout, QObject* const* window)
{
    talmo::host::requireSession();
    talmo::printing::printMirrorInvoices(layout, window);
}

} // namespace

TALMO_EXPORT void DBSync(void* /*ignored*/, void* handle, void* /*ignored*/)
{
    talmo::host::DBSync(static_cast<QSqlDatabase*>(handle));
}

TALMO_EXPORT void LibExit()
{
    talmo::host::LibExit();
}

TALMO_EXPORT void Ex_F_RComissoesLiquidacaoNovo(void* /*ignored*/, unsigned char modal)
{
    talmo::host::Ex_F_RComissoesLiquidacaoNovo(modal != 0);
}

TALMO_EXPORT void ex_impressao_nota_espelho_varinto(QObject* const* window)
{
    startAndPrint(talmo::printing::MirrorLayout::Varinto, window);
}

TALMO_EXPORT void ex_impressao_nota_espelho_korbalen(QObject* const* window)
{
    startAndPrint(talmo::printing::MirrorLayout::Korbalen, window);
}

TALMO_EXPORT void ex_impressaonotaespelhotesma(QObject* const* window)
{
    startAndPrint(talmo::printing::MirrorLayout::Tesma, window);
}

TALMO_EXPORT void ex_impressao_nota_espelho_vantorelia(QObject* const* window)
{
    startAndPrint(talmo::printing::MirrorLayout::Vantorelia, window);
}

TALMO_EXPORT void ex_impressao_nota_espelho_quemira(QObject* const* window)
{
    startAndPrint(talmo::printing::MirrorLayout::Quemira, window);
}

// The plug-in's C interface: the only symbols the shared library exports.
#include "host/library.h"
#include "printing/mirror_invoice/mirror_invoice_entries.h"

#include <QCoreApplication>
#include <QSqlDatabase>

#define TALMO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Start-up runs when the host loads the library; the host must already have
// its QApplication. Without one it waits for the first entry point.
struct LibraryLifetime {
    LibraryLifetime()
    {
        if (QCoreApplication::instance())
            talmo::host::startUp();
    }
    ~LibraryLifetime()
    {
        // Widgets can only be freed while the host's application still exists.
        if (QCoreApplication::instance())
            talmo::host::shutDown();
    }
};
LibraryLifetime g_lifetime;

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
    talmo::printing::printMirrorInvoices(talmo::printing::MirrorLayout::Varinto, window);
}

TALMO_EXPORT void ex_impressao_nota_espelho_korbalen(QObject* const* window)
{
    talmo::printing::printMirrorInvoices(talmo::printing::MirrorLayout::Korbalen, window);
}

TALMO_EXPORT void ex_impressaonotaespelhotesma(QObject* const* window)
{
    talmo::printing::printMirrorInvoices(talmo::printing::MirrorLayout::Tesma, window);
}

TALMO_EXPORT void ex_impressao_nota_espelho_vantorelia(QObject* const* window)
{
    talmo::printing::printMirrorInvoices(talmo::printing::MirrorLayout::Vantorelia, window);
}

TALMO_EXPORT void ex_impressao_nota_espelho_quemira(QObject* const* window)
{
    talmo::printing::printMirrorInvoices(talmo::printing::MirrorLayout::Quemira, window);
}

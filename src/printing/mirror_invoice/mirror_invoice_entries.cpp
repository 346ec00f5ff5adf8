#include "printing/mirror_invoice/mirror_invoice_entries.h"

#include "printing/mirror_invoice/mirror_invoice_run.h"
#include "printing/mirror_invoice/varinto_layout.h"

#include <stdexcept>

namespace talmo::printing {

void printMirrorInvoices(MirrorLayout layout, QObject* const* hostWindow)
{
    if (!hostWindow || !*hostWindow)
        throw std::invalid_argument("Invoice window not assigned");
    switch (layout) {
    case MirrorLayout::Varinto: {
        VarintoLayout varinto;
        MirrorInvoiceRun(hostWindow).execute(varinto);
        return;
    }
    case MirrorLayout::Korbalen:
        throw std::runtime_error("Layout korbalen not available in this version");
    case MirrorLayout::Tesma:
        throw std::runtime_error("Layout tesma not available in this version");
    case MirrorLayout::Vantorelia:
        throw std::runtime_error("Layout vantorelia not available in this version");
    case MirrorLayout::Quemira:
        throw std::runtime_error("Layout quemira not available in this version");
    }
    throw std::invalid_argument("Unknown mirror-invoice layout");
}

} // namespace talmo::printing

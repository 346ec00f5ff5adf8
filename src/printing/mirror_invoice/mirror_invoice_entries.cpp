/*
 * Turns a layout choice into a new layout object and runs the print with it, once the host's
 * variable is known to hold a window.
 */
#include "printing/mirror_invoice/mirror_invoice_entries.h"

#include "printing/mirror_invoice/korbalen_layout.h"
#include "printing/mirror_invoice/mirror_invoice_run.h"
#include "printing/mirror_invoice/quemira_layout.h"
#include "printing/mirror_invoice/tesma_layout.h"
#include "printing/mirror_invoice/vantorelia_layout.h"
#include "printing/mirror_invoice/varinto_layout.h"

#include <stdexcept>

namespace talmo::printing {

std::unique_ptr<InvoiceLayout> makeLayout(MirrorLayout layout)
{
    switch (layout) {
    case MirrorLayout::Varinto: return std::make_unique<VarintoLayout>();
    case MirrorLayout::Korbalen: return std::make_unique<KorbalenLayout>();
    case MirrorLayout::Tesma: return std::make_unique<TesmaLayout>();
    case MirrorLayout::Vantorelia: return std::make_unique<VantoreliaLayout>();
    case MirrorLayout::Quemira: return std::make_unique<QuemiraLayout>();
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no default
    // case, the compiler can warn when a new enumerator is not handled above.
    throw std::invalid_argument("Unknown mirror-invoice layout");
}

void printMirrorInvoices(MirrorLayout layout, QObject* const* hostWindow)
{
    if (!hostWindow || !*hostWindow)
        throw std::invalid_argument("Invoice window not assigned");
    // The temporary layout lives until this whole statement ends, so the reference given to
    // execute() stays valid throughout the run.
    MirrorInvoiceRun(hostWindow).execute(*makeLayout(layout));
}

} // namespace talmo::printing

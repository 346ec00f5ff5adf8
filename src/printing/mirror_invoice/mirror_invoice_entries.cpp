#include "printing/mirror_invoice/mirror_invoice_entries.h"

#include <stdexcept>

namespace talmo::printing {

void printMirrorInvoices(MirrorLayout layout, QObject* const* hostWindow)
{
    if (!hostWindow || !*hostWindow)
        throw std::invalid_argument("Invoice window not assigned");
    (void)layout;
    throw std::runtime_error("This layout is not available in this version");
}

} // namespace talmo::printing

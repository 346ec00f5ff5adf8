#pragma once

#include "printing/mirror_invoice/mirror_invoice_run.h"

namespace talmo::printing {

// Korbalen's invoice: pages of 96 x 175 at 8 lines per inch, 20 item rows a
// page with carried-forward totals, the totals and the page count on the
// last page, and the invoice's fiscal classifications.
class KorbalenLayout : public InvoiceLayout {
public:
    void setUpPrinter(textprint::RDprint& printer) const override;
    void read(InvoiceReader& reader) const override;
    void place(const InvoiceRecord& record, textprint::RDprint& printer) const override;
};

} // namespace talmo::printing

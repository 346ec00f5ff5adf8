#pragma once

#include "printing/mirror_invoice/mirror_invoice_run.h"

namespace talmo::printing {

// Varinto's invoice page: one page per invoice on the host's 72 x 170 grid,
// with the IPI columns when the company's parameters ask for them.
class VarintoLayout : public InvoiceLayout {
public:
    void read(InvoiceReader& reader) const override;
    void place(const InvoiceRecord& record, textprint::RDprint& printer) const override;
};

} // namespace talmo::printing

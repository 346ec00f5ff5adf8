#pragma once

#include "printing/mirror_invoice/layout_family.h"

namespace talmo::printing {

// Tesma's invoice: the family's blocks on pages of 100 x 165 at 8 lines per
// inch, without the issuing company's block.
class TesmaLayout : public FamilyLayout {
public:
    TesmaLayout();
    void setUpPrinter(textprint::RDprint& printer) const override;
};

} // namespace talmo::printing

#pragma once

#include "printing/mirror_invoice/layout_family.h"

namespace talmo::printing {

// Quemira's invoice: the family's blocks at vantorelia's positions, with the
// text rows of the item query inside the item block, the quantity in the
// weight column for items billed in a unit of their own, and the CIF clause
// after the observations.
class QuemiraLayout : public FamilyLayout {
public:
    QuemiraLayout();

protected:
    int placeItem(const RecordRow& item, int& line, textprint::RDprint& printer) const override;
    QString weightText(const RecordRow& item) const override;
    void afterObservations(const InvoiceRecord& record, int& line, int used, textprint::RDprint& printer) const override;
};

} // namespace talmo::printing

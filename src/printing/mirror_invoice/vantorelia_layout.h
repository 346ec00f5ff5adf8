#pragma once

#include "printing/mirror_invoice/layout_family.h"

namespace talmo::printing {

// Vantorelia's positions of the family's blocks, with the issuing company's
// block; quemira prints at the same positions.
const FamilyPositions& vantoreliaPositions();

// Vantorelia's invoice: the family's blocks on the page as the host set it.
class VantoreliaLayout : public FamilyLayout {
public:
    VantoreliaLayout() : FamilyLayout(vantoreliaPositions()) {}
};

} // namespace talmo::printing

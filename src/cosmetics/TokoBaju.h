#pragma once

#include "cosmetics/Toko.h"

namespace laga {

/// The clothes shop: owned flags "skin_baju" + index, equips "baju".
class TokoBaju : public TokoSkin {
    LAGA_COMPONENT(TokoBaju)
public:
    TokoBaju();
};

}  // namespace laga

#pragma once

#include "cosmetics/Toko.h"

namespace laga {

/// The head-decoration shop: owned flags "skin_kepala" + index, equips "kepala".
class TokoKepala : public TokoSkin {
    LAGA_COMPONENT(TokoKepala)
public:
    TokoKepala();
};

}  // namespace laga

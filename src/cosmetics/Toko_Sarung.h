#pragma once

#include "cosmetics/Toko.h"

namespace laga {

/// The sarong shop: owned flags "skin_sarung" + index, equips "sarung".
class Toko_Sarung : public TokoSkin {
    LAGA_COMPONENT(Toko_Sarung)
public:
    Toko_Sarung();
};

}  // namespace laga

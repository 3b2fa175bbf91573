#pragma once

#include "cosmetics/Toko.h"

namespace laga {

/// The weapon shop: owned flags "senjata_" + index, equips "senjata"; its preview does not
/// turn.
class TokoSenjata : public Toko {
    LAGA_COMPONENT(TokoSenjata)
public:
    TokoSenjata();

    std::vector<Ref<GameObject>>& senjata = items_;  ///< one preview object per weapon
    std::vector<int32_t>& hargaSenjata = prices_;    ///< price of each weapon in coins

    void NextSenjata() { next(); }
    void PreviousSenjata() { previous(); }
    void BeliAtauGunakanSenjata() { buyOrUse(); }

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

}  // namespace laga

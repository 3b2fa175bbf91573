#pragma once

#include "cosmetics/Loadout.h"

namespace laga {

/// A loadout on a figure outside play (the menu's villager): reads the stored indices at
/// creation and dresses the figure at once; its Set operations, bound on scene objects, clamp
/// an index into its list, store it in the profile (without saving) and show it.
class Skin_Local : public Loadout {
    LAGA_COMPONENT(Skin_Local)
public:
    /// The weapon list under the name this component gives it (the same list as `senjataS`).
    std::vector<Ref<GameObject>>& SenjataS = senjataS;

    void start() override;
    /// Each frame: the head and weapon slots whose index changed; materials are not re-applied.
    void update() override;

    /// Puts both materials on and applies the head and weapon slots unconditionally.
    void UpdateSkin();
    /// Clamps `index` into the sarong list, stores it in `sarungIndex` and "sarung", then
    /// `UpdateSkin`.
    void SetSarung(int32_t index);
    /// As `SetSarung` for the clothes ("baju").
    void SetBaju(int32_t index);
    /// Clamps, stores in `hiasanKepala` and "kepala", then applies the head slot only.
    void SetHiasanKepala(int32_t index);
    /// Clamps, stores in `senjata` and "senjata", then applies the weapon slot only.
    void SetSenjata(int32_t index);

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

}  // namespace laga

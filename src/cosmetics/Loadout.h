#pragma once
// The four-slot cosmetic loadout that every dressed player figure shares: two material slots
// (sarong, clothes) and two object slots (head decoration, weapon), each an item index into a
// list set on the scene object. Skin_Offline and Skin_Local derive from it, and so does the
// networked Skin; they differ only in when they read the profile and what they re-apply.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace laga {

/// The shared fields and steps of a loadout component (not a component on its own).
class Loadout : public Component {
public:
    std::vector<MaterialRef> sarungMaterials;    ///< sarong looks, by item index
    std::vector<MaterialRef> bajuMaterials;      ///< clothes looks, by item index
    std::vector<Ref<GameObject>> hiasanKepalaS;  ///< head decorations, one object per item
    std::vector<Ref<GameObject>> senjataS;       ///< weapons, one object per item
    Ref<MeshRenderer> sarung;                    ///< the sarong renderer
    Ref<MeshRenderer> baju;                      ///< the clothes renderer
    int32_t sarungIndex = 0;                     ///< sarong item worn
    int32_t bajuIndex = 0;                       ///< clothes item worn
    int32_t hiasanKepala = 0;                    ///< head decoration worn
    int32_t senjata = 0;                         ///< weapon carried
    /// Head-decoration index last applied to the objects; -1 so the first frame applies.
    int32_t lastHiasanKepala = -1;
    /// Weapon index last applied to the objects; -1 so the first frame applies.
    int32_t lastSenjata = -1;

protected:
    Loadout() = default;

    /// Reads "sarung", "baju", "kepala" and "senjata" (default 0) into the four indices.
    void readStoredIndices();
    /// Puts the sarong and clothes materials of the current indices on their renderers. An
    /// index outside its list shows item 0 and logs one line (once per bad index).
    void applyMaterials();
    /// Shows exactly the head decoration at `hiasanKepala` (none for an index past the end)
    /// and records it in `lastHiasanKepala`.
    void applyHead();
    /// As `applyHead` for the weapon and `lastSenjata`.
    void applyWeapon();
    /// Applies the head and weapon slots whose index differs from the one last applied, and
    /// both on the first call whatever the index (a stored -1 too).
    void applyChangedObjects();
    /// Lists the loadout fields in their declared order; `weaponListName` is how the weapon
    /// list is called on this component ("senjataS", or "SenjataS" on Skin_Local).
    void reflectLoadout(FieldVisitor& v, std::string_view weaponListName);

private:
    void applyMaterial(MeshRenderer* renderer, const std::vector<MaterialRef>& list, int32_t index,
                       std::optional<int32_t>& loggedBad, std::string_view slot);
    std::optional<int32_t> loggedBadSarung_;  // the out-of-range index last logged
    std::optional<int32_t> loggedBadBaju_;
    bool headApplied_ = false;  // the head slot has been applied at least once
    bool weaponApplied_ = false;
};

}  // namespace laga

/*
 * Loads the stored indices, dresses the figure once, and then changes it through the Set methods.
 * Each of these clamps first, so the profile and the figure receive the same valid index. Sarong
 * and clothes changes go through `UpdateSkin`, because the per-frame step covers only head and
 * weapon.
 */
#include "cosmetics/Skin_Local.h"

#include <algorithm>

#include "foundation/ProfileKeys.h"
#include "foundation/Wallets.h"

namespace laga {

namespace {
/// `index` taken into 0 .. size - 1 (0 for an empty list).
int32_t clampInto(int32_t index, std::size_t size) {
    // An empty list needs its own answer, since `std::clamp` is undefined when the upper bound,
    // here -1, is below the lower. With four items, 9 becomes 3 and -2 becomes 0.
    if (size == 0) return 0;
    return std::clamp(index, 0, static_cast<int32_t>(size) - 1);
}
}  // namespace

void Skin_Local::start() {
    readStoredIndices();
    UpdateSkin();
}

void Skin_Local::update() {
    applyChangedObjects();
}

void Skin_Local::UpdateSkin() {
    applyMaterials();
    applyHead();
    applyWeapon();
}

void Skin_Local::SetSarung(int32_t index) {
    sarungIndex = clampInto(index, sarungMaterials.size());
    writeInt(*this, keys::sarung, sarungIndex);
    UpdateSkin();
}

void Skin_Local::SetBaju(int32_t index) {
    bajuIndex = clampInto(index, bajuMaterials.size());
    writeInt(*this, keys::baju, bajuIndex);
    UpdateSkin();
}

void Skin_Local::SetHiasanKepala(int32_t index) {
    hiasanKepala = clampInto(index, hiasanKepalaS.size());
    writeInt(*this, keys::kepala, hiasanKepala);
    // This also records the index as applied, so the next `update` does not switch the objects
    // again.
    applyHead();
}

void Skin_Local::SetSenjata(int32_t index) {
    senjata = clampInto(index, senjataS.size());
    writeInt(*this, keys::senjata, senjata);
    applyWeapon();
}

void Skin_Local::reflect(FieldVisitor& v) {
    reflectLoadout(v, "SenjataS");
}

const MethodTable& Skin_Local::methods() const {
    static const MethodTable table = MethodTable()
                                         .add("UpdateSkin", &Skin_Local::UpdateSkin)
                                         .add("SetSarung", &Skin_Local::SetSarung)
                                         .add("SetBaju", &Skin_Local::SetBaju)
                                         .add("SetHiasanKepala", &Skin_Local::SetHiasanKepala)
                                         .add("SetSenjata", &Skin_Local::SetSenjata);
    return table;
}

}  // namespace laga

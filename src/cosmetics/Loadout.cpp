/*
 * Dresses a figure from four item indices that derived components load, set and then hand to the
 * apply steps. Material slots compare the wanted material with the one on the renderer, so a look
 * replaced elsewhere is put back on the next call. Object slots compare the index with the one
 * last applied, so objects are switched only after an index change. A bad material index falls
 * back to item 0.
 */
#include "cosmetics/Loadout.h"

#include <string>

#include "foundation/ProfileKeys.h"
#include "foundation/Wallets.h"
#include "platform/core/Log.h"

namespace laga {

namespace {
// An index outside the list hides the whole slot: with three objects, both -1 and 3 match no
// position. Null entries are skipped but still count as positions.
void showOnly(std::vector<Ref<GameObject>>& objects, int32_t chosen) {
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]) objects[i]->setActive(static_cast<int32_t>(i) == chosen);
}
}  // namespace

void Loadout::readStoredIndices() {
    sarungIndex = readInt(*this, keys::sarung);
    bajuIndex = readInt(*this, keys::baju);
    hiasanKepala = readInt(*this, keys::kepala);
    senjata = readInt(*this, keys::senjata);
}

void Loadout::applyMaterial(MeshRenderer* renderer, const std::vector<MaterialRef>& list,
                            int32_t index, std::optional<int32_t>& loggedBad,
                            std::string_view slot) {
    if (!renderer || list.empty()) return;
    const bool inRange = index >= 0 && index < static_cast<int32_t>(list.size());
    // The optional starts empty, so the first bad index is logged. With four looks, index 7 warns
    // once however many frames repeat it; a change to 9 warns again.
    if (!inRange && loggedBad != index) {
        // A profile written when the list was longer: wear the first item rather than nothing.
        loggedBad = index;
        log().warning(std::string(slot) + " index " + std::to_string(index) + " is not in the " +
                      std::to_string(list.size()) + " looks of " + gameObject().name() +
                      "; showing item 0");
    }
    const MaterialRef& wanted = list[inRange ? static_cast<std::size_t>(index) : 0];
    // Derived components call this every frame, so the setter runs only when the material differs.
    if (renderer->material() != wanted) renderer->setMaterial(wanted);
}

void Loadout::applyMaterials() {
    applyMaterial(sarung.get(), sarungMaterials, sarungIndex, loggedBadSarung_, "Sarong");
    applyMaterial(baju.get(), bajuMaterials, bajuIndex, loggedBadBaju_, "Clothes");
}

void Loadout::applyHead() {
    headApplied_ = true;
    showOnly(hiasanKepalaS, hiasanKepala);
    lastHiasanKepala = hiasanKepala;
}

void Loadout::applyWeapon() {
    weaponApplied_ = true;
    showOnly(senjataS, senjata);
    lastSenjata = senjata;
}

void Loadout::applyChangedObjects() {
    // The -1 start makes the first frame apply any stored index but -1 itself; a stored -1
    // would otherwise leave every object of the slot as the figure was built (all shown).
    if (hiasanKepala != lastHiasanKepala || !headApplied_) applyHead();
    if (senjata != lastSenjata || !weaponApplied_) applyWeapon();
}

// Materials go to the visitor as a local list of names, so nothing written to that list reaches
// the slots. A null material gives an empty name, which keeps names aligned with indices.
void Loadout::reflectLoadout(FieldVisitor& v, std::string_view weaponListName) {
    std::vector<std::string> sarongs, clothes;
    for (const auto& m : sarungMaterials) sarongs.push_back(m ? m->name : "");
    for (const auto& m : bajuMaterials) clothes.push_back(m ? m->name : "");
    v.field("sarungMaterials", sarongs);
    v.field("bajuMaterials", clothes);
    v.refs("hiasanKepalaS", hiasanKepalaS);
    v.refs(weaponListName, senjataS);
    v.ref("sarung", sarung);
    v.ref("baju", baju);
    v.field("sarungIndex", sarungIndex);
    v.field("bajuIndex", bajuIndex);
    v.field("hiasanKepala", hiasanKepala);
    v.field("senjata", senjata);
    v.field("lastHiasanKepala", lastHiasanKepala);
    v.field("lastSenjata", lastSenjata);
}

}  // namespace laga

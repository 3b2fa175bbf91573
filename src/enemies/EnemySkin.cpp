/*
 * Draws a random look once at start and applies it to the fighter's meshes and attached objects.
 * The four indices are the shared state: `start()` fills them and `ApplySkin()` turns them into
 * materials and visible objects. After changing an index by hand, the matching apply method has to
 * be called for it to show.
 */
#include "enemies/EnemySkin.h"

#include "platform/core/Random.h"

namespace laga {

namespace {
/// A whole number from 0 to size - 1 (0 for an empty list: bounds 0 and 0 give 0).
int32_t drawIndex(Random& random, std::size_t size) {
    return random.range(0, static_cast<int32_t>(size));
}

// Activates the object at `chosen` and deactivates the others; with three objects and `chosen` 1,
// only the second stays visible. An index outside the list hides them all, and empty references
// are skipped.
void showOnly(std::vector<Ref<GameObject>>& objects, int32_t chosen) {
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]) objects[i]->setActive(static_cast<int32_t>(i) == chosen);
}
}  // namespace

void EnemySkin::start() {
    // These draws overwrite whatever the indices held before, so a look set earlier does not
    // survive the start.
    sarungIndex = drawIndex(random(), sarungMaterials.size());
    bajuIndex = drawIndex(random(), bajuMaterials.size());
    hiasanKepala = drawIndex(random(), hiasanKepalaS.size());
    senjata = drawIndex(random(), senjataS.size());
    ApplySkin();
}

void EnemySkin::ApplySkin() {
    // An empty list leaves the index at 0, which fails `0 < 0` here, so the mesh keeps its
    // material instead of the list being read out of bounds.
    if (sarung && sarungIndex >= 0 && sarungIndex < static_cast<int32_t>(sarungMaterials.size()))
        sarung->setMaterial(sarungMaterials[sarungIndex]);
    if (baju && bajuIndex >= 0 && bajuIndex < static_cast<int32_t>(bajuMaterials.size()))
        baju->setMaterial(bajuMaterials[bajuIndex]);
    HiasanKepala();
    SenjataChange();
}

void EnemySkin::HiasanKepala() {
    showOnly(hiasanKepalaS, hiasanKepala);
}
void EnemySkin::SenjataChange() {
    showOnly(senjataS, senjata);
}

void EnemySkin::reflect(FieldVisitor& v) {
    std::vector<std::string> sarongs, clothes;
    // A missing material is listed as an empty name, which keeps each name at the position its
    // index refers to.
    for (const auto& m : sarungMaterials) sarongs.push_back(m ? m->name : "");
    for (const auto& m : bajuMaterials) clothes.push_back(m ? m->name : "");
    v.field("sarungMaterials", sarongs);
    v.field("bajuMaterials", clothes);
    v.refs("hiasanKepalaS", hiasanKepalaS);
    v.refs("senjataS", senjataS);
    v.ref("sarung", sarung);
    v.ref("baju", baju);
    v.field("sarungIndex", sarungIndex);
    v.field("bajuIndex", bajuIndex);
    v.field("hiasanKepala", hiasanKepala);
    v.field("senjata", senjata);
}

const MethodTable& EnemySkin::methods() const {
    static const MethodTable table = MethodTable()
                                         .add("ApplySkin", &EnemySkin::ApplySkin)
                                         .add("HiasanKepala", &EnemySkin::HiasanKepala)
                                         .add("SenjataChange", &EnemySkin::SenjataChange);
    return table;
}

}  // namespace laga

/*
 * Builds the fighters' bodies and fits them to the cosmetic slots. addFighterLook turns a seed
 * into a villager and hangs the whole catalogue of head decorations and weapons on its anchors;
 * dressLoadout then passes that result to a Loadout, so it has to run second. Anomalies and the
 * village light are set up separately.
 */
#include "content/Looks.h"

#include "content/Figures.h"
#include "cosmetics/Loadout.h"
#include "cosmetics/SarungController.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace laga::content {

HumanLook fighterHumanLook(int seed) {
    static const Color skins[] = {{0.78f, 0.55f, 0.38f, 1},
                                  {0.62f, 0.42f, 0.28f, 1},
                                  {0.85f, 0.64f, 0.47f, 1},
                                  {0.52f, 0.35f, 0.23f, 1}};
    static const HairStyle hair[] = {HairStyle::Short, HairStyle::Bald, HairStyle::Short,
                                     HairStyle::Bun};
    HumanLook look;
    // Skin and height share seed % 4, while hair changes every four seeds. Seed 5 gives the second
    // skin, Bald, no moustache and height 0.99.
    look.skin = skins[seed % 4];
    look.hairStyle = hair[(seed / 4) % 4];
    look.moustache = seed % 3 == 1;
    look.height = 0.96f + 0.03f * static_cast<float>(seed % 4);
    return look;
}

FighterLook addFighterLook(Scene& scene, GameObject& root, int seed) {
    const HumanFigure figure = buildHumanFigure(scene, root, fighterHumanLook(seed));
    // Filled by position, so this must follow the field order of FighterLook; the two empty lists
    // are filled below.
    FighterLook out{figure.sarung, figure.baju, {}, {}, figure.root, figure.weaponAnchor};
    // Built in catalogue order, so an item's place in the list is its index in
    // buildHeadDecoration; the weapons follow the same rule.
    for (int i = 0; i < headDecorationCount(); ++i)
        out.headDecorations.push_back(&buildHeadDecoration(scene, *figure.headAnchor, i));
    for (int i = 0; i < weaponCount(); ++i)
        out.weapons.push_back(&buildWeapon(scene, *figure.weaponAnchor, i));
    return out;
}

void dressLoadout(Loadout& loadout, const FighterLook& look) {
    loadout.sarungMaterials = sarungMaterials();
    loadout.bajuMaterials = bajuMaterials();
    if (look.sarung) {
        loadout.sarung = look.sarung->refAs<MeshRenderer>();
        look.sarung->gameObject().addComponent<SarungController>();
    }
    if (look.baju) loadout.baju = look.baju->refAs<MeshRenderer>();
    // Emptied first, since leftover entries would shift the new objects away from their item
    // indices.
    loadout.hiasanKepalaS.clear();
    loadout.senjataS.clear();
    for (auto* o : look.headDecorations) loadout.hiasanKepalaS.push_back(o->ref());
    for (auto* o : look.weapons) loadout.senjataS.push_back(o->ref());
}

void addAnomalyLook(Scene& scene, GameObject& root, int kind) {
    buildAnomalyFigure(scene, root, kind);
}

void addVillageEnvironment(Scene& scene) {
    auto& env = scene.system<RenderEnvironment>();
    // A bright late afternoon over the paddies.
    env.sun.direction = {-0.5f, -0.7f, 0.45f};
    env.sun.color = {1.0f, 0.93f, 0.8f, 1};
    env.fogDensity = 0.006f;
}

}  // namespace laga::content

#pragma once
// What the characters look like and the village's sky: figures and cosmetics made of
// procedural meshes (see Figures.h); the templates call these.

#include <vector>

#include "content/Figures.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"

namespace laga {
class Loadout;
class MeshRenderer;
}  // namespace laga

namespace laga::content {

/// A fighter's body with swappable sarong and clothes, and every head decoration and weapon
/// (each its own object, shown one at a time by the skin).
struct FighterLook {
    MeshRenderer* sarung = nullptr;
    MeshRenderer* baju = nullptr;
    std::vector<GameObject*> headDecorations;
    std::vector<GameObject*> weapons;
    /// The figure's own object (it carries the FigureRig) and the hand the weapons hang from.
    GameObject* figure = nullptr;
    GameObject* weaponAnchor = nullptr;
};

/// A villager figure under `root` with every head decoration and weapon built (all shown).
/// `seed` varies skin, hair and build between fighters.
FighterLook addFighterLook(Scene& scene, GameObject& root, int seed = 0);
/// The skin, hair and height a fighter of `seed` has (any whole number).
HumanLook fighterHumanLook(int seed);
/// Hands `look`'s renderers and objects and the full catalogues to a loadout component, and
/// marks the sarong object with a SarungController.
void dressLoadout(Loadout& loadout, const FighterLook& look);
/// The anomaly of `kind` (0, 1, 2): each looks and moves differently.
void addAnomalyLook(Scene& scene, GameObject& root, int kind);
/// Sky, sun and fog of the village.
void addVillageEnvironment(Scene& scene);

}  // namespace laga::content

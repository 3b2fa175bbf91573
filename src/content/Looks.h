#pragma once
// What the characters and the village look like: figures, cosmetics and buildings made of
// procedural meshes. The templates and the village builder call these.

#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/Material.h"

namespace laga {
class MeshRenderer;
}

namespace laga::content {

/// A fighter's body with swappable sarong and clothes, and every head decoration and weapon
/// (each its own object, shown one at a time by the skin).
struct FighterLook {
    MeshRenderer* sarung = nullptr;
    MeshRenderer* baju = nullptr;
    std::vector<GameObject*> headDecorations;
    std::vector<GameObject*> weapons;
};

FighterLook addFighterLook(Scene& scene, GameObject& root);
std::vector<MaterialRef> sarongLooks();
std::vector<MaterialRef> clothesLooks();
/// The anomaly of `kind` (0, 1, 2): each looks and moves differently.
void addAnomalyLook(Scene& scene, GameObject& root, int kind);
/// Houses, trees, fences, the well, props and the ground of the village layout.
void addVillageLooks(Scene& scene);
/// Sky, sun and fog of the village.
void addVillageEnvironment(Scene& scene);

}  // namespace laga::content

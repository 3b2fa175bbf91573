#pragma once
// Character figures: jointed villagers in sarong and shirt, their cosmetic catalogues (sarongs,
// shirts, head decorations, weapons) and the three anomaly monsters. Visuals only: every part
// is a MeshRenderer on a joint object that the FigurePoser turns.
//
// A villager is about 1.7 units tall with its feet at y = 0, facing +z. Its sarong and shirt
// are single renderers whose materials the cosmetic components swap (sleeves and the belly
// part follow the shirt renderer's material); head decorations and weapons are objects built
// under two anchors and shown one at a time.

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"

namespace laga {
class FigureRig;
class MeshRenderer;
}  // namespace laga

namespace laga::content {

/// Hair cuts of a villager.
enum class HairStyle : uint8_t { Short, Long, Bun, Bald };

/// How a villager looks. Every field has a sensible default.
struct HumanLook {
    Color skin{0.78f, 0.55f, 0.38f, 1};
    Color hair{0.09f, 0.07f, 0.06f, 1};
    HairStyle hairStyle = HairStyle::Short;
    /// Starting sarong: an index into `sarungMaterials()` (wraps).
    int sarung = 0;
    /// Starting shirt: an index into `bajuMaterials()` (wraps).
    int baju = 0;
    /// Sleeves to the wrist (koko, kebaya) or to the elbow (tees).
    bool longSleeves = true;
    bool moustache = false;
    /// Scale of the whole figure; 1 is about 1.7 units tall. Usually 0.9 to 1.1.
    float height = 1.0f;
    /// Girth of the body and limbs; usually 0.9 to 1.15.
    float build = 1.0f;
};

/// The parts of a villager that game logic and the cosmetic components use.
struct HumanFigure {
    /// The figure's own object (it carries the FigureRig), a child of the parent given.
    GameObject* root = nullptr;
    /// The sarong renderer (material swapped by the sarong slot).
    MeshRenderer* sarung = nullptr;
    /// The shirt renderer (material swapped by the clothes slot).
    MeshRenderer* baju = nullptr;
    /// Empty object on top of the head; head decorations are built under it.
    GameObject* headAnchor = nullptr;
    /// Empty object in the right hand, +z along the blade; weapons are built under it.
    GameObject* weaponAnchor = nullptr;
    FigureRig* rig = nullptr;
};

/// Builds a villager under `parent` (its Animator, if any, sits on `parent` or above).
HumanFigure buildHumanFigure(Scene& scene, GameObject& parent, const HumanLook& look = {});

/// Sarong looks by item index: batik, ikat, checked (kotak-kotak) and songket in several
/// colourways. The same shared materials on every call.
const std::vector<MaterialRef>& sarungMaterials();
/// Shirt looks by item index: koko shirts, kebaya, tees, batik and striped shirts.
const std::vector<MaterialRef>& bajuMaterials();

/// Number of head decorations `buildHeadDecoration` knows.
int headDecorationCount();
/// Builds head decoration `index` (0 peci, 1 blangkon, 2 caping, 3 iket, 4 kopiah,
/// 5 flower crown, 6 udeng, 7 the bare head: an empty object) under `anchor`; an index out of
/// range wraps.
GameObject& buildHeadDecoration(Scene& scene, GameObject& anchor, int index);
/// Number of weapons `buildWeapon` knows.
int weaponCount();
/// Builds weapon `index` (0 golok, 1 keris, 2 bamboo stick, 3 clurit, 4 rattan cane, 5 paddle,
/// 6 staff, 7 sharpened bamboo spear) under `anchor`, handle at the anchor, blade along +z; an
/// index out of range wraps.
GameObject& buildWeapon(Scene& scene, GameObject& anchor, int index);

/// Shop stands, about 1 to 1.6 units tall with their foot at y = 0, facing +z: the sarong on a
/// tailor's stand, the shirt on a dress form, a head decoration on a mannequin head (`index` as
/// in `buildHeadDecoration`) and a weapon lying across a rack (as in `buildWeapon`).
GameObject& buildSarongStand(Scene& scene, GameObject& parent, const MaterialRef& sarong);
GameObject& buildShirtStand(Scene& scene, GameObject& parent, const MaterialRef& shirt);
GameObject& buildHeadStand(Scene& scene, GameObject& parent, int index);
GameObject& buildWeaponStand(Scene& scene, GameObject& parent, int index);

/// The anomaly kinds of `buildAnomalyFigure`.
inline constexpr int kAnomalyKindCount = 3;
/// Builds anomaly `kind` (0 pocong, 1 genderuwo, 2 kuntilanak; wraps) under `parent`; returns
/// the figure's root, which carries its FigureRig.
GameObject& buildAnomalyFigure(Scene& scene, GameObject& parent, int kind);

}  // namespace laga::content

#pragma once
// Village models: houses, trees, fences, the well, the kentongan and bedug, the ground and small
// props, built from procedural meshes. Visuals only: each builder returns the boxes of the
// solid things it made so that the scene builder can add colliders and navigation obstacles.
//
// Every builder makes one root object at `position` turned `yawDeg` about the vertical axis
// (front facing +z before the turn), with its parts merged into one MeshRenderer per material.

#include <span>
#include <vector>

#include "platform/core/Scene.h"

namespace laga::content {

/// A solid box in world space: what a BoxCollider and a navigation obstacle should cover.
struct SolidBox {
    Vec3 center;
    /// Full size along the box's own axes, world units.
    Vec3 size;
    Quat rotation;
};

/// What a builder made.
struct VillageModel {
    GameObject* root = nullptr;
    /// The solid parts (walls, trunks, posts), world space; empty for things one walks through.
    std::vector<SolidBox> solids;
    /// Roofs and eaves above head height, world space: they block the follow camera's view but
    /// are no obstacle on the ground.
    std::vector<SolidBox> roofs;
};

/// House kinds of `buildHouse`.
inline constexpr int kHouseVariantCount = 4;
/// A house: 0 rumah panggung (on stilts, thatched gable roof, stairs), 1 joglo (stone plinth,
/// tiered tile roof), 2 bamboo-walled house with a porch, 3 limasan (white walls, hip roof).
/// About 6 to 8 units across; the door faces +z. Variants wrap.
VillageModel buildHouse(Scene& scene, Vec3 position, float yawDeg, int variant);

/// Tree kinds of `buildTree`.
inline constexpr int kTreeVariantCount = 3;
/// A tree: 0 coconut palm, 1 banana plant, 2 mango tree. Variants wrap.
VillageModel buildTree(Scene& scene, Vec3 position, float yawDeg, int variant);

/// A bamboo fence `length` units long along the local x axis, centred on `position`.
VillageModel buildFence(Scene& scene, Vec3 position, float yawDeg, float length);
/// A bamboo fence from `from` to `to` (on the ground).
VillageModel buildFence(Scene& scene, Vec3 from, Vec3 to);

/// The village well (sumur): stone ring, posts, a little roof and a bucket on a pulley.
VillageModel buildWell(Scene& scene, Vec3 position, float yawDeg);
/// A kentongan: a slit drum hanging under a small roof on a post.
VillageModel buildKentongan(Scene& scene, Vec3 position, float yawDeg);
/// A bedug: a big drum lying on a wooden stand.
VillageModel buildBedug(Scene& scene, Vec3 position, float yawDeg);

/// A dirt path across the ground, from `from` to `to`.
struct GroundPath {
    Vec3 from, to;
    /// Width, world units; usually 2 to 3.
    float width = 2.5f;
};
/// The grass ground: a square `size` units across centred on the origin, top at y = 0, with
/// dirt paths. Its solid is the slab under the grass (for a ground collider).
VillageModel buildGround(Scene& scene, float size, std::span<const GroundPath> paths = {});

/// Small props of `buildProp`.
enum class Prop : uint8_t {
    Crate,     ///< a wooden crate, 0.7 units
    Basket,    ///< a woven bakul basket
    Gardu,     ///< a raised gazebo (pos ronda) with a thatched roof, 2.4 units across
    Bench,     ///< a bamboo bale-bale
    WaterJar,  ///< a clay gentong
    Haystack,  ///< a stack of rice straw
    Torch,     ///< a bamboo oil torch (obor)
};
VillageModel buildProp(Scene& scene, Prop prop, Vec3 position, float yawDeg);

}  // namespace laga::content

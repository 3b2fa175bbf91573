/*
 * Assembles village models out of simple meshes (boxes, cylinders, lathes, tubes) and places them
 * in a scene. A build function opens a ModelBuilder at a position and yaw, adds parts in the
 * model's own space, adds the boxes that stand for its solid volume, and ends with finish(). That
 * call creates the scene objects and returns the root along with the boxes in world space.
 * Materials come from one shared set made on first use, so models share them. Visual parts and
 * solid boxes are independent lists: changing a mesh does not move its box, so both need editing
 * together.
 */
#include "content/VillageModels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace laga::content {

// Contents
//  1. the model builder (merges parts per material, collects solids)
//  2. materials
//  3. houses
//  4. trees
//  5. fence, well, kentongan, bedug
//  6. ground and props

using namespace laga::meshes;

namespace {

// ---------------------------------------------------------------- 1. model builder

/// Collects the parts of one model, merged into one mesh per material, and its solid boxes.
class ModelBuilder {
public:
    // Takes yaw only, so a model stands upright. Nothing reaches the scene until finish(); a
    // builder dropped before that leaves no object behind.
    ModelBuilder(Scene& scene, std::string name, Vec3 position, float yawDeg)
        : scene_(scene),
          name_(std::move(name)),
          position_(position),
          rotation_(Quat::euler(0, yawDeg, 0)) {}

    /// Adds `mesh` placed at `at`, turned `rotation`, in the model's own space.
    void add(const Mesh& mesh, const MaterialRef& material, Vec3 at,
             Quat rotation = Quat::identity(), Vec3 scale = Vec3::one()) {
        // The part's transform is baked into the vertices of the batch and `mesh` itself is left
        // as it was, so one mesh, such as a palm frond, can be added many times with different
        // turns.
        batch(material).append(mesh, Mat4::trs(at, rotation, scale));
    }
    void addBox(Vec3 size, const MaterialRef& material, Vec3 center,
                Quat rotation = Quat::identity()) {
        // A box is placed by its centre, while posts and other cylinders are placed by their base.
        // A box of height h that stands on the ground therefore needs a centre at y = h / 2.
        add(box(size), material, center, rotation);
    }
    /// A cylinder standing from `base` up `height`.
    void addPost(float radius, float height, const MaterialRef& material, Vec3 base,
                 Quat rotation = Quat::identity(), int segments = 10) {
        // Both ends share one radius. Tapered stems, such as the banana plant's, call `add` with a
        // cylinder of two radii instead.
        add(cylinder(radius, radius, height, segments), material, base, rotation);
    }
    /// A rod of `radius` from `a` to `b`.
    void addRod(Vec3 a, Vec3 b, float radius, const MaterialRef& material, int segments = 8) {
        const Vec3 d = b - a;
        const float len = d.length();
        // A rod whose ends coincide has no direction to normalise, so it is dropped and adds no
        // geometry.
        if (len <= 0) return;
        // The cylinder stands along +y; turn +y onto the rod's direction.
        const Quat turn = Quat::lookRotation(d, std::abs(d.normalized().y) > 0.99f ? Vec3::forward()
                                                                                   : Vec3::up()) *
                          Quat::euler(90, 0, 0);
        // The mesh starts at `a` and runs `len` towards `b`. Above, a rod within about 8 degrees
        // of vertical (|y| over 0.99) uses forward as the up hint, because a look direction
        // parallel to its hint leaves the sideways axis undefined.
        add(cylinder(radius, radius, len, segments), material, a, turn);
    }
    /// Adds `mesh` placed like `add`, with texture coordinates taken from the world's x and z
    /// (ground patches that overlap then continue each other's pattern without a seam).
    void addPlanar(const Mesh& mesh, const MaterialRef& material, Vec3 at,
                   Quat rotation = Quat::identity()) {
        // A copy is needed because the texture coordinates depend on where the patch lies, and
        // they can only be worked out once the placement has been applied to the vertices.
        Mesh placed;
        placed.append(mesh, Mat4::trs(at, rotation));
        for (std::size_t i = 0; i < placed.positions.size(); ++i) {
            // Only the texture coordinates use the world position; the vertices stay in model
            // space because the root's transform is applied to them later. A vertex that ends up
            // at world (3, 0, 4) gets the coordinates (3, 4) whichever patch it belongs to.
            const Vec3 w = position_ + rotation_ * placed.positions[i];
            placed.uvs[i] = {w.x, w.z};
        }
        // The placement is already in the vertices, so no matrix is passed here; passing one would
        // move the patch twice.
        batch(material).append(placed);
    }
    /// A solid box in the model's own space.
    void solid(Vec3 center, Vec3 size, Quat rotation = Quat::identity()) {
        // Stored in model space and turned into world space by finish(). No mesh is made, so a box
        // without matching parts is an invisible obstacle, and a part without a box adds nothing
        // to the solids.
        solids_.push_back({center, size, rotation});
    }

    /// A roof volume in the model's own space (see VillageModel::roofs).
    void roof(Vec3 center, Vec3 size, Quat rotation = Quat::identity()) {
        // Kept apart from the solids so that the caller receives the two lists separately. Among
        // the builders here only the houses fill it; the well, the kentongan and the gardu have a
        // roof mesh but no roof volume.
        roofs_.push_back({center, size, rotation});
    }

    // Call it once, as the last step: it moves the collected meshes out of the builder, so a
    // second call would not give the same model again.
    VillageModel finish() {
        VillageModel out;
        GameObject& root = scene_.createObject(name_);
        // The root carries the position and yaw for the whole model. The children keep their
        // vertices in model space, so moving the root later moves the visuals, but not the boxes
        // already returned.
        root.transform().localPosition = position_;
        root.transform().localRotation = rotation_;
        out.root = &root;
        for (auto& [material, mesh] : batches_) {
            // A batch whose parts had no triangles would only add an empty object to the scene.
            if (mesh.triangleCount() == 0) continue;
            // Each material gets a child object named after the model and the material. A null
            // material is allowed and gives the suffix "part".
            GameObject& o =
                scene_.createObject(name_ + "_" + (material ? material->name : "part"), &root);
            o.addComponent<MeshRenderer>(share(std::move(mesh), name_ + "_mesh"), material);
        }
        // The centre is turned and then shifted, while the size stays along the box's own axes.
        // With the model at (10, 0, 0) and a yaw of 90 degrees, a centre at (0, 1, 2) becomes (12,
        // 1, 0). Normalising keeps the product of two rotations a unit quaternion despite
        // rounding.
        for (const SolidBox& s : solids_)
            out.solids.push_back(
                {position_ + rotation_ * s.center, s.size, (rotation_ * s.rotation).normalized()});
        // Roof volumes get the same conversion, including their own tilt, which the bamboo house's
        // porch relies on.
        for (const SolidBox& s : roofs_)
            out.roofs.push_back(
                {position_ + rotation_ * s.center, s.size, (rotation_ * s.rotation).normalized()});
        return out;
    }

private:
    // Finds the mesh collecting parts for this material, or starts one. The result refers into
    // batches_, and adding another material can reallocate that vector, so use the reference at
    // once and do not keep it across another add. The linear search suits the handful of materials
    // in a model.
    Mesh& batch(const MaterialRef& material) {
        for (auto& [m, mesh] : batches_)
            if (m == material) return mesh;
        // Children are later created in the order in which materials are first used, since new
        // batches go to the end.
        batches_.emplace_back(material, Mesh{});
        return batches_.back().second;
    }

    // Held by reference, so the scene has to outlive the builder.
    Scene& scene_;
    std::string name_;
    Vec3 position_;
    Quat rotation_;
    // One entry per material, with the merged geometry in model space.
    std::vector<std::pair<MaterialRef, Mesh>> batches_;
    std::vector<SolidBox> solids_;
    std::vector<SolidBox> roofs_;
};

// ---------------------------------------------------------------- 2. materials

MaterialRef mat(std::string name, Pattern pattern, Color base, Color motif, Color accent,
                float scale, int variant = 0, float emission = 0) {
    // The name also ends up in the scene: finish() appends it to the model's name for the child
    // object that draws this material.
    return makeMaterial({.name = std::move(name),
                         .baseColor = base,
                         .pattern = pattern,
                         .patternColor = motif,
                         .accentColor = accent,
                         .patternScale = scale,
                         .variant = variant,
                         .emission = emission});
}

// The whole set is created together, when one object of this type is constructed. A new material
// only needs a member here; models reach it through M().
struct Materials {
    MaterialRef planks =
        mat("papan_kayu", Pattern::Wood, rgb(140, 92, 52), rgb(95, 60, 32), rgb(0, 0, 0), 0.6f);
    // Materials that share the Wood, Tile, Thatch or Leaves pattern each have a variant number of
    // their own within that pattern, counted from 0: planks are 0, this one is 1 and bamboo is 2.
    // The Plain ones all stay at 0.
    MaterialRef darkWood =
        mat("kayu_jati", Pattern::Wood, rgb(92, 58, 34), rgb(60, 36, 20), rgb(0, 0, 0), 1.2f, 1);
    MaterialRef bamboo =
        mat("bambu", Pattern::Wood, rgb(190, 168, 96), rgb(150, 128, 64), rgb(0, 0, 0), 2.5f, 2);
    MaterialRef gedek =
        mat("gedek", Pattern::Weave, rgb(200, 170, 112), rgb(150, 118, 70), rgb(0, 0, 0), 1.2f);
    MaterialRef thatch = mat("atap_rumbia", Pattern::Thatch, rgb(138, 110, 66), rgb(98, 76, 44),
                             rgb(170, 145, 90), 0.9f);
    MaterialRef tile =
        mat("genteng", Pattern::Tile, rgb(168, 78, 46), rgb(80, 35, 22), rgb(0, 0, 0), 0.7f);
    MaterialRef darkTile =
        mat("genteng_tua", Pattern::Tile, rgb(120, 62, 42), rgb(60, 30, 20), rgb(0, 0, 0), 0.7f, 1);
    MaterialRef plaster = mat("tembok_kapur", Pattern::Plain, rgb(232, 226, 208),
                              rgb(210, 200, 180), rgb(0, 0, 0), 0.5f);
    MaterialRef stone = mat("batu_kali", Pattern::Stone, rgb(128, 124, 116), rgb(60, 58, 54),
                            rgb(160, 150, 130), 1.2f);
    MaterialRef brick =
        mat("bata_merah", Pattern::Tile, rgb(150, 70, 48), rgb(90, 60, 50), rgb(0, 0, 0), 1.5f, 2);
    MaterialRef opening =
        mat("gelap", Pattern::Plain, rgb(34, 26, 20), rgb(20, 16, 12), rgb(0, 0, 0), 1);
    MaterialRef greenPaint =
        mat("cat_hijau", Pattern::Wood, rgb(60, 120, 80), rgb(40, 90, 60), rgb(0, 0, 0), 2, 3);
    MaterialRef blueGlass =
        mat("kaca", Pattern::Plain, rgb(70, 90, 100), rgb(50, 60, 70), rgb(0, 0, 0), 1);
    MaterialRef palmTrunk = mat("batang_kelapa", Pattern::Thatch, rgb(120, 105, 85),
                                rgb(85, 72, 58), rgb(140, 125, 100), 2.0f, 1);
    MaterialRef palmLeaf = mat("daun_kelapa", Pattern::Leaves, rgb(70, 130, 45), rgb(40, 95, 30),
                               rgb(150, 170, 60), 3);
    MaterialRef coconut =
        mat("kelapa", Pattern::Plain, rgb(90, 110, 40), rgb(70, 80, 30), rgb(0, 0, 0), 4);
    MaterialRef bananaStem =
        mat("batang_pisang", Pattern::Fur, rgb(110, 125, 60), rgb(80, 90, 45), rgb(0, 0, 0), 2);
    MaterialRef bananaLeaf = mat("daun_pisang", Pattern::Leaves, rgb(85, 160, 55), rgb(60, 130, 40),
                                 rgb(170, 190, 80), 2, 1);
    MaterialRef dryLeaf = mat("daun_kering", Pattern::Leaves, rgb(150, 120, 60), rgb(110, 85, 45),
                              rgb(170, 140, 80), 2, 2);
    MaterialRef banana =
        mat("pisang", Pattern::Plain, rgb(160, 175, 60), rgb(120, 140, 40), rgb(0, 0, 0), 4);
    MaterialRef bananaHeart =
        mat("jantung_pisang", Pattern::Plain, rgb(110, 40, 60), rgb(80, 25, 45), rgb(0, 0, 0), 4);
    MaterialRef bark =
        mat("kulit_pohon", Pattern::Wood, rgb(80, 62, 48), rgb(50, 38, 28), rgb(0, 0, 0), 1.5f, 4);
    MaterialRef canopy = mat("daun_mangga", Pattern::Leaves, rgb(40, 95, 40), rgb(25, 65, 28),
                             rgb(90, 130, 50), 0.9f, 3);
    MaterialRef mango =
        mat("mangga", Pattern::Plain, rgb(150, 150, 50), rgb(200, 120, 40), rgb(0, 0, 0), 4);
    MaterialRef water =
        mat("air_sumur", Pattern::Plain, rgb(30, 55, 60), rgb(20, 40, 45), rgb(0, 0, 0), 1);
    MaterialRef leather =
        mat("kulit_bedug", Pattern::Plain, rgb(215, 195, 150), rgb(190, 170, 130), rgb(0, 0, 0), 3);
    MaterialRef redLacquer =
        mat("kayu_merah", Pattern::Wood, rgb(140, 45, 30), rgb(100, 30, 20), rgb(0, 0, 0), 1.5f, 5);
    MaterialRef brass =
        mat("kuningan", Pattern::Plain, rgb(200, 160, 60), rgb(160, 120, 40), rgb(0, 0, 0), 4);
    MaterialRef grass =
        mat("rumput", Pattern::Grass, rgb(78, 128, 52), rgb(112, 150, 60), rgb(150, 160, 80), 0.3f);
    MaterialRef dirt = mat("tanah_jalan", Pattern::Ground, rgb(150, 118, 82), rgb(120, 92, 62),
                           rgb(175, 165, 150), 0.5f);
    MaterialRef straw = mat("jerami", Pattern::Thatch, rgb(200, 170, 90), rgb(160, 130, 60),
                            rgb(220, 200, 120), 2, 2);
    MaterialRef terracotta =
        mat("gerabah", Pattern::Plain, rgb(160, 85, 50), rgb(130, 65, 40), rgb(0, 0, 0), 3);
    // The only material with emission. The variant of 0 is written out just to reach that last
    // parameter.
    MaterialRef flame =
        mat("api", Pattern::Plain, rgb(255, 170, 60), rgb(255, 120, 30), rgb(0, 0, 0), 4, 0, 1.0f);
};

// A function-local static is built on the first call, exactly once even if threads race for it,
// and later calls return the same handles. The stable handles let ModelBuilder::batch match parts
// by comparing materials, and let separate models share them.
const Materials& M() {
    static const Materials m;
    return m;
}

/// A door with its frame on a wall whose outer face is at z = `z` (facing +z).
void door(ModelBuilder& b, float x, float baseY, float z, float width = 0.95f,
          float height = 1.95f) {
    // The layers step outwards so that no two front faces lie in the same plane and flicker: the
    // frame ends at z + 0.06, the leaf at z + 0.08 and the knob at z + 0.11. The frame is 0.08
    // wider on each side and 0.1 taller, at the top only.
    b.addBox({width + 0.16f, height + 0.1f, 0.08f}, M().darkWood,
             {x, baseY + (height + 0.1f) / 2, z + 0.02f});
    b.addBox({width, height, 0.06f}, M().planks, {x, baseY + height / 2, z + 0.05f});
    b.addBox({0.06f, 0.06f, 0.04f}, M().brass,
             {x + width * 0.35f, baseY + height * 0.5f, z + 0.09f});
}

/// A window with open shutters on a wall facing +z at `z`.
void window(ModelBuilder& b, float x, float y, float z, const MaterialRef& shutter) {
    // Layered like the door: the frame ends at z + 0.06, the dark opening at z + 0.07 and the
    // middle bar at z + 0.095. The opening is a dark panel in front of the wall, so the wall needs
    // no hole.
    b.addBox({0.95f, 1.0f, 0.08f}, M().darkWood, {x, y, z + 0.02f});
    b.addBox({0.78f, 0.84f, 0.06f}, M().opening, {x, y, z + 0.04f});
    b.addBox({0.05f, 0.84f, 0.05f}, M().darkWood, {x, y, z + 0.07f});
    for (float side : {-1.0f, 1.0f})
        b.addBox({0.42f, 0.86f, 0.04f}, shutter, {x + side * 0.66f, y, z + 0.12f},
                 Quat::euler(0, side * 25, 0));
}

/// A window on a side wall facing +x (or -x when `side` is -1) at `x`.
void sideWindow(ModelBuilder& b, float x, float y, float z, float side,
                const MaterialRef& shutter) {
    // Turning by 90 or -90 degrees points the window's front along +x or -x. The offsets that were
    // along z for a front window are now along x times `side`, and the two shutters spread along
    // z.
    const Quat turn = Quat::euler(0, 90 * side, 0);
    b.addBox({0.95f, 1.0f, 0.08f}, M().darkWood, {x + 0.02f * side, y, z}, turn);
    b.addBox({0.78f, 0.84f, 0.06f}, M().opening, {x + 0.04f * side, y, z}, turn);
    for (float s : {-1.0f, 1.0f})
        b.addBox({0.42f, 0.86f, 0.04f}, shutter, {x + 0.12f * side, y, z + s * 0.66f},
                 turn * Quat::euler(0, s * 25, 0));
}

// ---------------------------------------------------------------- 3. houses

VillageModel rumahPanggung(Scene& scene, Vec3 position, float yaw) {
    ModelBuilder b(scene, "RumahPanggung", position, yaw);
    const float w = 6, d = 5, floorY = 1.3f, wallH = 2.3f;
    for (float x : {-2.8f, 0.0f, 2.8f})
        for (float z : {-2.3f, 0.0f, 2.3f}) {
            // A grid of three by three stone footings, 0.22 high, each with a post from the ground
            // to the floor. The post passes through its footing, so there is no gap to line up.
            b.addBox({0.42f, 0.22f, 0.42f}, M().stone, {x, 0.11f, z});
            b.addBox({0.22f, floorY, 0.22f}, M().darkWood, {x, floorY / 2, z});
        }
    b.addBox({w + 0.4f, 0.16f, d + 0.4f}, M().planks, {0, floorY, 0});
    // Walls of planks with corner posts.
    b.addBox({w, wallH, d}, M().planks, {0, floorY + wallH / 2, 0});
    for (float x : {-w / 2, w / 2})
        for (float z : {-d / 2, d / 2})
            b.addBox({0.2f, wallH, 0.2f}, M().darkWood, {x, floorY + wallH / 2, z});
    b.addBox({w + 0.1f, 0.14f, d + 0.1f}, M().darkWood, {0, floorY + wallH - 0.05f, 0});
    door(b, 0, floorY + 0.08f, d / 2);
    window(b, -1.8f, floorY + 1.3f, d / 2, M().planks);
    window(b, 1.8f, floorY + 1.3f, d / 2, M().planks);
    sideWindow(b, w / 2, floorY + 1.3f, 0, 1, M().planks);
    sideWindow(b, -w / 2, floorY + 1.3f, 0, -1, M().planks);
    // A steep thatched gable, ridge along x, with a dark ridge beam.
    const float roofY = floorY + wallH;
    // The wedge's ridge runs along its own z, so it is turned by 90 degrees to lie along x. That
    // is why the size is given as depth, height, width. It spans roofY - 0.1 to roofY + 2.3, which
    // is where the ridge beam sits.
    b.add(wedge({d + 1.6f, 2.4f, w + 1.4f}), M().thatch, {0, roofY - 0.1f, 0},
          Quat::euler(0, 90, 0));
    b.addBox({w + 1.6f, 0.16f, 0.16f}, M().darkWood, {0, roofY + 2.3f, 0});
    // Gable ends: crossed horns at each end of the ridge.
    for (float x : {-(w / 2 + 0.75f), w / 2 + 0.75f})
        for (float s : {-1.0f, 1.0f})
            b.addBox({0.08f, 0.7f, 0.08f}, M().darkWood, {x, roofY + 2.5f, s * 0.15f},
                     Quat::euler(s * 30, 0, 0));
    // Stairs up to the door.
    const int steps = 5;
    // Treads climb towards the wall: the first lies at y = 0.13, z = 4.35 and the last at y =
    // 1.17, z = 3.15, just below the floor at 1.3. A change to `steps` respaces them over the same
    // rise and run.
    for (int i = 0; i < steps; ++i) {
        const float y = floorY * (static_cast<float>(i) + 0.5f) / steps;
        const float z = d / 2 + 0.35f + 1.5f * (1 - static_cast<float>(i) / steps);
        b.addBox({1.1f, 0.08f, 0.3f}, M().planks, {0, y, z});
    }
    for (float x : {-0.6f, 0.6f}) {
        b.addRod({x, 0, d / 2 + 2.0f}, {x, floorY + 0.1f, d / 2 + 0.2f}, 0.06f, M().darkWood);
        b.addRod({x, 0.9f, d / 2 + 2.0f}, {x, floorY + 0.9f, d / 2 + 0.25f}, 0.035f, M().darkWood);
        b.addPost(0.04f, 0.9f, M().darkWood, {x, 0, d / 2 + 2.0f});
    }
    // Reaches from the ground to 0.3 above the walls (3.9 in all), so the space between the stilts
    // is blocked too.
    b.solid({0, (floorY + wallH + 0.3f) / 2, 0}, {w + 0.4f, floorY + wallH + 0.3f, d + 0.4f});
    b.roof({0, roofY + 1.0f, 0}, {w + 1.4f, 2.2f, d + 1.6f});
    // The stairs are one block as high as the floor, starting 0.05 in front of the house's box.
    // The single treads have no boxes.
    b.solid({0, floorY / 2, d / 2 + 1.2f}, {1.3f, floorY, 1.9f});
    return b.finish();
}

// The plan is square, so `w` serves as both width and depth. Heights build up from the plinth: the
// walls stand on it at 0.45 and the roof begins at 3.05.
VillageModel joglo(Scene& scene, Vec3 position, float yaw) {
    ModelBuilder b(scene, "Joglo", position, yaw);
    const float w = 7, plinth = 0.45f, wallH = 2.6f;
    b.addBox({w + 1.0f, plinth, w + 1.0f}, M().stone, {0, plinth / 2, 0});
    // Steps at the front.
    b.addBox({2.4f, plinth * 0.5f, 0.5f}, M().stone, {0, plinth * 0.25f, w / 2 + 0.75f});
    b.addBox({w, wallH, w}, M().plaster, {0, plinth + wallH / 2, 0});
    b.addBox({w + 0.06f, 0.5f, w + 0.06f}, M().darkWood, {0, plinth + 0.25f, 0});
    for (float x : {-w / 2, w / 2})
        for (float z : {-w / 2, w / 2})
            b.addBox({0.26f, wallH, 0.26f}, M().darkWood, {x, plinth + wallH / 2, z});
    // A carved double door between two windows.
    door(b, -0.52f, plinth, w / 2, 1.0f, 2.1f);
    // The two leaves, each 1.0 wide and centred 0.52 from the middle, leave a gap of 0.04 between
    // them. Their frames, 0.08 wider on each side, overlap there and close the gap.
    door(b, 0.52f, plinth, w / 2, 1.0f, 2.1f);
    window(b, -2.3f, plinth + 1.45f, w / 2, M().darkWood);
    window(b, 2.3f, plinth + 1.45f, w / 2, M().darkWood);
    sideWindow(b, w / 2, plinth + 1.45f, -1.2f, 1, M().darkWood);
    sideWindow(b, w / 2, plinth + 1.45f, 1.2f, 1, M().darkWood);
    sideWindow(b, -w / 2, plinth + 1.45f, 0, -1, M().darkWood);
    // The tiered roof: a broad shallow skirt and a steep crown with a short ridge.
    const float roofY = plinth + wallH;
    b.addBox({w + 2.6f, 0.18f, w + 2.6f}, M().darkWood, {0, roofY, 0});
    // The skirt shrinks from 9.8 to 4.4 units over a height of 1.3. The crown starts 0.05 below
    // the skirt's top and is 4.6 wide, so it covers the join.
    b.add(taperedBox(w + 2.8f, w + 2.8f, 4.4f, 4.4f, 1.3f), M().tile, {0, roofY + 0.05f, 0});
    // A top of 1.4 by 0 closes the crown into a short ridge along x at roofY + 3.9, the height
    // used for the beam, the end cones and the top of the solid below.
    b.add(taperedBox(4.6f, 4.6f, 1.4f, 0.0f, 2.6f), M().tile, {0, roofY + 1.3f, 0});
    b.addBox({1.6f, 0.16f, 0.18f}, M().darkTile, {0, roofY + 3.9f, 0});
    for (float x : {-0.85f, 0.85f})
        b.add(cone(0.12f, 0.45f, 8), M().darkTile, {x, roofY + 3.9f, 0});
    // Four posts of the veranda under the skirt.
    for (float x : {-w / 2 - 1.0f, w / 2 + 1.0f})
        for (float z : {-w / 2 - 1.0f, w / 2 + 1.0f}) {
            b.addPost(0.11f, wallH, M().darkWood, {x, plinth, z}, Quat::identity(), 8);
            // The veranda posts stand outside the main box, so each needs a box of its own;
            // without it they would be drawn but not solid.
            b.solid({x, plinth + wallH / 2, z}, {0.3f, wallH, 0.3f});
        }
    b.solid({0, plinth / 2, 0}, {w + 1.0f, plinth, w + 1.0f});
    // A little wider than the walls, so the window shutters are inside it too.
    b.solid({0, plinth + (wallH + 3.9f) / 2, 0}, {w + 0.4f, wallH + 3.9f, w + 0.4f});
    // Covers the broad skirt only, 1.3 high. The crown above it lies within the solid box of the
    // walls, which reaches up to the ridge.
    b.roof({0, roofY + 0.65f, 0}, {w + 2.8f, 1.3f, w + 2.8f});
    return b.finish();
}

// The stone slab reaches further forward than back: centred at z = 0.9 and 6.7 deep, it runs from
// -2.45 to 4.25, where the porch posts stand. The walls end at z = 2.25, which leaves a porch 2
// units deep.
VillageModel bambooHouse(Scene& scene, Vec3 position, float yaw) {
    ModelBuilder b(scene, "RumahBambu", position, yaw);
    const float w = 6, d = 4.5f, base = 0.25f, wallH = 2.3f;
    b.addBox({w + 0.4f, base, d + 2.2f}, M().stone, {0, base / 2, 0.9f});
    b.addBox({w, wallH, d}, M().gedek, {0, base + wallH / 2, 0});
    for (float x : {-w / 2, 0.0f, w / 2})
        for (float z : {-d / 2, d / 2}) b.addPost(0.09f, wallH + 0.2f, M().bamboo, {x, base, z});
    b.addBox({w + 0.1f, 0.12f, d + 0.1f}, M().bamboo, {0, base + wallH, 0});
    door(b, 0.9f, base, d / 2);
    window(b, -1.4f, base + 1.35f, d / 2, M().gedek);
    sideWindow(b, w / 2, base + 1.35f, 0, 1, M().gedek);
    sideWindow(b, -w / 2, base + 1.35f, 0, -1, M().gedek);
    // Tiled gable with the ridge along x.
    const float roofY = base + wallH;
    b.add(wedge({d + 1.2f, 1.8f, w + 1.0f}), M().tile, {0, roofY, 0}, Quat::euler(0, 90, 0));
    b.addBox({w + 1.1f, 0.14f, 0.22f}, M().darkTile, {0, roofY + 1.75f, 0});
    // The porch: a lean-to roof on two bamboo posts, and a bench.
    const float porch = 2.0f;
    b.add(box({w + 0.6f, 0.1f, porch + 0.4f}), M().tile, {0, roofY - 0.35f, d / 2 + porch / 2},
          Quat::euler(12, 0, 0));
    b.roof({0, roofY + 0.9f, 0}, {w + 1.0f, 1.8f, d + 1.2f});
    // Uses the same centre and the same 12 degree tilt as the lean-to's mesh, but is 0.4 thick
    // instead of 0.1. If the porch roof is moved or tilted, change both.
    b.roof({0, roofY - 0.35f, d / 2 + porch / 2}, {w + 0.6f, 0.4f, porch + 0.4f},
           Quat::euler(12, 0, 0));
    for (float x : {-w / 2 + 0.2f, w / 2 - 0.2f}) {
        // The lean-to falls away from the wall, by about 0.21 per unit at 12 degrees, so the posts
        // are 0.45 shorter than the walls.
        b.addPost(0.08f, wallH - 0.45f, M().bamboo, {x, base, d / 2 + porch});
        b.solid({x, (wallH - 0.45f) / 2 + base, d / 2 + porch}, {0.25f, wallH - 0.45f, 0.25f});
    }
    b.addBox({1.8f, 0.08f, 0.6f}, M().bamboo, {-1.5f, base + 0.45f, d / 2 + 0.6f});
    for (float x : {-2.3f, -0.7f})
        for (float z : {d / 2 + 0.4f, d / 2 + 0.8f})
            b.addPost(0.04f, 0.45f, M().bamboo, {x, base, z});
    // Covers the walled part up to the ridge and stops 0.1 beyond the walls, so the space under
    // the porch roof stays open between the two post boxes.
    b.solid({0, (base + wallH + 1.8f) / 2, 0}, {w + 0.2f, base + wallH + 1.8f, d + 0.2f});
    return b.finish();
}

VillageModel limasan(Scene& scene, Vec3 position, float yaw) {
    ModelBuilder b(scene, "Limasan", position, yaw);
    const float w = 7, d = 5.5f, base = 0.35f, wallH = 2.5f;
    b.addBox({w + 0.5f, base, d + 0.5f}, M().brick, {0, base / 2, 0});
    b.addBox({1.6f, base * 0.5f, 0.5f}, M().brick, {0, base * 0.25f, d / 2 + 0.45f});
    b.addBox({w, wallH, d}, M().plaster, {0, base + wallH / 2, 0});
    b.addBox({w + 0.04f, 0.35f, d + 0.04f}, M().stone, {0, base + 0.175f, 0});
    for (float x : {-w / 2, w / 2})
        for (float z : {-d / 2, d / 2})
            b.addBox({0.22f, wallH, 0.22f}, M().plaster, {x, base + wallH / 2, z});
    door(b, 0, base, d / 2);
    window(b, -2.1f, base + 1.4f, d / 2, M().greenPaint);
    window(b, 2.1f, base + 1.4f, d / 2, M().greenPaint);
    sideWindow(b, w / 2, base + 1.4f, 0, 1, M().greenPaint);
    sideWindow(b, -w / 2, base + 1.4f, 0, -1, M().greenPaint);
    const float roofY = base + wallH;
    b.addBox({w + 1.4f, 0.14f, d + 1.4f}, M().darkWood, {0, roofY, 0});
    b.add(taperedBox(w + 1.6f, d + 1.6f, 3.4f, 0.0f, 2.2f), M().tile, {0, roofY + 0.05f, 0});
    b.addBox({3.5f, 0.14f, 0.2f}, M().darkTile, {0, roofY + 2.22f, 0});
    // A chimney-like vent of the kitchen at the back.
    b.addBox({0.5f, 1.0f, 0.5f}, M().brick, {2.2f, roofY + 1.2f, -1.2f});
    b.solid({0, (base + wallH + 2.2f) / 2, 0}, {w + 0.5f, base + wallH + 2.2f, d + 0.5f});
    // Only the lowest unit of the roof, where it overhangs the walls; higher up the roof narrows,
    // and the solid box above the walls reaches to the ridge height.
    b.roof({0, roofY + 0.5f, 0}, {w + 1.6f, 1.0f, d + 1.6f});
    return b.finish();
}

}  // namespace

// Accepts any `variant` and wraps it into the range of the house count. C++ keeps the sign of the
// left side in a remainder, so one `%` is not enough for negatives: with a count of 4, -1 stays
// -1, and adding 4 before the second `%` makes it 3.
VillageModel buildHouse(Scene& scene, Vec3 position, float yawDeg, int variant) {
    const int n = kHouseVariantCount;
    switch (((variant % n) + n) % n) {
        case 0:
            return rumahPanggung(scene, position, yawDeg);
        case 1:
            return joglo(scene, position, yawDeg);
        case 2:
            return bambooHouse(scene, position, yawDeg);
        default:
            return limasan(scene, position, yawDeg);
    }
}

// ---------------------------------------------------------------- 4. trees

namespace {

/// A leaf blade along `path`: a tube flattened to a wide, thin strip (`width` times its radius).
Mesh leafBlade(std::span<const Vec3> path, std::span<const float> radii, float width) {
    Mesh out;
    // Stretches x alone, so a radius of 0.07 at width 6 becomes a blade 0.42 to each side and 0.07
    // thick. The path's own x would be stretched as well, so paths should stay in the plane x = 0,
    // as both callers' do.
    out.append(tube(path, radii, 6), Mat4::scaling({width, 1, 1}));
    return out;
}

// The trunk, crown and nuts are placed from the same curve: whatever sits at the top uses the
// trunk's last point, so changing the height or the lean moves the crown with it.
VillageModel palm(Scene& scene, Vec3 position, float yaw) {
    ModelBuilder b(scene, "PohonKelapa", position, yaw);
    std::vector<Vec3> trunk;
    std::vector<float> radii;
    const int n = 12;
    const float height = 6.5f;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        // The lean grows with the square of the height, so the trunk leaves the ground upright and
        // bends more towards the top: x is 0.225 halfway up and 0.9 at the end. The loop runs to i
        // = n inclusive so that t reaches 1.
        trunk.push_back({0.9f * t * t, height * t, 0.35f * t * t});
        radii.push_back(0.21f - 0.08f * t);
    }
    b.add(tube(trunk, radii, 12), M().palmTrunk, {});
    // A ball wider than the trunk's tip (0.25 against 0.13) hides the cut end and the roots of the
    // fronds.
    b.add(sphere(0.25f, 12, 8), M().palmTrunk, trunk.back());
    const Vec3 top = trunk.back();
    // Fronds: out, a little up, then drooping.
    const Vec3 frondPath[] = {
        {0, 0, 0}, {0, 0.45f, 0.9f}, {0, 0.4f, 1.9f}, {0, -0.2f, 2.7f}, {0, -1.0f, 3.2f}};
    const float frondRadii[] = {0.05f, 0.07f, 0.065f, 0.045f, 0.015f};
    const Mesh frond = leafBlade(frondPath, frondRadii, 6);
    for (int i = 0; i < 10; ++i) {
        // Ten fronds at steps of 36 degrees, with the odd ones turned 12 further, so the gaps
        // alternate between 48 and 24 degrees (0, 48, 72, 120 and so on) and the crown looks less
        // regular. There is no random number, so every palm has the same shape before its yaw.
        const float a = static_cast<float>(i) * 36.0f + (i % 2 ? 12.0f : 0.0f);
        const float tilt = (i % 3 == 0) ? -10.0f : (i % 3 == 1 ? 8.0f : 0.0f);
        b.add(frond, i == 7 ? M().dryLeaf : M().palmLeaf, top, Quat::euler(tilt, a, 0));
    }
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) / 5.0f * 2 * kPi;
        b.add(sphere(0.15f, 10, 8), M().coconut,
              top + Vec3{0.22f * std::sin(a), -0.3f, 0.22f * std::cos(a)});
    }
    // Only the lower 3 units of the trunk are solid; the crown is not. The centre is shifted
    // because the trunk has already leaned about 0.19 in x at that height.
    b.solid({0.15f, 1.5f, 0.05f}, {0.5f, 3.0f, 0.5f});
    return b.finish();
}

VillageModel bananaPlant(Scene& scene, Vec3 position, float yaw) {
    ModelBuilder b(scene, "PohonPisang", position, yaw);
    const float stem = 2.1f;
    b.add(cylinder(0.16f, 0.11f, stem, 12), M().bananaStem, {});
    const Vec3 leafPath[] = {
        {0, 0, 0}, {0, 0.6f, 0.3f}, {0, 0.95f, 1.0f}, {0, 0.7f, 1.8f}, {0, 0.15f, 2.3f}};
    const float leafRadii[] = {0.03f, 0.07f, 0.085f, 0.07f, 0.02f};
    const Mesh leaf = leafBlade(leafPath, leafRadii, 7);
    for (int i = 0; i < 7; ++i) {
        // Seven steps of 51 degrees make 357, close enough to a full turn that the leaves look
        // evenly spread.
        const float a = static_cast<float>(i) * 51.0f;
        b.add(leaf, i == 5 ? M().dryLeaf : M().bananaLeaf, {0, stem - 0.1f, 0},
              Quat::euler(i % 2 ? -15.0f : 5.0f, a, 0));
    }
    // A hanging bunch and its purple heart.
    const Vec3 bunch{0.35f, stem - 0.5f, 0.25f};
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) / 10.0f * 2 * kPi;
        // The angle is in radians for the sine and cosine but has to be in degrees for
        // Quat::euler. The fruits cycle through three heights, 0.05 apart, so the ring looks like
        // a bunch.
        b.add(capsule(0.04f, 0.2f, 8, 4), M().banana,
              bunch + Vec3{0.09f * std::sin(a), -0.05f * static_cast<float>(i % 3),
                           0.09f * std::cos(a)},
              Quat::euler(0, a * kRadToDeg, 35));
    }
    b.add(cone(0.08f, 0.25f, 10), M().bananaHeart, bunch + Vec3{0, -0.25f, 0},
          Quat::euler(180, 0, 0));
    b.addRod({0, stem - 0.2f, 0}, bunch + Vec3{0, 0.1f, 0}, 0.02f, M().bananaStem);
    b.solid({0, 1.0f, 0}, {0.35f, 2.0f, 0.35f});
    return b.finish();
}

VillageModel mangoTree(Scene& scene, Vec3 position, float yaw) {
    ModelBuilder b(scene, "PohonMangga", position, yaw);
    const ProfilePoint trunk[] = {{0, 0},        {0.38f, 0},   {0.28f, 0.35f},
                                  {0.24f, 1.5f}, {0.2f, 2.5f}, {0, 2.5f}};
    b.add(lathe(trunk, 14, true), M().bark, {});
    const Vec3 branchEnds[] = {
        {1.4f, 3.6f, 0.3f}, {-1.1f, 3.8f, 0.6f}, {0.2f, 4.0f, -1.3f}, {0.1f, 4.3f, 0.4f}};
    for (const Vec3& e : branchEnds) {
        // Branches start at y = 2.2, inside the trunk that ends at 2.5, so no gap shows. The
        // midpoint is raised by 0.2 to bow the branch upwards: for the end (1.4, 3.6, 0.3) it is
        // (0.7, 3.1, 0.15).
        const Vec3 path[] = {{0, 2.2f, 0}, lerp(Vec3{0, 2.2f, 0}, e, 0.5f) + Vec3{0, 0.2f, 0}, e};
        const float r[] = {0.17f, 0.11f, 0.06f};
        b.add(tube(path, r, 8), M().bark, {});
    }
    struct Blob {
        Vec3 at;
        float r;
    };
    const Blob blobs[] = {{{0, 4.6f, 0}, 1.8f},         {{1.5f, 4.0f, 0.4f}, 1.3f},
                          {{-1.4f, 4.1f, 0.6f}, 1.35f}, {{0.3f, 4.2f, -1.4f}, 1.3f},
                          {{0.5f, 5.4f, 0.3f}, 1.1f},   {{-0.6f, 3.7f, -0.6f}, 1.1f},
                          {{0.4f, 3.8f, 1.4f}, 1.1f}};
    // The spheres overlap into one canopy and are squashed to 0.82 of their height. They share a
    // material, so they are merged into a single mesh.
    for (const Blob& bl : blobs)
        b.add(sphere(bl.r, 16, 10), M().canopy, bl.at, Quat::identity(), {1, 0.82f, 1});
    for (int i = 0; i < 9; ++i) {
        // Nine mangoes at 40 degree steps close the circle. Radius (1.2, 1.6, 2.0) and height
        // (3.0, 3.15) cycle with different periods, so neighbours do not line up.
        const float a = static_cast<float>(i) * 40.0f * kDegToRad;
        const float r = 1.2f + 0.4f * static_cast<float>(i % 3);
        const Vec3 at{r * std::sin(a), 3.0f + 0.15f * static_cast<float>(i % 2), r * std::cos(a)};
        b.add(sphere(0.1f, 8, 6), M().mango, at, Quat::identity(), {1, 1.35f, 1});
    }
    // The trunk alone is solid, up to its top at 2.5; the branches and the canopy above have no
    // box.
    b.solid({0, 1.25f, 0}, {0.7f, 2.5f, 0.7f});
    return b.finish();
}

}  // namespace

// Wraps `variant` in the same way as buildHouse, so negative and large values are accepted.
VillageModel buildTree(Scene& scene, Vec3 position, float yawDeg, int variant) {
    const int n = kTreeVariantCount;
    switch (((variant % n) + n) % n) {
        case 0:
            return palm(scene, position, yawDeg);
        case 1:
            return bananaPlant(scene, position, yawDeg);
        default:
            return mangoTree(scene, position, yawDeg);
    }
}

// ---------------------------------------------------------------- 5. fence, well, kentongan, bedug

VillageModel buildFence(Scene& scene, Vec3 position, float yawDeg, float length) {
    ModelBuilder b(scene, "PagarBambu", position, yawDeg);
    // A zero, negative or very short length becomes 0.5, so the post and stake spacing below stays
    // positive. The solid box uses the raised length too.
    length = std::max(length, 0.5f);
    const float half = length / 2;
    // Rounds up so that posts stand at most 1.6 apart, plus one to close the last gap: a length of
    // 10 gives 7 gaps and 8 posts, 1.43 apart. Having at least 2 posts also keeps the division by
    // posts - 1 valid.
    const int posts = std::max(2, static_cast<int>(std::ceil(length / 1.6f)) + 1);
    for (int i = 0; i < posts; ++i) {
        const float x = -half + length * static_cast<float>(i) / static_cast<float>(posts - 1);
        b.addPost(0.05f, 1.25f, M().bamboo, {x, 0, 0}, Quat::identity(), 8);
    }
    for (float y : {0.4f, 0.95f})
        b.addRod({-half - 0.05f, y, 0.06f}, {half + 0.05f, y, 0.06f}, 0.032f, M().bamboo);
    // Split-bamboo stakes in a crossed lattice.
    const int stakes = static_cast<int>(length / 0.3f);
    for (int i = 0; i <= stakes; ++i) {
        const float x =
            -half + length * static_cast<float>(i) / static_cast<float>(std::max(stakes, 1));
        // Neighbouring stakes lean opposite ways. Each covers 0.44 sideways while they stand about
        // 0.3 apart, so they cross.
        const float lean = (i % 2 ? 1.0f : -1.0f) * 0.22f;
        // Clamping keeps the end stakes within the run, so a fence does not poke through the one
        // it meets at a corner.
        b.addRod({std::clamp(x - lean, -half, half), 0.05f, 0.1f},
                 {std::clamp(x + lean, -half, half), 1.1f, 0.1f}, 0.016f, M().bamboo, 5);
    }
    // From z = -0.05 to 0.15, thick enough to take in both the posts at z = 0 and the lattice at z
    // = 0.1.
    b.solid({0, 0.6f, 0.05f}, {length, 1.2f, 0.2f});
    return b.finish();
}

// Builds the fence about the midpoint of the run. For a run from (37, 0, -37) to (37, 0, 37) the
// centre is (37, 0, 0), the yaw -90 and the length 74. Length and yaw ignore height, so a fence
// between ends at different heights stays level at their average.
VillageModel buildFence(Scene& scene, Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    const float yaw = std::atan2(-d.z, d.x) * kRadToDeg;  // local +x along the run
    return buildFence(scene, (from + to) * 0.5f, yaw, Vec3{d.x, 0, d.z}.length());
}

VillageModel buildWell(Scene& scene, Vec3 position, float yawDeg) {
    ModelBuilder b(scene, "Sumur", position, yawDeg);
    // The profile returns to its first point without touching the axis, which gives a ring with an
    // open middle. The props' profiles begin and end at radius 0 instead and are closed.
    const ProfilePoint ring[] = {{0.55f, 0},     {0.78f, 0},     {0.78f, 0.8f},
                                 {0.72f, 0.86f}, {0.55f, 0.86f}, {0.55f, 0}};
    b.add(lathe(ring, 24, false), M().stone, {});
    // The water's radius is 0.01 more than the inside of the ring, so its rim is buried in the
    // stone and no gap shows.
    b.add(cylinder(0.56f, 0.56f, 0.02f, 24), M().water, {0, 0.5f, 0});
    for (float x : {-0.85f, 0.85f}) b.addBox({0.14f, 2.3f, 0.14f}, M().darkWood, {x, 1.15f, 0});
    b.addRod({-0.95f, 2.0f, 0}, {0.95f, 2.0f, 0}, 0.05f, M().darkWood);
    b.add(wedge({1.5f, 0.55f, 2.3f}), M().tile, {0, 2.3f, 0}, Quat::euler(0, 90, 0));
    b.add(torus(0.13f, 0.03f, 16, 6), M().darkWood, {0, 1.86f, 0}, Quat::euler(0, 0, 90));
    b.addRod({0, 1.75f, 0}, {0, 1.2f, 0}, 0.01f, M().straw, 5);
    b.add(cylinder(0.14f, 0.17f, 0.26f, 12), M().planks, {0, 0.95f, 0});
    b.add(cylinder(0.14f, 0.17f, 0.26f, 12), M().planks, {0.6f, 0.86f, 0.45f});
    b.solid({0, 0.45f, 0}, {1.6f, 0.9f, 1.6f});
    // A second, thin box covers the posts and roof above the ring, 2.4 high. One box over
    // everything would also block the air in front of and behind the posts above the ring.
    b.solid({0, 1.2f, 0}, {1.9f, 2.4f, 0.3f});
    return b.finish();
}

VillageModel buildKentongan(Scene& scene, Vec3 position, float yawDeg) {
    ModelBuilder b(scene, "Kentongan", position, yawDeg);
    for (float x : {-0.55f, 0.55f}) b.addBox({0.13f, 2.45f, 0.13f}, M().darkWood, {x, 1.22f, 0});
    b.addBox({1.35f, 0.12f, 0.14f}, M().darkWood, {0, 2.25f, 0});
    b.add(wedge({0.9f, 0.45f, 1.6f}), M().thatch, {0, 2.45f, 0}, Quat::euler(0, 90, 0));
    b.addRod({0, 2.2f, 0}, {0, 1.95f, 0}, 0.012f, M().straw, 5);
    // The slit drum: a hollow log with a dark slot down its front.
    const ProfilePoint drum[] = {{0, 0},         {0.13f, 0},     {0.14f, 0.1f},
                                 {0.14f, 0.75f}, {0.13f, 0.85f}, {0, 0.85f}};
    b.add(lathe(drum, 14, false), M().bamboo, {0, 1.1f, 0});
    // The slot's front lies at z = 0.145, only 0.005 outside the drum's radius of 0.14. Set
    // further back it would vanish inside the log.
    b.addBox({0.05f, 0.55f, 0.04f}, M().opening, {0, 1.52f, 0.125f});
    // The beater, leaning on a post.
    b.addRod({0.7f, 0.0f, 0.15f}, {0.62f, 0.75f, 0.12f}, 0.02f, M().darkWood);
    b.add(sphere(0.05f, 8, 6), M().darkWood, {0.62f, 0.78f, 0.12f});
    b.solid({0, 1.25f, 0}, {1.3f, 2.5f, 0.35f});
    return b.finish();
}

VillageModel buildBedug(Scene& scene, Vec3 position, float yawDeg) {
    ModelBuilder b(scene, "Bedug", position, yawDeg);
    const float axisY = 1.15f;
    // Heights run from -0.65 to 0.65, so the barrel is centred on its origin. Turning it by 90
    // degrees about z then lays it along x with its middle still at axisY.
    const ProfilePoint barrel[] = {{0, -0.65f},    {0.5f, -0.65f}, {0.56f, -0.35f}, {0.59f, 0},
                                   {0.56f, 0.35f}, {0.5f, 0.65f},  {0, 0.65f}};
    b.add(lathe(barrel, 24, true), M().redLacquer, {0, axisY, 0}, Quat::euler(0, 0, 90));
    for (float s : {-1.0f, 1.0f}) {
        // The turn depends on the side, so each skin grows outwards from the barrel's end, which
        // lies at 0.65.
        b.add(cylinder(0.5f, 0.5f, 0.03f, 24), M().leather,
              {0.66f * s - (s < 0 ? 0.0f : 0.0f), axisY, 0}, Quat::euler(0, 0, -90 * s));
        for (int i = 0; i < 16; ++i) {
            // Sixteen studs, 22.5 degrees apart, on a circle in the plane across the barrel's
            // axis, hence the cosine in y and the sine in z.
            const float a = static_cast<float>(i) / 16.0f * 2 * kPi;
            b.add(sphere(0.025f, 6, 4), M().brass,
                  {0.6f * s, axisY + 0.5f * std::cos(a), 0.5f * std::sin(a)});
        }
    }
    b.add(torus(0.58f, 0.03f, 24, 6), M().brass, {0, axisY, 0}, Quat::euler(0, 0, 90));
    // The stand: two cradles on four legs, tied by rails.
    for (float x : {-0.45f, 0.45f}) {
        b.addBox({0.14f, 0.16f, 1.3f}, M().darkWood, {x, axisY - 0.58f, 0});
        for (float z : {-0.55f, 0.55f})
            b.addBox({0.12f, axisY - 0.5f, 0.12f}, M().darkWood, {x, (axisY - 0.5f) / 2, z});
    }
    for (float z : {-0.55f, 0.55f}) b.addBox({1.0f, 0.1f, 0.1f}, M().darkWood, {0, 0.25f, z});
    b.addRod({0.9f, 0.0f, 0.7f}, {0.95f, 0.9f, 0.6f}, 0.025f, M().darkWood);
    b.add(sphere(0.07f, 8, 6), M().leather, {0.95f, 0.93f, 0.6f});
    b.solid({0, 0.9f, 0}, {1.5f, 1.8f, 1.4f});
    return b.finish();
}

// ---------------------------------------------------------------- 6. ground and props

VillageModel buildGround(Scene& scene, float size, std::span<const GroundPath> paths) {
    // The builder sits at the origin without yaw, so model space equals world space and path
    // points can be used as they are.
    ModelBuilder b(scene, "Tanah", {}, 0);
    // One cell per 10 units, with at least one: a size of 80 gives 8 by 8, and a size below 10
    // still gives a single cell.
    const int cells = std::max(1, static_cast<int>(size / 10));
    b.add(plane(size, size, cells, cells), M().grass, {});
    for (const GroundPath& p : paths) {
        const Vec3 d = p.to - p.from;
        const float len = Vec3{d.x, 0, d.z}.length();
        // Skips a path without horizontal length, round ends included, since it has no direction
        // to turn the slab to.
        if (len <= 0) continue;
        // Here the slab's length lies along its own z, so the yaw is atan2(x, z), unlike the
        // fence, which runs along x. A path heading (5, 0, 5) gets 45 degrees.
        const float yaw = std::atan2(d.x, d.z) * kRadToDeg;
        const Vec3 mid = (p.from + p.to) * 0.5f;
        // Each path is a thin slab; round ends hide the joins where paths meet.
        // Every patch shares one height and world-aligned texture coordinates, so where they
        // overlap the dirt simply continues.
        b.addPlanar(box({p.width, 0.03f, len}), M().dirt, {mid.x, 0.0f, mid.z},
                    Quat::euler(0, yaw, 0));
        // The discs start at -0.015 because cylinders rise from their base, while the slab is
        // centred on y = 0. Both then fill -0.015 to 0.015, and their tops match.
        for (const Vec3& end : {p.from, p.to})
            b.addPlanar(cylinder(p.width / 2, p.width / 2, 0.03f, 20), M().dirt,
                        {end.x, -0.015f, end.z});
    }
    // The top face is at y = 0, so a path's surface is drawn 0.015 above the solid ground. The box
    // is 1 unit thick.
    b.solid({0, -0.5f, 0}, {size, 1.0f, size});
    return b.finish();
}

// Each case opens a builder of its own inside braces, because C++ does not let a switch jump past
// an initialised variable in the same scope. A new prop should likewise end its case with
// finish().
VillageModel buildProp(Scene& scene, Prop prop, Vec3 position, float yawDeg) {
    switch (prop) {
        case Prop::Crate: {
            ModelBuilder b(scene, "Peti", position, yawDeg);
            const float s = 0.7f;
            b.addBox({s, s, s}, M().planks, {0, s / 2, 0});
            for (float y : {0.04f, s - 0.04f})
                for (float z : {-s / 2, s / 2})
                    b.addBox({s + 0.03f, 0.08f, 0.05f}, M().darkWood, {0, y, z});
            for (float x : {-s / 2, s / 2})
                for (float z : {-s / 2, s / 2})
                    b.addBox({0.06f, s + 0.02f, 0.06f}, M().darkWood, {x, s / 2, z});
            b.solid({0, s / 2, 0}, {s, s, s});
            return b.finish();
        }
        case Prop::Basket: {
            ModelBuilder b(scene, "Bakul", position, yawDeg);
            const ProfilePoint p[] = {{0, 0},         {0.18f, 0},    {0.3f, 0.12f},
                                      {0.34f, 0.32f}, {0.3f, 0.34f}, {0, 0.34f}};
            b.add(lathe(p, 18, true), M().gedek, {});
            b.add(torus(0.33f, 0.025f, 20, 6), M().bamboo, {0, 0.33f, 0});
            b.add(sphere(0.12f, 10, 6), M().coconut, {0.05f, 0.36f, 0});
            // The square box has the side of the widest diameter, 2 × 0.34, and stops at the rim;
            // the coconut on top is left out.
            b.solid({0, 0.17f, 0}, {0.68f, 0.34f, 0.68f});
            return b.finish();
        }
        case Prop::Gardu: {
            ModelBuilder b(scene, "Gardu", position, yawDeg);
            const float s = 2.4f, floorY = 0.55f, postH = 2.5f;
            for (float x : {-s / 2, s / 2})
                for (float z : {-s / 2, s / 2}) {
                    b.addPost(0.08f, postH, M().bamboo, {x, 0, z});
                    // Posts get separate boxes so that the open sides between them stay passable
                    // above the floor.
                    b.solid({x, postH / 2, z}, {0.22f, postH, 0.22f});
                }
            b.addBox({s + 0.1f, 0.1f, s + 0.1f}, M().gedek, {0, floorY, 0});
            b.addBox({s, 0.7f, 0.06f}, M().gedek, {0, floorY + 0.4f, -s / 2});
            b.add(taperedBox(s + 1.0f, s + 1.0f, 0.6f, 0.0f, 1.2f), M().thatch, {0, postH, 0});
            // Fills the space from the ground to about floor level, so the floor can carry
            // something and nothing passes beneath it.
            b.solid({0, floorY / 2, 0}, {s, floorY + 0.05f, s});
            return b.finish();
        }
        case Prop::Bench: {
            ModelBuilder b(scene, "BaleBale", position, yawDeg);
            b.addBox({2.0f, 0.08f, 0.9f}, M().gedek, {0, 0.45f, 0});
            for (float x : {-0.9f, 0.9f})
                for (float z : {-0.38f, 0.38f}) b.addPost(0.05f, 0.45f, M().bamboo, {x, 0, z});
            for (float z : {-0.45f, 0.45f})
                b.addRod({-1.0f, 0.47f, z}, {1.0f, 0.47f, z}, 0.04f, M().bamboo);
            b.solid({0, 0.25f, 0}, {2.0f, 0.5f, 0.9f});
            return b.finish();
        }
        case Prop::WaterJar: {
            ModelBuilder b(scene, "Gentong", position, yawDeg);
            const ProfilePoint p[] = {{0, 0},        {0.2f, 0},     {0.33f, 0.2f},  {0.36f, 0.4f},
                                      {0.3f, 0.62f}, {0.24f, 0.7f}, {0.26f, 0.74f}, {0, 0.74f}};
            b.add(lathe(p, 18, true), M().terracotta, {});
            // The jar's profile closes flat at 0.74. The water disc lies 0.005 above that, or the
            // top would hide it.
            b.add(cylinder(0.22f, 0.22f, 0.01f, 16), M().water, {0, 0.745f, 0});
            b.solid({0, 0.37f, 0}, {0.72f, 0.74f, 0.72f});
            return b.finish();
        }
        case Prop::Haystack: {
            ModelBuilder b(scene, "Jerami", position, yawDeg);
            const ProfilePoint p[] = {{0, 0},        {0.9f, 0},     {0.95f, 0.5f},
                                      {0.75f, 1.2f}, {0.35f, 1.7f}, {0, 1.85f}};
            b.add(lathe(p, 18, true), M().straw, {});
            b.addPost(0.04f, 2.3f, M().darkWood, {0, 0, 0});
            // Narrower than the stack, whose widest diameter is 1.9: the corners of the 1.6 box
            // already reach 1.13 from the middle, past the round side at 0.95.
            b.solid({0, 0.9f, 0}, {1.6f, 1.8f, 1.6f});
            return b.finish();
        }
        case Prop::Torch: {
            ModelBuilder b(scene, "Obor", position, yawDeg);
            b.addPost(0.04f, 1.8f, M().bamboo, {});
            b.add(cylinder(0.06f, 0.07f, 0.2f, 10), M().darkWood, {0, 1.8f, 0});
            // The parts are stacked: the pole ends at 1.8, the holder fills 1.8 to 2.0 and the
            // flame starts there. The flame is only a glowing cone; no light is added here.
            b.add(cone(0.07f, 0.28f, 10), M().flame, {0, 2.0f, 0});
            b.solid({0, 0.9f, 0}, {0.15f, 1.8f, 0.15f});
            return b.finish();
        }
    }
    // Reached only by a value outside the cases above. No builder has run by then, so the scene
    // gains no object.
    return {};
}

}  // namespace laga::content

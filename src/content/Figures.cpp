/*
 * Assembles villagers, their hats and weapons, three anomalies and the shop's stands from small
 * generated shapes. A builder creates joint objects, queues the rigid parts on them in a PartBatch
 * and ends with build, which creates the renderers and merges those that share a joint and a
 * material. The villager's clothes bypass the batch, because the caller receives their renderers
 * and other parts take their material from them. Meshes live in process-wide tables and fixed
 * materials in function statics, so repeated figures share them. These tables are filled without a
 * lock, so building must stay on one thread at a time.
 */
#include "content/Figures.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "content/FigurePoses.h"
#include "platform/render/FigureRig.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace laga::content {

// Contents
//  1. shared meshes and materials
//  2. the villager's body
//  3. catalogues: sarongs, shirts
//  4. head decorations
//  5. weapons
//  6. anomalies
//  7. shop stands

using namespace laga::meshes;

namespace {

// ---------------------------------------------------------------- 1. shared meshes, materials

/// Meshes are immutable and shared by every figure; made once per key and named `name` (the
/// key when empty).
MeshRef cachedMesh(const std::string& key, const std::function<Mesh()>& make,
                   const std::string& name = {}) {
    // The key alone decides what is returned: on a hit, make is not run and name is ignored. Two
    // callers using one key must therefore describe the same shape, as the builders that share
    // "pocong_tie" or "bamboo_node" do.
    static std::unordered_map<std::string, MeshRef> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // The entry is stored only after the mesh is complete, so a make that throws leaves nothing
    // behind under the key.
    MeshRef mesh = share(make(), name.empty() ? key : name);
    cache.emplace(key, mesh);
    return mesh;
}

/// A capsule hanging from its joint: from y = 0 down to y = -length.
MeshRef limbMesh(float radius, float length) {
    // Looked up by its two numbers first: printing them for the name costs more than the rest.
    static std::map<std::pair<float, float>, MeshRef> byShape;
    // For a new pair, operator[] inserts an empty MeshRef, which is then filled through this
    // reference. Later insertions into a std::map do not move its elements, so the reference stays
    // good while the mesh is made.
    MeshRef& known = byShape[{radius, length}];
    if (!known)
        known = cachedMesh("limb_" + std::to_string(radius) + "_" + std::to_string(length), [=] {
            // The capsule is moved down by its own length, which puts the joint at its upper end.
            // Turning the joint then swings the limb as a shoulder or a hip does.
            Mesh m;
            m.append(capsule(radius, length, 14, 8), Mat4::translation({0, -length, 0}));
            return m;
        });
    return known;
}
MeshRef sphereMesh() {
    // Radius 1, so the scale given to a part is its half-size on each axis: an eye scaled {0.022,
    // 0.018, 0.012} is 0.044 wide.
    return cachedMesh("unit_sphere", [] { return sphere(1, 20, 12); });
}
MeshRef lowSphereMesh() {
    // A coarser sphere for very small parts that appear in numbers, such as the eighteen petals
    // and hearts of the flower crown.
    return cachedMesh("unit_sphere_low", [] { return sphere(1, 10, 6); });
}
MeshRef boxMesh() {
    // Side 1, so here the scale is the full size, unlike the sphere's. A foot board 0.06 high must
    // be centred at y = 0.03 to stand on the ground.
    return cachedMesh("unit_box", [] { return box({1, 1, 1}); });
}
MeshRef cylinderMesh() {
    // Radius 1 and height 1, standing on y = 0. The scale's y is the length and the part's
    // position is the middle of its base, not of its body.
    return cachedMesh("unit_cylinder", [] { return cylinder(1, 1, 1, 16); });
}
MeshRef coneMesh() {
    // Stands on its base like the cylinder, with the tip at y = 1. A half turn about x makes it
    // point down, as the fangs and claws need.
    return cachedMesh("unit_cone", [] { return cone(1, 1, 16); });
}

MaterialRef solid(std::string name, Color color, float roughness = 0.8f, float emission = 0) {
    // Emission is 0 unless the caller asks for it; the glowing eyes of the anomalies pass 1.
    return makeMaterial({.name = std::move(name),
                         .baseColor = color,
                         .roughness = roughness,
                         .emission = emission});
}
MaterialRef patterned(std::string name, Pattern pattern, Color base, Color motif, Color accent,
                      float scale, int variant = 0) {
    // Roughness and emission are not set here, so a patterned material keeps the defaults of the
    // material description.
    return makeMaterial({.name = std::move(name),
                         .baseColor = base,
                         .pattern = pattern,
                         .patternColor = motif,
                         .accentColor = accent,
                         .patternScale = scale,
                         .variant = variant});
}

const MaterialRef& eyeWhite() {
    // Kept in a static so that each use returns the same MaterialRef. PartBatch compares these
    // references, and a new material per call could keep parts from being merged.
    static const MaterialRef m = solid("eye_white", {0.95f, 0.94f, 0.9f, 1}, 0.3f);
    return m;
}
const MaterialRef& eyeDark() {
    static const MaterialRef m = solid("eye_dark", {0.05f, 0.04f, 0.04f, 1}, 0.2f);
    return m;
}
const MaterialRef& lipColor() {
    static const MaterialRef m = solid("mouth", rgb(110, 50, 45));
    return m;
}
const MaterialRef& sandal() {
    static const MaterialRef m = solid("sandal", rgb(45, 32, 25));
    return m;
}

/// An empty joint object at `at` under `parent`.
GameObject& joint(Scene& scene, GameObject& parent, std::string name, Vec3 at) {
    GameObject& o = scene.createObject(std::move(name), &parent);
    o.transform().localPosition = at;
    return o;
}

/// A visible part under `parent`.
MeshRenderer& part(Scene& scene, GameObject& parent, std::string name, MeshRef mesh,
                   MaterialRef material, Vec3 at, Vec3 scale = Vec3::one(),
                   Quat rotation = Quat::identity()) {
    // A null material is allowed. The callers that pass one set materialSource on the returned
    // renderer, naming the renderer whose material the part is to wear.
    GameObject& o = scene.createObject(std::move(name), &parent);
    o.transform().localPosition = at;
    o.transform().localRotation = rotation;
    o.transform().localScale = scale;
    return o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

/// Parts that never move against each other, built as one renderer per (joint, material).
/// The poser turns only joints, so parts on one joint with one material can share a mesh; the
/// merged meshes are cached by their contents, so figures that look alike share them too.
class PartBatch {
public:
    /// Queues a part under `joint`, placed as `part` would place it.
    void add(GameObject& joint, std::string name, MeshRef mesh, MaterialRef material, Vec3 at,
             Vec3 scale = Vec3::one(), Quat rotation = Quat::identity()) {
        // Nothing is created in the scene yet. A part that is queued but never followed by build
        // does not appear.
        items_.push_back(
            {&joint, std::move(name), std::move(mesh), std::move(material), at, scale, rotation});
    }

    /// Builds the queued parts: a group of one stays a plain part with its shared mesh, a
    /// larger group becomes one renderer at the joint's origin. Empties the queue.
    void build(Scene& scene) {
        // Each round takes the first part not yet done and gathers all later parts with the same
        // joint and material. On a villager's hand, palm and thumb are both skin and become one
        // renderer, "Palm+Thumb"; on the foot, skin and sandal differ and stay two.
        std::vector<bool> done(items_.size(), false);
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (done[i]) continue;
            // Pointers into items_ are good here because nothing is queued while the groups are
            // built.
            std::vector<const Item*> group;
            for (std::size_t j = i; j < items_.size(); ++j) {
                if (done[j] || items_[j].joint != items_[i].joint ||
                    items_[j].material != items_[i].material)
                    continue;
                done[j] = true;
                group.push_back(&items_[j]);
            }
            const Item& first = *group.front();
            if (group.size() == 1) {
                part(scene, *first.joint, first.name, first.mesh, first.material, first.at,
                     first.scale, first.rotation);
                continue;
            }
            std::string name, key = "batch";
            for (const Item* item : group) {
                // Repeated names are listed once, so three claws give just "Claw". The test looks
                // for the text anywhere in the joined name, so a name contained in an earlier one
                // is left out too.
                if (name.find(item->name) == std::string::npos) {
                    if (!name.empty()) name += '+';
                    name += item->name;
                }
                // The key holds the shape and placement of each part in order, but neither joint
                // nor material. Villagers with different skin colours can thus share a merged
                // mesh. It relies on a mesh's name standing for its shape, so different shapes
                // must not be queued under one name.
                key += '|';
                key += item->mesh->name;
                // The placement's exact bits: as telling as printed numbers, far cheaper.
                const float placement[] = {item->at.x,       item->at.y,       item->at.z,
                                           item->scale.x,    item->scale.y,    item->scale.z,
                                           item->rotation.x, item->rotation.y, item->rotation.z,
                                           item->rotation.w};
                // The bytes may include zeros, so they are appended with an explicit length. Ten
                // floats go in for each part. Values that are equal but differ in bits, such as 0
                // and -0, only cost a second mesh and never give a wrong one.
                key.append(reinterpret_cast<const char*>(placement), sizeof placement);
            }
            // The lambda may capture locals by reference, since cachedMesh runs it before
            // returning or not at all.
            const MeshRef mesh = cachedMesh(
                key,
                [&] {
                    // Each part's placement is worked into the vertices, which is why the merged
                    // renderer's object needs no transform of its own beneath the joint.
                    std::vector<MeshPart> parts;
                    parts.reserve(group.size());
                    for (const Item* item : group)
                        parts.push_back(
                            {*item->mesh, Mat4::trs(item->at, item->rotation, item->scale)});
                    return mergeMeshes(parts);
                },
                name);
            // The first part's joint and material stand for the whole group, as all its members
            // were matched on both.
            scene.createObject(name, first.joint).addComponent<MeshRenderer>(mesh, first.material);
        }
        // The batch can be filled again after this without building the old parts twice.
        items_.clear();
    }

private:
    // One queued part. The joint is held as a plain pointer, so its object must exist until build
    // has run.
    struct Item {
        GameObject* joint;
        std::string name;
        MeshRef mesh;
        MaterialRef material;
        Vec3 at, scale;
        Quat rotation;
    };
    std::vector<Item> items_;
};

// Scales the three colour channels and keeps alpha; a factor below 1 darkens, as 0.9 does for ears
// and nose.
Color shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// ---------------------------------------------------------------- 2. the villager's body

MeshRef sarongMesh() {
    // Profile points are radius and height, turned round the y axis. The first and last have
    // radius 0, which closes the hem and the waist. With the hips at 0.9 the hem, at -0.66, hangs
    // 0.24 above the ground on a villager of height 1.
    return cachedMesh("sarong", [] {
        // From the waist (y = +0.12 above the hips) to mid-shin, flaring a little.
        const ProfilePoint profile[] = {{0, -0.66f},    {0.235f, -0.66f}, {0.215f, -0.45f},
                                        {0.19f, -0.2f}, {0.18f, 0.0f},    {0.172f, 0.1f},
                                        {0.15f, 0.13f}, {0, 0.13f}};
        return lathe(profile, 24, true);
    });
}
MeshRef waistFoldMesh() {
    return cachedMesh("sarong_fold", [] { return torus(0.17f, 0.028f, 24, 8); });
}
MeshRef torsoMesh() {
    // Heights are measured from the Chest joint. The kuntilanak's bodice and the shop's shirt
    // stand use this mesh as well, so a change of shape shows in all three.
    return cachedMesh("baju_torso", [] {
        const ProfilePoint profile[] = {{0, -0.17f},     {0.165f, -0.17f}, {0.172f, -0.05f},
                                        {0.19f, 0.1f},   {0.185f, 0.18f},  {0.14f, 0.24f},
                                        {0.07f, 0.265f}, {0, 0.265f}};
        return lathe(profile, 20, true);
    });
}
MeshRef bellyMesh() {
    // Heights are measured from the Spine joint. Placed at 0.02, the belly reaches 0.18, while the
    // torso, whose joint is 0.2 up, begins at 0.2 - 0.17 = 0.03. The overlap of 0.15 keeps the
    // shirt closed when the chest turns against the spine.
    return cachedMesh("baju_belly", [] {
        const ProfilePoint profile[] = {
            {0, -0.16f}, {0.178f, -0.16f}, {0.17f, 0.05f}, {0.165f, 0.16f}, {0, 0.16f}};
        return lathe(profile, 20, true);
    });
}
MeshRef hairCapMesh() {
    // The arc rises from -8 to 90 degrees in eight steps of 12.25. The starting point on the axis
    // closes the underside.
    return cachedMesh("hair_cap", [] {
        std::vector<ProfilePoint> profile{{0, -0.02f}};
        for (int i = 0; i <= 8; ++i) {
            const float a = (-8.0f + 98.0f * static_cast<float>(i) / 8.0f) * kDegToRad;
            // At the last step the radius is set to exactly 0, because the cosine of a rounded 90
            // degrees is not quite 0 and would leave a tiny hole at the crown.
            profile.push_back({i == 8 ? 0.0f : 0.135f * std::cos(a), 0.135f * std::sin(a)});
        }
        return lathe(profile, 20, true);
    });
}

void buildFace(PartBatch& batch, GameObject& head, const HumanLook& look, const MaterialRef& skin,
               const MaterialRef& hair) {
    // The face looks along +z and the left side has negative x. The skin passed in is the caller's
    // darker shade, so ears and nose stand out from the face.
    const auto sph = sphereMesh();
    for (float side : {-1.0f, 1.0f}) {
        batch.add(head, side < 0 ? "EyeL" : "EyeR", sph, eyeWhite(),
                  {0.043f * side, 0.125f, 0.104f}, {0.022f, 0.018f, 0.012f});
        // The pupil must reach further forward than the white to be seen: its front is at 0.114 +
        // 0.006 = 0.120, the white's at 0.104 + 0.012 = 0.116.
        batch.add(head, side < 0 ? "PupilL" : "PupilR", sph, eyeDark(),
                  {0.043f * side, 0.124f, 0.114f}, {0.011f, 0.012f, 0.006f});
        // The tilt is multiplied by side, so the two brows mirror each other. They use the hair
        // material and therefore merge with moustache, cap and bun.
        batch.add(head, side < 0 ? "BrowL" : "BrowR", boxMesh(), hair,
                  {0.044f * side, 0.153f, 0.113f}, {0.042f, 0.009f, 0.012f},
                  Quat::euler(0, 0, -8 * side));
        batch.add(head, side < 0 ? "EarL" : "EarR", sph, skin, {0.113f * side, 0.108f, 0.0f},
                  {0.014f, 0.03f, 0.022f});
    }
    batch.add(head, "Nose", sph, skin, {0, 0.097f, 0.122f}, {0.017f, 0.02f, 0.016f});
    batch.add(head, "Mouth", boxMesh(), lipColor(), {0, 0.063f, 0.108f}, {0.044f, 0.009f, 0.012f});
    if (look.moustache)
        batch.add(head, "Moustache", boxMesh(), hair, {0, 0.079f, 0.115f},
                  {0.062f, 0.013f, 0.014f});
}

}  // namespace

// Builds the skeleton from the hips outward, each joint placed relative to its parent and
// registered with the rig that poses it. Clothes, sleeves and arms are created at once; the other
// parts wait in the batch until the last step. The returned pointers name objects that belong to
// the scene, so they hold only as long as the figure does.
HumanFigure buildHumanFigure(Scene& scene, GameObject& parent, const HumanLook& look) {
    HumanFigure fig;
    // These depend on the look, so they are made for each figure and, unlike the eye or sandal
    // materials, are not kept in statics.
    const MaterialRef skin = solid("skin", look.skin, 0.65f);
    const MaterialRef skinShade = solid("skin_shade", shade(look.skin, 0.9f), 0.65f);
    const MaterialRef hair =
        patterned("hair", Pattern::Fur, look.hair, shade(look.hair, 0.6f), look.hair, 6);
    const auto& sarongs = sarungMaterials();
    const auto& shirts = bajuMaterials();
    // Brings any index into 0..n-1, negative ones included. With ten entries, 12 gives 2, and -1
    // gives -1 + 10 = 9. The list must not be empty, since n = 0 would divide by zero.
    auto wrap = [](int i, std::size_t n) {
        const int m = static_cast<int>(n);
        return static_cast<std::size_t>(((i % m) + m) % m);
    };
    // Build widens the body in x and z and never in y, so limb lengths and joint heights are the
    // same for thin and stout villagers. The shoulders move outward with it, the hip joints do
    // not.
    const float g = look.build;

    PartBatch batch;
    GameObject& root = scene.createObject("Figure", &parent);
    // All offsets below are for a height of 1, and this scale carries them to the real size. The
    // head joint is at 0.9 + 0.1 + 0.2 + 0.22 + 0.08 = 1.5, so a height of 1.1 puts it at 1.65.
    root.transform().localScale = Vec3::one() * look.height;
    auto& rig = root.addComponent<FigureRig>(FigureStyle::Human);
    // The rig keeps only a pointer; the table is a function static and outlives every figure.
    rig.poses = &figurePoseTable();
    rig.setJoint(Joint::Root, root);
    fig.root = &root;
    fig.rig = &rig;

    // The height matches the legs: 0.9 - 0.03 - 0.42 - 0.41 leaves the foot joint 0.04 above the
    // ground. Changing one of these numbers alone lifts or sinks the feet.
    GameObject& hips = joint(scene, root, "Hips", {0, 0.9f, 0});
    rig.setJoint(Joint::Hips, hips);
    // Made directly and not batched, for two reasons: the caller gets this renderer to change the
    // cloth, and its own object serves as the Cloth joint, which a merge into the hips would take
    // away.
    fig.sarung = &part(scene, hips, "Sarung", sarongMesh(),
                       sarongs[wrap(look.sarung, sarongs.size())], {0, 0, 0}, {g, 1, 0.9f * g});
    rig.setJoint(Joint::Cloth, fig.sarung->gameObject());
    // The fold has no material of its own and names the sarong as its source, so it need not be
    // repainted separately.
    part(scene, hips, "SarungFold", waistFoldMesh(), nullptr, {0, 0.1f, 0}, {g, 1, 0.82f * g})
        .materialSource = fig.sarung->refAs<MeshRenderer>();

    GameObject& spine = joint(scene, hips, "Spine", {0, 0.1f, 0});
    rig.setJoint(Joint::Spine, spine);
    GameObject& chest = joint(scene, spine, "Chest", {0, 0.2f, 0});
    rig.setJoint(Joint::Chest, chest);
    fig.baju = &part(scene, chest, "Baju", torsoMesh(), shirts[wrap(look.baju, shirts.size())],
                     {0, 0, 0}, {g, 1, 0.72f * g});
    // Belly, sleeves and cuffs all name this renderer as their material source, which leaves a
    // single place to set the shirt's cloth.
    const Ref<MeshRenderer> shirtRef = fig.baju->refAs<MeshRenderer>();
    part(scene, spine, "BajuBawah", bellyMesh(), nullptr, {0, 0.02f, 0}, {g, 1, 0.74f * g})
        .materialSource = shirtRef;

    GameObject& neck = joint(scene, chest, "Neck", {0, 0.22f, 0});
    rig.setJoint(Joint::Neck, neck);
    // The neck runs from -0.04 to 0.09, a little past the head joint at 0.08, so no gap opens when
    // the head turns.
    batch.add(neck, "NeckSkin", cylinderMesh(), skin, {0, -0.04f, 0}, {0.05f, 0.13f, 0.05f});
    GameObject& head = joint(scene, neck, "Head", {0, 0.08f, 0});
    rig.setJoint(Joint::Head, head);
    batch.add(head, "Face", sphereMesh(), skin, {0, 0.11f, 0.01f}, {0.113f, 0.131f, 0.119f});
    buildFace(batch, head, look, skinShade, hair);
    // Bald leaves out only the cap; brows and moustache still use the hair material.
    if (look.hairStyle != HairStyle::Bald)
        batch.add(head, "Hair", hairCapMesh(), hair, {0, 0.118f, -0.006f}, {0.93f, 0.98f, 0.97f},
                  Quat::euler(-18, 0, 0));
    // Long hair hangs from a joint of its own so that the rig can move it. A bun is rigid and
    // joins the head's other hair in the batch. The Hair joint is registered for long hair only.
    if (look.hairStyle == HairStyle::Long) {
        GameObject& hairJoint = joint(scene, head, "HairLong", {0, 0.17f, -0.07f});
        rig.setJoint(Joint::Hair, hairJoint);
        batch.add(hairJoint, "HairBack", limbMesh(0.1f, 0.42f), hair, {0, 0, 0}, {1.15f, 1, 0.5f});
    } else if (look.hairStyle == HairStyle::Bun) {
        batch.add(head, "Sanggul", sphereMesh(), hair, {0, 0.12f, -0.13f}, {0.06f, 0.055f, 0.05f});
    }
    // An empty mount for decorations. It is a child of the head and follows it, but it is no joint
    // of the rig.
    fig.headAnchor = &joint(scene, head, "HeadAnchor", {0, 0.19f, -0.005f});

    // One pass for each side: side is 1 for the right, at positive x, and -1 for the left. Offsets
    // multiplied by it are mirrored, the others are the same on both sides.
    for (const float side : {1.0f, -1.0f}) {
        const bool right = side > 0;
        const char* s = right ? "R" : "L";
        GameObject& upper =
            joint(scene, chest, std::string("UpperArm") + s, {0.215f * side * g, 0.16f, 0});
        GameObject& lower = joint(scene, upper, std::string("LowerArm") + s, {0, -0.29f, 0});
        GameObject& hand = joint(scene, lower, std::string("Hand") + s, {0, -0.26f, 0});
        rig.setJoint(right ? Joint::UpperArmR : Joint::UpperArmL, upper);
        rig.setJoint(right ? Joint::LowerArmR : Joint::LowerArmL, lower);
        rig.setJoint(right ? Joint::HandR : Joint::HandL, hand);
        // The arm is 0.3 long while the elbow is 0.29 down, so upper arm and forearm overlap at
        // the joint. Forearm and wrist are matched the same way, 0.27 against 0.26.
        part(scene, upper, "Arm", limbMesh(0.048f, 0.3f), skin, {}, {g, 1, g});
        // A long sleeve reaches from 0.02 above the shoulder to 0.29 below it, just to the elbow,
        // where the cuff goes on; a short one ends at 0.14. Sleeves cannot go through the batch,
        // which returns no renderer on which to set materialSource.
        part(scene, upper, "Sleeve", limbMesh(0.061f, look.longSleeves ? 0.31f : 0.16f), nullptr,
             {0, 0.02f, 0}, {g, 1, g})
            .materialSource = shirtRef;
        part(scene, lower, "Forearm", limbMesh(0.043f, 0.27f), skin, {}, {g, 1, g});
        if (look.longSleeves)
            part(scene, lower, "Cuff", limbMesh(0.055f, 0.22f), nullptr, {0, 0.01f, 0}, {g, 1, g})
                .materialSource = shirtRef;
        batch.add(hand, "Palm", sphereMesh(), skin, {0, -0.045f, 0.005f}, {0.04f, 0.055f, 0.032f});
        // The minus sign puts the thumb on the side nearer the body on both hands.
        batch.add(hand, "Thumb", sphereMesh(), skin, {-0.028f * side, -0.03f, 0.025f},
                  {0.014f, 0.028f, 0.014f});
        // Only the right hand gets a mount, so weaponAnchor is set exactly once in the two passes.
        // Weapons extend along its +z axis.
        if (right) {
            GameObject& anchor = joint(scene, hand, "WeaponAnchor", {0, -0.05f, 0.01f});
            fig.weaponAnchor = &anchor;
        }

        GameObject& thigh =
            joint(scene, hips, std::string("UpperLeg") + s, {0.092f * side, -0.03f, 0});
        GameObject& shin = joint(scene, thigh, std::string("LowerLeg") + s, {0, -0.42f, 0});
        GameObject& foot = joint(scene, shin, std::string("Foot") + s, {0, -0.41f, 0});
        rig.setJoint(right ? Joint::UpperLegR : Joint::UpperLegL, thigh);
        rig.setJoint(right ? Joint::LowerLegR : Joint::LowerLegL, shin);
        rig.setJoint(right ? Joint::FootR : Joint::FootL, foot);
        // Thigh and shin are each the only skin part on their joint, so build leaves them as plain
        // parts with the shared limb mesh. Their lengths again pass the next joint slightly.
        batch.add(thigh, "Thigh", limbMesh(0.072f, 0.44f), skin, {}, {g, 1, g});
        batch.add(shin, "Shin", limbMesh(0.052f, 0.42f), skin, {}, {g, 1, g});
        batch.add(foot, "FootSkin", boxMesh(), skin, {0, -0.015f, 0.045f}, {0.085f, 0.055f, 0.2f});
        batch.add(foot, "Sandal", boxMesh(), sandal(), {0, -0.043f, 0.045f}, {0.1f, 0.018f, 0.24f});
    }
    // This has to follow the last add; until now the face, neck, hands and legs exist only in the
    // queue.
    batch.build(scene);
    return fig;
}

// ---------------------------------------------------------------- 3. catalogues

const std::vector<MaterialRef>& sarungMaterials() {
    // HumanLook's sarung is an index into this order. Inserting or removing an entry changes what
    // existing indices show, and a new length also changes how larger indices wrap. The material
    // objects are made once and shared by all wearers.
    static const std::vector<MaterialRef> list = {
        patterned("sarung_batik_sogan", Pattern::Batik, rgb(120, 72, 35), rgb(45, 25, 12),
                  rgb(232, 208, 160), 3.2f, 0),
        patterned("sarung_batik_parang_biru", Pattern::Batik, rgb(230, 225, 205), rgb(25, 35, 80),
                  rgb(40, 62, 130), 2.6f, 1),
        patterned("sarung_kotak_merah", Pattern::Plaid, rgb(150, 25, 30), rgb(30, 20, 25),
                  rgb(235, 230, 215), 2.2f),
        patterned("sarung_kotak_hijau", Pattern::Plaid, rgb(30, 90, 55), rgb(20, 30, 60),
                  rgb(230, 200, 60), 2.2f),
        patterned("sarung_ikat_sumba", Pattern::Ikat, rgb(140, 55, 30), rgb(30, 30, 60),
                  rgb(225, 190, 130), 2.5f),
        patterned("sarung_songket_emas", Pattern::Songket, rgb(110, 15, 30), rgb(70, 10, 20),
                  rgb(235, 190, 70), 3.0f),
        patterned("sarung_songket_ungu", Pattern::Songket, rgb(60, 25, 90), rgb(35, 15, 55),
                  rgb(215, 215, 225), 3.0f),
        patterned("sarung_batik_mega_mendung", Pattern::Batik, rgb(40, 70, 140), rgb(15, 25, 60),
                  rgb(180, 60, 60), 1.8f, 3),
        patterned("sarung_kotak_biru", Pattern::Plaid, rgb(35, 60, 130), rgb(220, 225, 235),
                  rgb(20, 25, 40), 2.4f),
        patterned("sarung_batik_truntum", Pattern::Batik, rgb(35, 25, 20), rgb(150, 95, 40),
                  rgb(240, 220, 170), 3.5f, 2),
    };
    return list;
}

const std::vector<MaterialRef>& bajuMaterials() {
    // Indexed by HumanLook's baju in the same way, so the order matters here too.
    static const std::vector<MaterialRef> list = {
        patterned("baju_koko_putih", Pattern::Plain, rgb(238, 236, 228), rgb(200, 200, 195),
                  rgb(200, 200, 195), 4),
        patterned("baju_koko_hijau", Pattern::Plain, rgb(40, 120, 80), rgb(25, 80, 50),
                  rgb(25, 80, 50), 4),
        patterned("kebaya_merah", Pattern::Batik, rgb(175, 30, 45), rgb(120, 15, 30),
                  rgb(240, 150, 160), 6, 2),
        patterned("kebaya_putih", Pattern::Knit, rgb(240, 238, 230), rgb(200, 195, 185),
                  rgb(225, 220, 210), 5),
        patterned("kaos_biru", Pattern::Plain, rgb(45, 90, 170), rgb(30, 60, 120), rgb(30, 60, 120),
                  4),
        patterned("kaos_garis", Pattern::Plaid, rgb(235, 235, 235), rgb(200, 40, 40),
                  rgb(30, 30, 30), 3, 1),
        patterned("kemeja_batik", Pattern::Batik, rgb(150, 95, 40), rgb(55, 30, 12),
                  rgb(235, 205, 150), 4, 1),
        patterned("baju_pangsi_hitam", Pattern::Plain, rgb(28, 26, 26), rgb(15, 15, 15),
                  rgb(15, 15, 15), 4),
        patterned("kemeja_kotak", Pattern::Plaid, rgb(60, 40, 110), rgb(20, 20, 30),
                  rgb(200, 180, 80), 3),
        patterned("surjan_lurik", Pattern::Plaid, rgb(90, 70, 45), rgb(40, 30, 20),
                  rgb(190, 160, 100), 5, 2),
    };
    return list;
}

// ---------------------------------------------------------------- 4. head decorations

namespace {

// This and the following cloths are kept in statics, so the parts of one hat carry an equal
// MaterialRef and can merge into few renderers.
const MaterialRef& velvetBlack() {
    static const MaterialRef m = solid("peci_beludru", rgb(22, 20, 24), 0.9f);
    return m;
}
const MaterialRef& strawHat() {
    static const MaterialRef m = patterned("caping_anyaman", Pattern::Weave, rgb(205, 170, 100),
                                           rgb(150, 110, 60), rgb(150, 110, 60), 14);
    return m;
}
const MaterialRef& batikCloth() {
    static const MaterialRef m = patterned("blangkon_batik", Pattern::Batik, rgb(110, 65, 30),
                                           rgb(40, 22, 10), rgb(225, 195, 140), 8, 1);
    return m;
}
const MaterialRef& iketCloth() {
    static const MaterialRef m = patterned("iket_batik", Pattern::Batik, rgb(30, 40, 90),
                                           rgb(10, 15, 40), rgb(210, 180, 90), 9, 0);
    return m;
}
const MaterialRef& whiteKnit() {
    static const MaterialRef m = patterned("kopiah_rajut", Pattern::Knit, rgb(242, 240, 232),
                                           rgb(170, 165, 150), rgb(215, 210, 195), 6);
    return m;
}
const MaterialRef& whiteCloth() {
    static const MaterialRef m = solid("udeng_putih", rgb(240, 238, 230));
    return m;
}

// Gives each decoration one object to hold all its renderers, so the caller can show, hide or
// destroy the whole hat through it.
GameObject& headRoot(Scene& scene, GameObject& anchor, std::string name) {
    return scene.createObject(std::move(name), &anchor);
}

GameObject& buildPeci(Scene& scene, GameObject& anchor) {
    PartBatch batch;
    GameObject& o = headRoot(scene, anchor, "Peci");
    // The function static alone keeps this mesh; it is shared directly and does not enter the
    // table of cachedMesh.
    static const MeshRef mesh = share(cylinder(0.118f, 0.112f, 0.1f, 24), "peci");
    batch.add(o, "Cap", mesh, velvetBlack(), {0, -0.02f, 0}, {1, 1, 0.9f}, Quat::euler(-6, 0, 0));
    batch.build(scene);
    return o;
}

// Wrap, knot and the two wings have one material and one joint, so the four parts end as a single
// renderer.
GameObject& buildBlangkon(Scene& scene, GameObject& anchor) {
    PartBatch batch;
    GameObject& o = headRoot(scene, anchor, "Blangkon");
    static const MeshRef dome = cachedMesh("blangkon_dome", [] {
        const ProfilePoint p[] = {{0, -0.04f},    {0.125f, -0.04f}, {0.125f, 0.02f},
                                  {0.11f, 0.07f}, {0.07f, 0.1f},    {0, 0.11f}};
        return lathe(p, 24, true);
    });
    batch.add(o, "Wrap", dome, batikCloth(), {0, -0.03f, -0.005f}, {1, 1, 0.95f},
              Quat::euler(-8, 0, 0));
    // The mondolan: the knot at the back.
    batch.add(o, "Mondolan", sphereMesh(), batikCloth(), {0, -0.05f, -0.12f},
              {0.06f, 0.05f, 0.045f});
    for (float side : {-1.0f, 1.0f})
        batch.add(o, "Wing", boxMesh(), batikCloth(), {0.03f * side, -0.09f, -0.125f},
                  {0.025f, 0.06f, 0.01f}, Quat::euler(10, 0, 12 * side));
    batch.build(scene);
    return o;
}

GameObject& buildCaping(Scene& scene, GameObject& anchor) {
    PartBatch batch;
    GameObject& o = headRoot(scene, anchor, "Caping");
    // The underside is nearly flat out to 0.36, then the profile climbs straight to the peak at
    // 0.2. The rim ring, at radius 0.355, rounds off the sharp edge between them.
    static const MeshRef mesh = cachedMesh("caping", [] {
        const ProfilePoint p[] = {{0, -0.005f}, {0.36f, -0.005f}, {0.36f, 0.005f}, {0, 0.2f}};
        return lathe(p, 28, false);
    });
    batch.add(o, "Hat", mesh, strawHat(), {0, -0.02f, 0});
    batch.add(o, "Rim", cachedMesh("caping_rim", [] { return torus(0.355f, 0.008f, 32, 6); }),
              strawHat(), {0, -0.02f, 0});
    batch.build(scene);
    return o;
}

GameObject& buildIket(Scene& scene, GameObject& anchor) {
    PartBatch batch;
    GameObject& o = headRoot(scene, anchor, "Iket");
    // The last point repeats the first, so the profile is a closed loop away from the axis and the
    // result is an open band. The flattened sphere queued as "Top" covers the hole.
    static const MeshRef band = cachedMesh("iket_band", [] {
        const ProfilePoint p[] = {
            {0.112f, -0.03f}, {0.13f, -0.03f}, {0.13f, 0.035f}, {0.112f, 0.035f}, {0.112f, -0.03f}};
        return lathe(p, 24, false);
    });
    batch.add(o, "Band", band, iketCloth(), {0, -0.05f, 0}, {1, 1, 0.95f}, Quat::euler(-10, 0, 0));
    batch.add(o, "Top", sphereMesh(), iketCloth(), {0, 0.0f, -0.01f}, {0.1f, 0.045f, 0.1f});
    // The knot and its two tails at the back.
    batch.add(o, "Knot", sphereMesh(), iketCloth(), {0.0f, -0.03f, -0.135f},
              {0.035f, 0.03f, 0.03f});
    for (float side : {-1.0f, 1.0f})
        batch.add(o, "Tail", boxMesh(), iketCloth(), {0.03f * side, -0.1f, -0.14f},
                  {0.035f, 0.12f, 0.008f}, Quat::euler(15, 0, 18 * side));
    batch.build(scene);
    return o;
}

GameObject& buildKopiah(Scene& scene, GameObject& anchor) {
    PartBatch batch;
    GameObject& o = headRoot(scene, anchor, "Kopiah");
    static const MeshRef dome = cachedMesh("kopiah", [] {
        std::vector<ProfilePoint> p{{0, -0.04f}};
        for (int i = 0; i <= 6; ++i) {
            // Seven points from 0 to 90 degrees, 15 apart. The cap is 0.122 wide in radius but
            // only 0.09 high, from -0.04 to 0.05, and the last radius is forced to 0 to close the
            // top.
            const float a = (90.0f * static_cast<float>(i) / 6.0f) * kDegToRad;
            p.push_back({i == 6 ? 0.0f : 0.122f * std::cos(a), -0.04f + 0.09f * std::sin(a)});
        }
        return lathe(p, 24, true);
    });
    batch.add(o, "Cap", dome, whiteKnit(), {0, -0.005f, -0.005f}, {1, 1, 0.95f},
              Quat::euler(-8, 0, 0));
    batch.build(scene);
    return o;
}

// Nineteen parts become five renderers: the vine, one for each of the three petal colours and one
// for all the hearts.
GameObject& buildFlowerCrown(Scene& scene, GameObject& anchor) {
    PartBatch batch;
    GameObject& o = headRoot(scene, anchor, "MahkotaBunga");
    static const MaterialRef vine = solid("daun_rambat", rgb(50, 120, 45));
    static const MaterialRef petals[] = {solid("melati", rgb(250, 250, 240)),
                                         solid("kenanga", rgb(240, 210, 60)),
                                         solid("mawar", rgb(220, 60, 90))};
    static const MaterialRef heart = solid("putik", rgb(250, 180, 40));
    batch.add(o, "Vine", cachedMesh("crown_ring", [] { return torus(0.125f, 0.012f, 28, 6); }),
              vine, {0, -0.03f, 0}, {1, 1, 0.95f}, Quat::euler(-8, 0, 0));
    for (int i = 0; i < 9; ++i) {
        // The nine flowers stand 40 degrees apart, and i % 3 gives each colour three of them.
        const float a = static_cast<float>(i) / 9.0f * 2 * kPi;
        // The height varies with the angle to follow the tilted vine: the front flower, at angle
        // 0, is at -0.03 + 0.018 = -0.012, and those near the back are at about -0.047.
        const Vec3 at{0.125f * std::sin(a), -0.03f + 0.018f * std::cos(a), 0.12f * std::cos(a)};
        batch.add(o, "Petals", lowSphereMesh(), petals[i % 3], at, {0.03f, 0.02f, 0.03f});
        batch.add(o, "Heart", lowSphereMesh(), heart, at + Vec3{0, 0.012f, 0},
                  {0.012f, 0.01f, 0.012f});
    }
    batch.build(scene);
    return o;
}

GameObject& buildUdeng(Scene& scene, GameObject& anchor) {
    PartBatch batch;
    GameObject& o = headRoot(scene, anchor, "Udeng");
    // The outline widens slightly up to 0.03 and then closes inward to the axis at 0.065, giving a
    // low, flat-topped wrap.
    static const MeshRef wrap = cachedMesh("udeng_wrap", [] {
        const ProfilePoint p[] = {
            {0, -0.04f}, {0.126f, -0.04f}, {0.128f, 0.03f}, {0.09f, 0.06f}, {0, 0.065f}};
        return lathe(p, 24, true);
    });
    batch.add(o, "Wrap", wrap, whiteCloth(), {0, -0.03f, 0}, {1, 1, 0.96f}, Quat::euler(-8, 0, 0));
    // The folded point that stands up over the forehead.
    batch.add(o, "Fold",
              cachedMesh("udeng_fold", [] { return taperedBox(0.08f, 0.03f, 0.0f, 0.02f, 0.09f); }),
              whiteCloth(), {0, 0.0f, 0.1f}, Vec3::one(), Quat::euler(-20, 0, 0));
    batch.build(scene);
    return o;
}

/// The bare head: an empty object, so the slot shows nothing.
GameObject& buildBareHead(Scene& scene, GameObject& anchor) {
    return headRoot(scene, anchor, "TanpaHiasan");
}

}  // namespace

// Must agree with the switch below, whose cases 0 to 6 and default make eight. Raising the number
// without adding a case gives further bare heads; adding a case alone leaves it out of reach.
int headDecorationCount() {
    return 8;
}

// Any index is accepted and wrapped: 8 gives the first hat again and -1 gives 7, the bare head.
// Even that one returns a real object, so callers need no null test.
GameObject& buildHeadDecoration(Scene& scene, GameObject& anchor, int index) {
    const int n = headDecorationCount();
    switch (((index % n) + n) % n) {
        case 0:
            return buildPeci(scene, anchor);
        case 1:
            return buildBlangkon(scene, anchor);
        case 2:
            return buildCaping(scene, anchor);
        case 3:
            return buildIket(scene, anchor);
        case 4:
            return buildKopiah(scene, anchor);
        case 5:
            return buildFlowerCrown(scene, anchor);
        case 6:
            return buildUdeng(scene, anchor);
        default:
            return buildBareHead(scene, anchor);
    }
}

// ---------------------------------------------------------------- 5. weapons

namespace {

// The weapon materials are statics for the same reason as the hats': equal references let blade,
// guard and handle parts merge where they match.
const MaterialRef& steel() {
    static const MaterialRef m = solid("baja", rgb(185, 190, 198), 0.25f);
    return m;
}
const MaterialRef& darkSteel() {
    static const MaterialRef m = solid("baja_pamor", rgb(95, 98, 105), 0.3f);
    return m;
}
const MaterialRef& handleWood() {
    static const MaterialRef m = patterned("gagang_kayu", Pattern::Wood, rgb(110, 65, 35),
                                           rgb(70, 40, 20), rgb(70, 40, 20), 12);
    return m;
}
const MaterialRef& bambooGreen() {
    static const MaterialRef m = patterned("bambu", Pattern::Wood, rgb(170, 160, 80),
                                           rgb(120, 115, 55), rgb(120, 115, 55), 3);
    return m;
}
const MaterialRef& rattan() {
    static const MaterialRef m =
        patterned("rotan", Pattern::Wood, rgb(185, 140, 80), rgb(130, 90, 45), rgb(130, 90, 45), 6);
    return m;
}
const MaterialRef& brass() {
    static const MaterialRef m = solid("kuningan", rgb(200, 160, 60), 0.3f);
    return m;
}

/// A rod along +z from z = `from` to `to`.
void rod(PartBatch& batch, GameObject& parent, std::string name, float radius, float from, float to,
         MaterialRef material) {
    // The cylinder grows along +y from its base; the quarter turn about x lays it along +z. Its
    // length is therefore the y scale: a handle from -0.08 to 0.08 starts at z = -0.08 and is 0.16
    // long.
    batch.add(parent, std::move(name), cylinderMesh(), std::move(material), {0, 0, from},
              {radius, to - from, radius}, Quat::euler(90, 0, 0));
}

// As with the other weapons, z = 0 is where the hand holds it. The handle reaches 0.08 to either
// side and the blade runs from there to 0.08 + 0.46 = 0.54.
GameObject& buildGolok(Scene& scene, GameObject& anchor) {
    PartBatch batch;
    GameObject& o = scene.createObject("Golok", &anchor);
    rod(batch, o, "Handle", 0.022f, -0.08f, 0.08f, handleWood());
    static const MeshRef blade = cachedMesh("golok_blade", [] {
        // A broad blade tapering toward the tip, its edge down (-y).
        Mesh m = taperedBox(0.012f, 0.07f, 0.004f, 0.045f, 0.46f);
        Mesh out;
        // The placement is worked into the mesh, so the blade is queued below with no offset. The
        // quarter turn lays the box's height along the weapon.
        out.append(m, Mat4::trs({0, -0.02f, 0.08f}, Quat::euler(90, 0, 0)));
        return out;
    });
    batch.add(o, "Blade", blade, steel(), {});
    batch.add(o, "Guard", boxMesh(), brass(), {0, -0.005f, 0.085f}, {0.035f, 0.06f, 0.012f});
    batch.build(scene);
    return o;
}

// The hilt ends near z = 0.04, the cross piece sits at 0.05, and the blade starts at that same
// point and ends at 0.37.
GameObject& buildKeris(Scene& scene, GameObject& anchor) {
    PartBatch batch;
    GameObject& o = scene.createObject("Keris", &anchor);
    batch.add(o, "Hilt", sphereMesh(), handleWood(), {0, 0.01f, -0.02f}, {0.022f, 0.03f, 0.06f},
              Quat::euler(0, 0, 0));
    batch.add(o, "Ganja", boxMesh(), darkSteel(), {0, 0, 0.05f}, {0.014f, 0.05f, 0.014f});
    // The wavy blade (luk): segments that sway from side to side.
    static const MeshRef blade = cachedMesh("keris_blade", [] {
        std::vector<Vec3> path;
        std::vector<float> radii;
        for (int i = 0; i <= 14; ++i) {
            const float t = static_cast<float>(i) / 14.0f;
            // The sine makes seven half-waves over fourteen segments, a quarter wave each: x is
            // 0.012 at i = 1, 0 at 2 and -0.012 at 3. The points thus meet every crest; another
            // number of segments would clip them unless the waves change with it.
            path.push_back({0.012f * std::sin(t * 7 * kPi), 0, 0.05f + 0.32f * t});
            // The radius shrinks from 0.018 at the base to 0.0044 at the tip; the added 0.002
            // keeps the tube from closing to nothing.
            radii.push_back(0.016f * (1.0f - 0.85f * t) + 0.002f);
        }
        Mesh m = tube(path, radii, 6);
        Mesh out;
        // Squeezing y to about a third turns the round tube into a flat blade while its sideways
        // waves in x stay.
        out.append(m, Mat4::scaling({1, 0.35f, 1}));
        return out;
    });
    batch.add(o, "Blade", blade, darkSteel(), {});
    batch.build(scene);
    return o;
}

GameObject& buildBambooStick(Scene& scene, GameObject& anchor) {
    PartBatch batch;
    GameObject& o = scene.createObject("TongkatBambu", &anchor);
    rod(batch, o, "Cane", 0.025f, -0.35f, 0.85f, bambooGreen());
    // The five rings stand at -0.3, -0.02, 0.26, 0.54 and 0.82, all within the cane's -0.35 to
    // 0.85. They share its material, so cane and rings are one renderer.
    for (int i = 0; i < 5; ++i)
        batch.add(o, "Node", cachedMesh("bamboo_node", [] { return torus(0.026f, 0.005f, 16, 6); }),
                  bambooGreen(), {0, 0, -0.3f + 0.28f * static_cast<float>(i)}, Vec3::one(),
                  Quat::euler(90, 0, 0));
    batch.build(scene);
    return o;
}

GameObject& buildClurit(Scene& scene, GameObject& anchor) {
    PartBatch batch;
    GameObject& o = scene.createObject("Clurit", &anchor);
    rod(batch, o, "Handle", 0.02f, -0.09f, 0.07f, handleWood());
    static const MeshRef blade = cachedMesh("clurit_blade", [] {
        // A sickle: a thin blade sweeping forward and curling round, edge inward.
        std::vector<Vec3> path;
        std::vector<float> radii;
        for (int i = 0; i <= 16; ++i) {
            // The sweep covers 225 degrees. It starts at the handle's end, y = 0 and z = 0.07,
            // reaches furthest forward at 90 degrees with z = 0.27, and curls back to about y =
            // 0.27, z = -0.07.
            const float a = static_cast<float>(i) / 16.0f * 1.25f * kPi;
            path.push_back({0, 0.16f * (1 - std::cos(a)), 0.07f + 0.2f * std::sin(a)});
            // The radius falls from 0.02 at the handle to 0.0056 at the point. The scaling below
            // then thins the tube in x, across the plane of the curve.
            radii.push_back(0.018f * (1.0f - 0.8f * static_cast<float>(i) / 16.0f) + 0.002f);
        }
        Mesh m = tube(path, radii, 6);
        Mesh out;
        out.append(m, Mat4::scaling({0.3f, 1, 1}));
        return out;
    });
    batch.add(o, "Blade", blade, steel(), {});
    batch.build(scene);
    return o;
}

GameObject& buildRattanCane(Scene& scene, GameObject& anchor) {
    PartBatch batch;
    GameObject& o = scene.createObject("Rotan", &anchor);
    rod(batch, o, "Cane", 0.014f, -0.1f, 0.75f, rattan());
    // The grip is a slightly thicker cylinder, 0.018 against the cane's 0.014, covering z from
    // -0.1 to 0.06 where the hand closes.
    batch.add(o, "Wrap", cylinderMesh(), handleWood(), {0, 0, -0.1f}, {0.018f, 0.16f, 0.018f},
              Quat::euler(90, 0, 0));
    batch.build(scene);
    return o;
}

GameObject& buildPaddle(Scene& scene, GameObject& anchor) {
    PartBatch batch;
    GameObject& o = scene.createObject("Dayung", &anchor);
    rod(batch, o, "Shaft", 0.022f, -0.3f, 0.6f, handleWood());
    // A flattened sphere from z = 0.54 to 1.02, which overlaps the shaft's end at 0.6. The quarter
    // turn about z stands its broad side upright.
    batch.add(o, "Blade", sphereMesh(), handleWood(), {0, 0, 0.78f}, {0.11f, 0.018f, 0.24f},
              Quat::euler(0, 0, 90));
    batch.add(o, "Grip", sphereMesh(), handleWood(), {0, 0, -0.32f}, {0.04f, 0.03f, 0.03f});
    batch.build(scene);
    return o;
}

GameObject& buildStaff(Scene& scene, GameObject& anchor) {
    PartBatch batch;
    GameObject& o = scene.createObject("Toya", &anchor);
    rod(batch, o, "Pole", 0.02f, -0.7f, 0.9f, handleWood());
    // Each cap is 0.08 long and begins 0.04 before the pole's end, so it is centred on the end:
    // the front one spans 0.86 to 0.94.
    for (float z : {-0.7f, 0.9f})
        batch.add(o, "Cap", cylinderMesh(), brass(), {0, 0, z - 0.04f}, {0.024f, 0.08f, 0.024f},
                  Quat::euler(90, 0, 0));
    batch.build(scene);
    return o;
}

GameObject& buildBambuRuncing(Scene& scene, GameObject& anchor) {
    PartBatch batch;
    GameObject& o = scene.createObject("BambuRuncing", &anchor);
    rod(batch, o, "Pole", 0.024f, -0.55f, 0.95f, bambooGreen());
    // The rings stand at -0.45, -0.05, 0.35 and 0.75. The key is the same as for the bamboo stick,
    // and whichever weapon is built first makes the mesh, so both places must ask for the same
    // ring.
    for (int i = 0; i < 4; ++i)
        batch.add(o, "Node", cachedMesh("bamboo_node", [] { return torus(0.026f, 0.005f, 16, 6); }),
                  bambooGreen(), {0, 0, -0.45f + 0.4f * static_cast<float>(i)}, Vec3::one(),
                  Quat::euler(90, 0, 0));
    // The slanted cut that makes the point.
    batch.add(o, "Point", coneMesh(), bambooGreen(), {0, 0, 0.95f}, {0.024f, 0.3f, 0.012f},
              Quat::euler(90, 0, 0));
    // The cone queued above starts where the pole ends, at 0.95, and brings the tip to 1.25. This
    // band goes round the pole a little behind it.
    batch.add(o, "Band", cylinderMesh(), rattan(), {0, 0, 0.82f}, {0.027f, 0.06f, 0.027f},
              Quat::euler(90, 0, 0));
    batch.build(scene);
    return o;
}

}  // namespace

// Tied to the switch below just as the hats' count is: cases 0 to 6 and the default make eight.
int weaponCount() {
    return 8;
}

// The index wraps both ways, so 8 is the first weapon again and -1 the last. The caller gets the
// weapon's own object, beneath which its renderers stand.
GameObject& buildWeapon(Scene& scene, GameObject& anchor, int index) {
    const int n = weaponCount();
    switch (((index % n) + n) % n) {
        case 0:
            return buildGolok(scene, anchor);
        case 1:
            return buildKeris(scene, anchor);
        case 2:
            return buildBambooStick(scene, anchor);
        case 3:
            return buildClurit(scene, anchor);
        case 4:
            return buildRattanCane(scene, anchor);
        case 5:
            return buildPaddle(scene, anchor);
        case 6:
            return buildStaff(scene, anchor);
        default:
            return buildBambuRuncing(scene, anchor);
    }
}

// ---------------------------------------------------------------- 6. anomalies

namespace {

// Shared by the genderuwo and the kuntilanak; full emission makes the eyes glow.
const MaterialRef& glowRed() {
    static const MaterialRef m = solid("mata_merah", rgb(255, 40, 25), 0.3f, 1.0f);
    return m;
}

// This figure has no arms or legs: its rig receives only Root, Hips, Chest, Head and Hair. The
// returned root carries the rig, and the body is a lower and an upper piece of shroud that can
// bend against each other.
GameObject& buildPocong(Scene& scene, GameObject& parent) {
    PartBatch batch;
    static const MaterialRef shroud = patterned("kain_kafan", Pattern::Weave, rgb(236, 232, 220),
                                                rgb(205, 200, 185), rgb(205, 200, 185), 10);
    static const MaterialRef rope = solid("tali_kafan", rgb(210, 200, 175));
    static const MaterialRef hollow = solid("wajah_pocong", rgb(55, 60, 50));
    static const MaterialRef eyes = solid("mata_putih", rgb(255, 250, 220), 0.3f, 1.0f);

    GameObject& root = scene.createObject("Figure", &parent);
    auto& rig = root.addComponent<FigureRig>(FigureStyle::Pocong);
    rig.poses = &figurePoseTable();
    rig.setJoint(Joint::Root, root);
    GameObject& hips = joint(scene, root, "Body", {0, 0.05f, 0});
    rig.setJoint(Joint::Hips, hips);
    static const MeshRef lower = cachedMesh("pocong_lower", [] {
        const ProfilePoint p[] = {{0, 0},        {0.14f, 0},     {0.2f, 0.25f},
                                  {0.24f, 0.6f}, {0.23f, 0.95f}, {0, 0.95f}};
        return lathe(p, 20, true);
    });
    batch.add(hips, "Shroud", lower, shroud, {}, {1, 1, 0.85f});
    // The ring has radius 1 and thickness 0.1, and each tie scales it to fit. Here that gives
    // 0.165 by 0.14 across and 0.1 * 0.2 = 0.02 for half its height. All the ties use this key and
    // must keep the same torus.
    batch.add(hips, "TieAnkle", cachedMesh("pocong_tie", [] { return torus(1, 0.1f, 20, 6); }),
              rope, {0, 0.12f, 0}, {0.165f, 0.2f, 0.14f});
    GameObject& chest = joint(scene, hips, "Upper", {0, 0.9f, 0});
    rig.setJoint(Joint::Chest, chest);
    // The upper piece begins at 0.9 - 0.05 = 0.85 above the hips and the lower one ends at 0.95,
    // so the shroud has no gap when the chest leans.
    static const MeshRef upper = cachedMesh("pocong_upper", [] {
        const ProfilePoint p[] = {{0, -0.05f},    {0.235f, -0.05f}, {0.235f, 0.25f},
                                  {0.19f, 0.45f}, {0.12f, 0.52f},   {0, 0.53f}};
        return lathe(p, 20, true);
    });
    batch.add(chest, "Shroud", upper, shroud, {}, {1, 1, 0.85f});
    batch.add(chest, "TieWaist", cachedMesh("pocong_tie", [] { return torus(1, 0.1f, 20, 6); }),
              rope, {0, 0.02f, 0}, {0.24f, 0.25f, 0.205f});
    GameObject& head = joint(scene, chest, "Head", {0, 0.52f, 0});
    rig.setJoint(Joint::Head, head);
    batch.add(head, "Hood", sphereMesh(), shroud, {0, 0.12f, 0}, {0.16f, 0.18f, 0.16f});
    batch.add(head, "Face", sphereMesh(), hollow, {0, 0.11f, 0.095f}, {0.085f, 0.1f, 0.07f});
    for (float side : {-1.0f, 1.0f})
        batch.add(head, "Eye", sphereMesh(), eyes, {0.032f * side, 0.125f, 0.158f},
                  {0.018f, 0.014f, 0.01f});
    batch.add(head, "TieNeck", cachedMesh("pocong_tie", [] { return torus(1, 0.1f, 20, 6); }), rope,
              {0, -0.01f, 0}, {0.13f, 0.2f, 0.12f});
    // The tied top knot of the shroud with its loose ends.
    GameObject& knot = joint(scene, head, "Knot", {0, 0.28f, 0});
    // The knot takes the Hair joint, the slot that holds hair on the other figures, so the rig can
    // move it apart from the head.
    rig.setJoint(Joint::Hair, knot);
    batch.add(knot, "Tuft", coneMesh(), shroud, {0, -0.02f, 0}, {0.06f, 0.14f, 0.06f});
    batch.add(knot, "Tie", cachedMesh("pocong_tie", [] { return torus(1, 0.1f, 20, 6); }), rope,
              {0, 0.0f, 0}, {0.045f, 0.15f, 0.045f});
    for (float side : {-1.0f, 1.0f})
        batch.add(knot, "End", boxMesh(), shroud, {0.05f * side, 0.08f, 0}, {0.03f, 0.14f, 0.01f},
                  Quat::euler(0, 0, -30 * side));
    batch.build(scene);
    return root;
}

GameObject& buildGenderuwo(Scene& scene, GameObject& parent) {
    PartBatch batch;
    static const MaterialRef fur = patterned("bulu_genderuwo", Pattern::Fur, rgb(78, 58, 44),
                                             rgb(30, 22, 17), rgb(110, 85, 62), 4);
    static const MaterialRef hide = solid("kulit_genderuwo", rgb(70, 50, 42));
    static const MaterialRef fang = solid("taring", rgb(235, 225, 200));

    GameObject& root = scene.createObject("Figure", &parent);
    // The offsets below are unscaled. The head joint sums to 0.82 + 0.12 + 0.22 + 0.3 + 0.02 =
    // 1.48 and so stands at about 1.92 in the parent's units.
    root.transform().localScale = Vec3::one() * 1.3f;
    auto& rig = root.addComponent<FigureRig>(FigureStyle::Genderuwo);
    rig.poses = &figurePoseTable();
    rig.setJoint(Joint::Root, root);
    GameObject& hips = joint(scene, root, "Hips", {0, 0.82f, 0});
    rig.setJoint(Joint::Hips, hips);
    batch.add(hips, "Belly", sphereMesh(), fur, {0, 0.1f, 0.02f}, {0.26f, 0.24f, 0.22f});
    GameObject& spine = joint(scene, hips, "Spine", {0, 0.12f, 0});
    rig.setJoint(Joint::Spine, spine);
    GameObject& chest = joint(scene, spine, "Chest", {0, 0.22f, 0});
    rig.setJoint(Joint::Chest, chest);
    batch.add(chest, "Torso", sphereMesh(), fur, {0, 0.08f, 0}, {0.34f, 0.3f, 0.26f});
    batch.add(chest, "Hump", sphereMesh(), fur, {0, 0.2f, -0.1f}, {0.28f, 0.2f, 0.2f});
    // Neck and head also step forward, by 0.08 and 0.04, which gives the figure its stoop in front
    // of the hump.
    GameObject& neck = joint(scene, chest, "Neck", {0, 0.3f, 0.08f});
    rig.setJoint(Joint::Neck, neck);
    GameObject& head = joint(scene, neck, "Head", {0, 0.02f, 0.04f});
    rig.setJoint(Joint::Head, head);
    batch.add(head, "Skull", sphereMesh(), fur, {0, 0.1f, 0}, {0.15f, 0.15f, 0.15f});
    batch.add(head, "Brow", boxMesh(), hide, {0, 0.15f, 0.12f}, {0.22f, 0.04f, 0.06f});
    batch.add(head, "Muzzle", sphereMesh(), hide, {0, 0.05f, 0.12f}, {0.1f, 0.07f, 0.07f});
    for (float side : {-1.0f, 1.0f}) {
        batch.add(head, "Eye", sphereMesh(), glowRed(), {0.055f * side, 0.12f, 0.15f},
                  {0.022f, 0.016f, 0.01f});
        // The half turn about x points the cone down: its base is at 0.02 and its tip at -0.015.
        batch.add(head, "Fang", coneMesh(), fang, {0.035f * side, 0.02f, 0.17f},
                  {0.012f, 0.035f, 0.012f}, Quat::euler(180, 0, 0));
        batch.add(head, "Horn", coneMesh(), hide, {0.1f * side, 0.2f, 0.02f},
                  {0.025f, 0.09f, 0.025f}, Quat::euler(0, 0, -25 * side));
    }
    GameObject& mane = joint(scene, head, "Mane", {0, 0.12f, -0.1f});
    rig.setJoint(Joint::Hair, mane);
    batch.add(mane, "Hair", limbMesh(0.12f, 0.35f), fur, {}, {1.4f, 1, 0.6f});

    // Built like the villager's limbs, but all through the batch, since no part here borrows
    // another's material. The arms are long: the hands hang at 1.36 - 0.38 - 0.36 = 0.62, lower
    // than the hips at 0.82, and the feet end at 0.05.
    for (const float side : {1.0f, -1.0f}) {
        const bool right = side > 0;
        GameObject& upper =
            joint(scene, chest, right ? "UpperArmR" : "UpperArmL", {0.33f * side, 0.2f, 0});
        GameObject& lower = joint(scene, upper, right ? "LowerArmR" : "LowerArmL", {0, -0.38f, 0});
        GameObject& hand = joint(scene, lower, right ? "HandR" : "HandL", {0, -0.36f, 0});
        rig.setJoint(right ? Joint::UpperArmR : Joint::UpperArmL, upper);
        rig.setJoint(right ? Joint::LowerArmR : Joint::LowerArmL, lower);
        rig.setJoint(right ? Joint::HandR : Joint::HandL, hand);
        batch.add(upper, "Arm", limbMesh(0.1f, 0.4f), fur, {});
        batch.add(lower, "Forearm", limbMesh(0.085f, 0.38f), fur, {});
        batch.add(hand, "Fist", sphereMesh(), hide, {0, -0.06f, 0}, {0.085f, 0.1f, 0.08f});
        // The three claws merge into one mesh. Their offsets do not depend on the side, so the key
        // is equal for both hands and the second hand finds the mesh in the cache.
        for (int k = -1; k <= 1; ++k)
            batch.add(hand, "Claw", coneMesh(), fang,
                      {0.03f * static_cast<float>(k), -0.15f, 0.03f}, {0.012f, 0.05f, 0.012f},
                      Quat::euler(180, 0, 0));

        GameObject& thigh =
            joint(scene, hips, right ? "UpperLegR" : "UpperLegL", {0.15f * side, -0.02f, 0});
        GameObject& shin = joint(scene, thigh, right ? "LowerLegR" : "LowerLegL", {0, -0.38f, 0});
        GameObject& foot = joint(scene, shin, right ? "FootR" : "FootL", {0, -0.37f, 0});
        rig.setJoint(right ? Joint::UpperLegR : Joint::UpperLegL, thigh);
        rig.setJoint(right ? Joint::LowerLegR : Joint::LowerLegL, shin);
        rig.setJoint(right ? Joint::FootR : Joint::FootL, foot);
        batch.add(thigh, "Thigh", limbMesh(0.12f, 0.4f), fur, {});
        batch.add(shin, "Shin", limbMesh(0.095f, 0.38f), fur, {});
        batch.add(foot, "Foot", sphereMesh(), hide, {0, -0.02f, 0.07f}, {0.1f, 0.055f, 0.17f});
    }
    batch.build(scene);
    return root;
}

// Stands on no legs: no leg joints are made, and the gown closes the figure below. Arms, head and
// spine follow the villager's plan, with the skirt and the hair on joints of their own.
GameObject& buildKuntilanak(Scene& scene, GameObject& parent) {
    PartBatch batch;
    static const MaterialRef gown = patterned("gaun_putih", Pattern::Plain, rgb(232, 230, 222),
                                              rgb(200, 198, 190), rgb(200, 198, 190), 4);
    static const MaterialRef pale = solid("kulit_pucat", rgb(205, 200, 190), 0.7f);
    static const MaterialRef hair = patterned("rambut_panjang", Pattern::Fur, rgb(18, 15, 15),
                                              rgb(5, 5, 5), rgb(30, 25, 25), 7);
    static const MaterialRef nail = solid("kuku", rgb(60, 55, 50));

    GameObject& root = scene.createObject("Figure", &parent);
    auto& rig = root.addComponent<FigureRig>(FigureStyle::Kuntilanak);
    rig.poses = &figurePoseTable();
    rig.setJoint(Joint::Root, root);
    GameObject& hips = joint(scene, root, "Hips", {0, 0.95f, 0});
    rig.setJoint(Joint::Hips, hips);
    // A separate joint lets the rig move the skirt without the hips. It stands at 0.95 + 0.05 =
    // 1.0, so the hem, at -0.9, floats 0.1 above the root.
    GameObject& dress = joint(scene, hips, "Dress", {0, 0.05f, 0});
    rig.setJoint(Joint::Cloth, dress);
    static const MeshRef skirt = cachedMesh("kunti_dress", [] {
        const ProfilePoint p[] = {{0, -0.9f},    {0.34f, -0.9f}, {0.36f, -0.84f}, {0.28f, -0.5f},
                                  {0.2f, -0.1f}, {0.17f, 0.05f}, {0, 0.05f}};
        return lathe(p, 24, true);
    });
    batch.add(dress, "Gown", skirt, gown, {}, {1, 1, 0.85f});
    GameObject& spine = joint(scene, hips, "Spine", {0, 0.1f, 0});
    rig.setJoint(Joint::Spine, spine);
    GameObject& chest = joint(scene, spine, "Chest", {0, 0.2f, 0});
    rig.setJoint(Joint::Chest, chest);
    // The villager's torso and belly are used again, narrowed by their scales; the joints match,
    // so the two pieces overlap as they do there.
    batch.add(chest, "Bodice", torsoMesh(), gown, {0, 0, 0}, {0.9f, 1, 0.68f});
    batch.add(spine, "Waist", bellyMesh(), gown, {0, 0.02f, 0}, {0.85f, 1, 0.7f});
    GameObject& neck = joint(scene, chest, "Neck", {0, 0.22f, 0});
    rig.setJoint(Joint::Neck, neck);
    batch.add(neck, "NeckSkin", cylinderMesh(), pale, {0, -0.04f, 0}, {0.045f, 0.13f, 0.045f});
    GameObject& head = joint(scene, neck, "Head", {0, 0.08f, 0});
    rig.setJoint(Joint::Head, head);
    batch.add(head, "Face", sphereMesh(), pale, {0, 0.11f, 0.01f}, {0.105f, 0.13f, 0.115f});
    for (float side : {-1.0f, 1.0f}) {
        batch.add(head, "Socket", sphereMesh(), eyeDark(), {0.04f * side, 0.125f, 0.1f},
                  {0.026f, 0.02f, 0.014f});
        // The glowing eye sits in the dark socket and must come out in front of it: 0.112 + 0.007
        // = 0.119 against 0.114.
        batch.add(head, "Eye", sphereMesh(), glowRed(), {0.04f * side, 0.125f, 0.112f},
                  {0.016f, 0.012f, 0.007f});
    }
    batch.add(head, "Mouth", boxMesh(), eyeDark(), {0, 0.06f, 0.108f}, {0.035f, 0.012f, 0.01f});
    batch.add(head, "Crown", hairCapMesh(), hair, {0, 0.115f, -0.004f}, {0.95f, 1.0f, 1.0f},
              Quat::euler(-8, 0, 0));
    GameObject& hairJoint = joint(scene, head, "HairLong", {0, 0.2f, -0.06f});
    rig.setJoint(Joint::Hair, hairJoint);
    // The hair starts at 1.55 + 0.2 = 1.75 and is 0.95 long, so it hangs to about 0.8, below the
    // hips.
    batch.add(hairJoint, "HairBack", limbMesh(0.13f, 0.95f), hair, {0, 0, -0.02f},
              {1.05f, 1, 0.45f});
    // Strands falling past the face, parted in the middle.
    for (float side : {-1.0f, 1.0f})
        batch.add(head, "Strand", limbMesh(0.028f, 0.36f), hair, {0.088f * side, 0.2f, 0.075f},
                  {1, 1, 0.6f}, Quat::euler(-6, 0, 4 * side));

    for (const float side : {1.0f, -1.0f}) {
        const bool right = side > 0;
        GameObject& upper =
            joint(scene, chest, right ? "UpperArmR" : "UpperArmL", {0.19f * side, 0.16f, 0});
        GameObject& lower = joint(scene, upper, right ? "LowerArmR" : "LowerArmL", {0, -0.3f, 0});
        GameObject& hand = joint(scene, lower, right ? "HandR" : "HandL", {0, -0.28f, 0});
        rig.setJoint(right ? Joint::UpperArmR : Joint::UpperArmL, upper);
        rig.setJoint(right ? Joint::LowerArmR : Joint::LowerArmL, lower);
        rig.setJoint(right ? Joint::HandR : Joint::HandL, hand);
        batch.add(upper, "Sleeve", limbMesh(0.05f, 0.31f), gown, {});
        batch.add(lower, "Sleeve", limbMesh(0.045f, 0.26f), gown, {});
        // The bare wrist is 0.3 long inside a sleeve of 0.26, so it shows below the cuff and
        // reaches past the hand joint at 0.28.
        batch.add(lower, "Wrist", limbMesh(0.03f, 0.3f), pale, {});
        batch.add(hand, "Palm", sphereMesh(), pale, {0, -0.05f, 0}, {0.035f, 0.06f, 0.025f});
        // As with the genderuwo's claws, the side plays no part in the offsets, so both hands use
        // one merged mesh.
        for (int k = -1; k <= 1; ++k)
            batch.add(hand, "Nail", coneMesh(), nail,
                      {0.018f * static_cast<float>(k), -0.1f, 0.01f}, {0.008f, 0.06f, 0.008f},
                      Quat::euler(180, 0, 0));
    }
    batch.build(scene);
    return root;
}

}  // namespace

// The kind wraps like the other indices, unlike in FigureStock, which refuses one out of range. A
// further kind needs its own case here, or the default would show it as a kuntilanak.
GameObject& buildAnomalyFigure(Scene& scene, GameObject& parent, int kind) {
    switch (((kind % kAnomalyKindCount) + kAnomalyKindCount) % kAnomalyKindCount) {
        case 0:
            return buildPocong(scene, parent);
        case 1:
            return buildGenderuwo(scene, parent);
        default:
            return buildKuntilanak(scene, parent);
    }
}

// ---------------------------------------------------------------- 7. shop stands

namespace {

const MaterialRef& standWood() {
    static const MaterialRef m =
        patterned("rak_kayu", Pattern::Wood, rgb(120, 78, 45), rgb(80, 50, 28), rgb(80, 50, 28), 5);
    return m;
}
const MaterialRef& boardWeave() {
    static const MaterialRef m = patterned("papan_anyaman", Pattern::Weave, rgb(222, 200, 150),
                                           rgb(175, 145, 95), rgb(175, 145, 95), 8);
    return m;
}
const MaterialRef& mannequin() {
    static const MaterialRef m = solid("manekin", rgb(214, 180, 140), 0.55f);
    return m;
}

/// The round foot and the pole of a stand, up to `height`.
GameObject& stand(Scene& scene, GameObject& parent, std::string name, float height,
                  PartBatch& batch) {
    // Only queues the foot and pole; they appear when the caller builds its batch. Parts of the
    // same wood that the caller adds on this object merge with them, as the shirt stand's knob
    // does.
    GameObject& o = scene.createObject(std::move(name), &parent);
    batch.add(o, "Foot", cylinderMesh(), standWood(), {}, {0.28f, 0.05f, 0.28f});
    batch.add(o, "Pole", cylinderMesh(), standWood(), {}, {0.025f, height, 0.025f});
    return o;
}

}  // namespace

// Dressed like a villager: the sarong is at 0.9, the height of the hips, and the fold 0.1 above
// it. The mannequin's waist runs from 0.96 to 1.06 and so shows just above the cloth, which ends
// at 1.03.
GameObject& buildSarongStand(Scene& scene, GameObject& parent, const MaterialRef& sarong) {
    PartBatch batch;
    GameObject& o = stand(scene, parent, "StandSarung", 0.9f, batch);
    batch.add(o, "Waist", cylinderMesh(), mannequin(), {0, 0.96f, 0}, {0.15f, 0.1f, 0.13f});
    batch.build(scene);
    part(scene, o, "Sarung", sarongMesh(), sarong, {0, 0.9f, 0}, {1, 1, 0.9f});
    part(scene, o, "SarungFold", waistFoldMesh(), sarong, {0, 1.0f, 0}, {1, 1, 0.82f});
    return o;
}

GameObject& buildShirtStand(Scene& scene, GameObject& parent, const MaterialRef& shirt) {
    PartBatch batch;
    GameObject& o = stand(scene, parent, "StandBaju", 1.0f, batch);
    batch.add(o, "Neck", cylinderMesh(), mannequin(), {0, 1.36f, 0}, {0.05f, 0.1f, 0.05f});
    batch.add(o, "Knob", sphereMesh(), standWood(), {0, 1.48f, 0}, {0.04f, 0.04f, 0.04f});
    // Torso and belly are 0.18 apart, as on the figure, where the joints are 0.2 apart and the
    // belly is raised by 0.02. The sleeves start at 1.12 + 0.16 = 1.28, the villager's shoulder
    // height above the chest.
    batch.add(o, "Shirt", torsoMesh(), shirt, {0, 1.12f, 0}, {1, 1, 0.72f});
    batch.add(o, "ShirtBelly", bellyMesh(), shirt, {0, 0.94f, 0}, {1, 1, 0.74f});
    for (float side : {-1.0f, 1.0f})
        batch.add(o, "Sleeve", limbMesh(0.061f, 0.31f), shirt, {0.215f * side, 1.28f, 0},
                  Vec3::one(), Quat::euler(0, 0, 14 * side));
    batch.build(scene);
    return o;
}

GameObject& buildHeadStand(Scene& scene, GameObject& parent, int index) {
    PartBatch batch;
    GameObject& o = stand(scene, parent, "StandKepala", 1.2f, batch);
    batch.add(o, "Neck", cylinderMesh(), mannequin(), {0, 1.2f, 0}, {0.05f, 0.14f, 0.05f});
    // The heights are those of a villager whose head joint is at 1.33: the face is 0.11 above it,
    // at 1.44.
    batch.add(o, "Head", sphereMesh(), mannequin(), {0, 1.44f, 0.01f}, {0.113f, 0.131f, 0.119f});
    batch.add(o, "Nose", sphereMesh(), mannequin(), {0, 1.43f, 0.122f}, {0.017f, 0.02f, 0.016f});
    for (float side : {-1.0f, 1.0f})
        batch.add(o, "Ear", sphereMesh(), mannequin(), {0.113f * side, 1.438f, 0},
                  {0.014f, 0.03f, 0.022f});
    batch.build(scene);
    // On the villager the mount is 0.19 above the head joint, here 1.33 + 0.19 = 1.52, so hats sit
    // as they do when worn. If the mannequin's head is moved, this must move with it.
    GameObject& anchor = joint(scene, o, "HeadAnchor", {0, 1.52f, -0.005f});
    buildHeadDecoration(scene, anchor, index);
    return o;
}

GameObject& buildWeaponStand(Scene& scene, GameObject& parent, int index) {
    PartBatch batch;
    GameObject& o = scene.createObject("StandSenjata", &parent);
    // A board on a foot; the weapon hangs in front of it, pointing up and to the right as
    // seen from the front, its flat turned half toward the viewer.
    batch.add(o, "Foot", boxMesh(), standWood(), {0, 0.03f, 0}, {0.7f, 0.06f, 0.4f});
    batch.add(o, "Post", boxMesh(), standWood(), {0, 0.3f, -0.05f}, {0.08f, 0.5f, 0.06f});
    batch.add(o, "Board", boxMesh(), boardWeave(), {0, 1.0f, -0.05f}, {1.1f, 1.0f, 0.04f});
    batch.build(scene);
    // About (-0.67, 0.74, 0): the direction in which the weapon's length will point.
    const Vec3 along = Vec3{-1, 1.1f, 0}.normalized();
    // The first vector is at right angles to along within the board's plane, the second points at
    // the viewer. Their normalized sum lies halfway, 45 degrees from each, and is still at right
    // angles to along, as the rotation below needs.
    const Vec3 face = (Vec3{1.1f, 1, 0}.normalized() + Vec3{0, 0, 1}).normalized();
    // The mount is the grip, not the weapon's middle, so it is moved back by 0.3 from the board's
    // centre to about (0.20, 0.78). At z = 0.06 it is 0.09 in front of the board's face, which is
    // at -0.03.
    GameObject& anchor = joint(scene, o, "WeaponAnchor", Vec3{0, 1.0f, 0.06f} - along * 0.3f);
    // Turns the mount's +z, along which weapons are built, onto along, and its +y onto face.
    anchor.transform().localRotation = Quat::lookRotation(along, face);
    buildWeapon(scene, anchor, index);
    return o;
}

}  // namespace laga::content

#include "content/Looks.h"

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace laga::content {

using namespace laga::meshes;

namespace {

MaterialRef cloth(std::string name, Pattern pattern, Color base, Color motif) {
    return std::make_shared<const Material>(
        Material{.name = std::move(name), .baseColor = base, .pattern = pattern, .patternColor = motif});
}

MeshRenderer& part(Scene& scene, GameObject& parent, std::string name, MeshRef mesh,
                   MaterialRef material, Vec3 at) {
    GameObject& o = scene.createObject(std::move(name), &parent);
    o.transform().localPosition = at;
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.setMaterial(std::move(material));
    return r;
}

}  // namespace

std::vector<MaterialRef> sarongLooks() {
    static const std::vector<MaterialRef> looks{
        cloth("sarung_batik", Pattern::Batik, {0.45f, 0.25f, 0.1f, 1}, {0.15f, 0.08f, 0.03f, 1}),
        cloth("sarung_kotak", Pattern::Plaid, {0.1f, 0.3f, 0.5f, 1}, {0.8f, 0.8f, 0.8f, 1}),
        cloth("sarung_ikat", Pattern::Ikat, {0.6f, 0.1f, 0.1f, 1}, {0.9f, 0.8f, 0.5f, 1}),
        cloth("sarung_songket", Pattern::Songket, {0.3f, 0.05f, 0.2f, 1}, {0.9f, 0.7f, 0.2f, 1}),
    };
    return looks;
}

std::vector<MaterialRef> clothesLooks() {
    static const std::vector<MaterialRef> looks{
        cloth("baju_koko_putih", Pattern::Plain, {0.92f, 0.92f, 0.88f, 1}, {0.7f, 0.7f, 0.7f, 1}),
        cloth("baju_hijau", Pattern::Plain, {0.2f, 0.5f, 0.25f, 1}, {0.1f, 0.3f, 0.1f, 1}),
        cloth("baju_batik", Pattern::Batik, {0.7f, 0.5f, 0.2f, 1}, {0.3f, 0.15f, 0.05f, 1}),
    };
    return looks;
}

FighterLook addFighterLook(Scene& scene, GameObject& root) {
    static const MeshRef body = share(capsule(0.25f, 1.0f), "body");
    static const MeshRef skirt = share(cylinder(0.3f, 0.26f, 0.7f), "sarung");
    static const MeshRef shirt = share(box({0.55f, 0.55f, 0.32f}), "baju");
    static const MeshRef head = share(sphere(0.17f), "head");
    static const MeshRef hat = share(cone(0.3f, 0.25f), "caping");
    static const MeshRef peci = share(cylinder(0.15f, 0.15f, 0.12f), "peci");
    static const MeshRef blade = share(box({0.06f, 0.06f, 0.7f}), "golok");
    static const MeshRef stick = share(cylinder(0.03f, 0.03f, 1.2f), "tongkat");
    static const MaterialRef skin = cloth("kulit", Pattern::Plain, {0.7f, 0.5f, 0.35f, 1}, {});
    static const MaterialRef dark = cloth("hitam", Pattern::Plain, {0.1f, 0.1f, 0.1f, 1}, {});
    static const MaterialRef straw = cloth("jerami", Pattern::Thatch, {0.8f, 0.7f, 0.4f, 1}, {0.6f, 0.5f, 0.3f, 1});
    static const MaterialRef steel = cloth("besi", Pattern::Plain, {0.7f, 0.7f, 0.75f, 1}, {});
    static const MaterialRef wood = cloth("kayu", Pattern::Wood, {0.5f, 0.35f, 0.2f, 1}, {0.35f, 0.2f, 0.1f, 1});

    GameObject& figure = scene.createObject("Figure", &root);
    part(scene, figure, "Body", body, skin, {0, 0.9f, 0});
    FighterLook look;
    look.sarung = &part(scene, figure, "Sarung", skirt, sarongLooks()[0], {0, 0.55f, 0});
    look.baju = &part(scene, figure, "Baju", shirt, clothesLooks()[0], {0, 1.2f, 0});
    GameObject& headObj = part(scene, figure, "Head", head, skin, {0, 1.6f, 0}).gameObject();
    look.headDecorations = {&part(scene, headObj, "Peci", peci, dark, {0, 0.14f, 0}).gameObject(),
                            &part(scene, headObj, "Caping", hat, straw, {0, 0.15f, 0}).gameObject()};
    look.weapons = {&part(scene, figure, "Golok", blade, steel, {0.35f, 1.0f, 0.35f}).gameObject(),
                    &part(scene, figure, "Tongkat", stick, wood, {0.35f, 1.0f, 0.2f}).gameObject()};
    return look;
}

void addAnomalyLook(Scene& scene, GameObject& root, int kind) {
    static const MaterialRef shroud = cloth("kafan", Pattern::Plain, {0.95f, 0.95f, 0.9f, 1}, {});
    static const MaterialRef fur = cloth("bulu", Pattern::Plain, {0.15f, 0.1f, 0.08f, 1}, {});
    static const MaterialRef gown = cloth("gaun", Pattern::Plain, {0.9f, 0.88f, 0.85f, 1}, {});
    GameObject& figure = scene.createObject("Figure", &root);
    switch (kind) {
        case 0: part(scene, figure, "Shroud", share(capsule(0.3f, 1.8f), "pocong"), shroud, {0, 0.9f, 0}); break;
        case 1: part(scene, figure, "Body", share(capsule(0.55f, 2.4f), "genderuwo"), fur, {0, 1.2f, 0}); break;
        default: part(scene, figure, "Gown", share(cone(0.45f, 1.9f), "kuntilanak"), gown, {0, 0.3f, 0}); break;
    }
}

void addVillageLooks(Scene& scene) {
    static const MaterialRef grass = cloth("rumput", Pattern::Ground, {0.3f, 0.5f, 0.2f, 1}, {0.4f, 0.35f, 0.2f, 1});
    GameObject& village = scene.createObject("VillageLooks");
    part(scene, village, "Ground", share(plane(90, 90, 8, 8), "ground"), grass, {0, 0, 0});
}

void addVillageEnvironment(Scene&) {}

}  // namespace laga::content

// laga-view: looks at the village and its people. Builds a demo scene from the figure and
// village models, orbits a camera around it and, with --screenshot, writes a PNG and exits.
//
// Keys: 1-9, 0 play states on every villager (Idle, Run, Attack1-3, skill1-3, emot1, knock),
// Q steps the quality level, T the texture mipmap limit, Space stops the orbit, F11 fullscreen,
// Esc quits.

#include <imgui.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "content/Figures.h"
#include "content/VillageModels.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/FigureRig.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace laga;
using namespace laga::content;

namespace {

/// Turns a world-space canvas to face the way the main camera looks (the viewer's own
/// name-tag turner).
class FaceCamera : public Component {
    LAGA_COMPONENT(FaceCamera)
public:
    void lateUpdate() override {
        // The point looked at is the tag's own position plus the camera's forward, not the camera
        // itself, so all tags stand parallel to the view and none is skewed at the edge of the
        // picture. A tag at (0, 2, 0) with forward (0, 0, 1) looks at (0, 2, 1). Without a main
        // camera the tag keeps its rotation.
        if (const Camera* cam = Camera::main(scene()))
            transform().lookAt(transform().position() + cam->transform().forward());
    }
};

/// Orbits its object around `target`.
class Orbit : public Component {
    LAGA_COMPONENT(Orbit)
public:
    // `radius` is measured on the ground and `height` upwards from the target, so the true
    // distance is longer than the radius: 22 and 8 give about 23.4. The angle is in degrees; 0
    // stands on the +Z side of the target, 90 on +X and 180 on -Z.
    Vec3 target{0, 1, 0};
    float radius = 20;
    float height = 9;
    float degreesPerSecond = 8;
    float angle = 200;
    bool running = true;

    void update() override {
        // Only the angle depends on `running`. place() runs in each update, so a target, radius or
        // angle set from outside shows even while the orbit is stopped.
        if (running) angle += degreesPerSecond * deltaTime();
        place();
    }
    void place() {
        const float a = angle * kDegToRad;
        // For angle 180, radius 22, height 8 and target (0, 1, 2) this gives (0, 9, -20). The
        // position is set before lookAt, which needs it to find the direction. It is a local
        // position used with a world target, so the object must have no moved or turned parent.
        transform().localPosition =
            target + Vec3{std::sin(a) * radius, height, std::cos(a) * radius};
        transform().lookAt(target);
    }
};

// One controller is built and shared by all the villagers. The names are the contract: the keys,
// the tool window, --state and buildDemo pass them to play() as plain strings, so a renamed state
// has to change there too.
std::shared_ptr<const AnimatorController> villagerController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "ViewerVillager";
    // The states that do not loop name themselves as `next`, so each is followed by itself and not
    // by Idle; a chosen move stays on show until another one is played.
    c->states = {
        {.name = "Idle", .length = 2.0f, .loop = true},
        {.name = "Run", .length = 0.66f, .loop = true},
        {.name = "Attack1", .length = 0.9f, .next = "Attack1"},
        {.name = "Attack2", .length = 0.9f, .next = "Attack2"},
        {.name = "Attack3", .length = 1.1f, .next = "Attack3"},
        {.name = "skill1", .length = 1.6f, .next = "skill1"},
        {.name = "skill2", .length = 1.5f, .next = "skill2"},
        {.name = "skill3", .length = 1.3f, .next = "skill3"},
        {.name = "emot1", .length = 3.0f, .loop = true},
        {.name = "emot2", .length = 3.6f, .loop = true},
        {.name = "emot3", .length = 2.4f, .next = "emot3"},
        {.name = "emot4", .length = 2.1f, .loop = true},
        {.name = "knock", .length = 1.0f, .loop = true},
    };
    c->crossFade = 0.18f;
    return c;
}

// The anomalies have their own, smaller set, with "attack" in lower case. The keys and --state act
// on the villagers only, so these names are used just by buildDemo.
std::shared_ptr<const AnimatorController> anomalyController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "ViewerAnomaly";
    c->states = {{.name = "Idle", .length = 2.0f, .loop = true},
                 {.name = "Run", .length = 1.0f, .loop = true},
                 {.name = "attack", .length = 1.2f, .next = "attack"}};
    return c;
}

/// A name tag with a health bar over a figure.
void addNameTag(Scene& scene, GameObject& character, const std::string& name, float health,
                float height) {
    // A child of the character, so it moves along with it; FaceCamera then takes care of its
    // rotation.
    GameObject& tag = scene.createObject("NameTag", &character);
    tag.transform().localPosition = {0, height, 0};
    auto& canvas = tag.addComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    canvas.referenceSize = {220, 64};
    // Turns canvas pixels into world units: the 220 x 64 canvas becomes 1.32 x 0.384 units.
    canvas.worldUnitsPerPixel = 0.006f;
    tag.addComponent<FaceCamera>();
    // Positions and sizes given to this helper are canvas pixels, and each object it makes hangs
    // under the tag.
    auto child = [&](const char* n, Vec2 pos, Vec2 size) -> GameObject& {
        GameObject& o = scene.createObject(n, &tag);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return o;
    };
    GameObject& label = child("Name", {0, 14}, {220, 34});
    auto& t = label.addComponent<Text>();
    t.text = name;
    t.fontSize = 26;
    t.alignment = TextAlignment::MiddleCenter;
    // The back and the fill share one centre, and 150 x 16 against 144 x 10 leaves a rim of 3
    // pixels on each side. Change both sizes together.
    child("BarBack", {0, -16}, {150, 16}).addComponent<Image>().color = {0.1f, 0.08f, 0.06f, 0.8f};
    auto& fill = child("BarFill", {0, -16}, {144, 10}).addComponent<Image>();
    // Exactly half counts as low. buildDemo gives villager i a health of 0.4 + 0.1 * i, so the
    // first two (0.4 and 0.5) get the orange bar and the later ones the green.
    fill.color = health > 0.5f ? Color{0.35f, 0.85f, 0.3f, 1} : Color{0.95f, 0.55f, 0.15f, 1};
    fill.setFillAmount(health);
}

// What main needs after the scene is built. The pointers are borrowed from components that live in
// the scene, so a Demo must not be used after its scene is gone.
struct Demo {
    std::vector<Animator*> villagers;
    std::vector<Animator*> anomalies;
    Orbit* orbit = nullptr;
    Text* stats = nullptr;
};

// Fills the scene in one build call, then sets the starting states. Ground, houses, trees and
// props are the same for both views; "figures" changes the number and placing of the people, the
// anomalies' row and the camera. `settings` is kept by the quality button, so it has to live as
// long as the scene's buttons can be clicked.
Demo buildDemo(Scene& scene, const std::string& view, RenderSettings& settings) {
    Demo demo;
    auto& env = scene.system<RenderEnvironment>();
    env.sun.direction = Vec3{-0.5f, -0.75f, 0.45f};
    env.sun.color = {1.0f, 0.93f, 0.8f, 1};
    env.sun.intensity = 1.05f;
    env.ambientColor = {0.46f, 0.48f, 0.55f, 1};
    env.fogDensity = 0.006f;

    scene.build([&] {
        // Each entry is two ends and a width. The first two are the long roads that cross near the
        // middle. The third is only 0.4 long but 13 wide, which makes it a patch over the crossing
        // and not a road.
        const GroundPath paths[] = {
            {{0, 0, -55}, {0, 0, 55}, 3.4f},      {{-55, 0, 0.5f}, {55, 0, 0.5f}, 3.0f},
            {{-0.2f, 0, 0}, {0.2f, 0, 0}, 13.0f}, {{-12, 0, 5}, {-3, 0, 1}, 1.8f},
            {{12, 0, 5.5f}, {3, 0, 1}, 1.8f},
        };
        buildGround(scene, 130, paths);
        // The angle turns each house towards the middle of the village: 180 for those at positive
        // z, 0 for those at negative z, 90 at x = -27 and -90 at x = 27. A house added elsewhere
        // needs its angle chosen the same way.
        buildHouse(scene, {-12, 0, 11}, 180, 0);
        buildHouse(scene, {13, 0, 12}, 180, 1);
        buildHouse(scene, {-12.5f, 0, -10}, 0, 2);
        buildHouse(scene, {12.5f, 0, -11}, 0, 3);
        buildHouse(scene, {-27, 0, 2}, 90, 3);
        buildHouse(scene, {27, 0, -2}, -90, 0);
        buildHouse(scene, {1, 0, 27}, 180, 2);
        buildHouse(scene, {-2, 0, -27}, 0, 1);
        // Position and tree kind; the rotation is not listed here but comes from the index in the
        // loop below.
        const std::pair<Vec3, int> trees[] = {
            {{-5, 0, 17}, 0},     {{6.5f, 0, 19}, 0}, {{-19, 0, 3}, 0},    {{19, 0, 4}, 0},
            {{-15, 0, -3.5f}, 0}, {{-17, 0, 18}, 1},  {{17.5f, 0, -3}, 1}, {{-7, 0, -14}, 1},
            {{10, 0, -20}, 1},    {{21, 0, 21}, 2},   {{-21, 0, -19}, 2},  {{9, 0, -28}, 2},
            {{-24, 0, 14}, 2},    {{24, 0, 9}, 0},    {{-9, 0, 25}, 0},    {{30, 0, 18}, 2},
            {{-32, 0, -12}, 0},   {{14, 0, 25}, 1},
        };
        // Steps of 47 share no factor with 360, so no two of these trees get the same rotation,
        // though there are only three kinds.
        for (std::size_t i = 0; i < std::size(trees); ++i)
            buildTree(scene, trees[i].first, static_cast<float>(i) * 47.0f, trees[i].second);
        // A ring of trees around the village closes the view.
        for (int i = 0; i < 20; ++i) {
            // Twenty steps of 18 degrees close the full circle.
            const float a = static_cast<float>(i) * 18.0f * kDegToRad;
            // The radius runs through 44, 49 and 54 in turn, so the ring looks like a wood's edge
            // and not like a drawn circle.
            const float r = 44.0f + 5.0f * static_cast<float>(i % 3);
            // Kind 0 goes to i = 1, 5, 9, 13 and 17, five trees of the twenty; the others are kind
            // 2.
            buildTree(scene, {std::sin(a) * r, 0, std::cos(a) * r}, static_cast<float>(i) * 31.0f,
                      i % 4 == 1 ? 0 : 2);
        }
        buildFence(scene, Vec3{-18, 0, 16.5f}, Vec3{-5.5f, 0, 16.5f});
        buildFence(scene, Vec3{5, 0, 18}, Vec3{20, 0, 18});
        buildFence(scene, Vec3{-19, 0, -16}, Vec3{-6, 0, -16});
        // Starts at the same point as the fence before it, (-19, 0, -16), so the two form a
        // corner.
        buildFence(scene, Vec3{-19, 0, -16}, Vec3{-19, 0, -4});
        buildWell(scene, {5.5f, 0, 5}, 20);
        buildKentongan(scene, {-6.5f, 0, -4.5f}, 30);
        buildBedug(scene, {6.5f, 0, -5.5f}, -15);
        buildProp(scene, Prop::Gardu, {-8.5f, 0, 4.5f}, 10);
        buildProp(scene, Prop::Crate, {16, 0, -6}, 10);
        buildProp(scene, Prop::Crate, {16.8f, 0, -6.6f}, 35);
        buildProp(scene, Prop::Basket, {4, 0, 6.5f}, 0);
        buildProp(scene, Prop::WaterJar, {7, 0, 6}, 0);
        buildProp(scene, Prop::Haystack, {-17, 0, -8}, 0);
        buildProp(scene, Prop::Bench, {9, 0, 7}, 80);
        for (const Vec3 p : {Vec3{-4.5f, 0, 4.5f}, Vec3{4.5f, 0, -4.5f}}) {
            const VillageModel torch = buildProp(scene, Prop::Torch, p, 0);
            GameObject& fire = scene.createObject("Sparks", torch.root);
            // Relative to the torch's root, so the sparks start 2.15 above its foot wherever the
            // torch stands.
            fire.transform().localPosition = {0, 2.15f, 0};
            // Sparks shrink and fade to an alpha of 0 over their life, so none vanishes abruptly.
            // At 14 a second and 0.9 seconds each, about 13 are in the air at a time for one
            // torch.
            fire.addComponent<ParticleEffect>(ParticleSettings{.burstCount = 4,
                                                               .lifetime = 0.9f,
                                                               .speed = 0.8f,
                                                               .spread = 0.2f,
                                                               .gravity = 0.6f,
                                                               .startSize = 0.16f,
                                                               .endSize = 0.03f,
                                                               .startColor = {1, 0.75f, 0.3f, 0.9f},
                                                               .endColor = {0.9f, 0.3f, 0.1f, 0},
                                                               .looping = true,
                                                               .emissionRate = 14,
                                                               .playOnAwake = true});
        }

        // Three villagers, each in another look, and three anomalies.
        const auto controller = villagerController();
        // One row of the table below. `hat` and `weapon` are the numbers handed to
        // buildHeadDecoration and buildWeapon; `at` and `yaw` count only in the village view.
        struct Villager {
            const char* name;
            Vec3 at;
            float yaw;
            HumanLook look;
            int hat, weapon;
        };
        // The order matters: the figures view takes the first three rows, and the index also sets
        // the health and the starting state. The rows carry the weapons 0 to 5, one each.
        const Villager people[] = {
            {"Ujang",
             {-1.6f, 0, 0.8f},
             160,
             {.skin = rgb(196, 140, 98), .sarung = 0, .baju = 0, .moustache = true},
             0,
             0},
            {"Siti",
             {1.7f, 0, 1.0f},
             200,
             {.skin = rgb(214, 160, 118),
              .hairStyle = HairStyle::Bun,
              .sarung = 5,
              .baju = 2,
              .build = 0.92f},
             5,
             1},
            {"Bayu",
             {0.1f, 0, -1.4f},
             175,
             {.skin = rgb(160, 108, 72),
              .sarung = 2,
              .baju = 4,
              .longSleeves = false,
              .build = 1.08f},
             2,
             2},
            {"Dimas",
             {-4.2f, 0, -1.2f},
             120,
             {.skin = rgb(180, 124, 84), .sarung = 4, .baju = 9},
             1,
             3},
            {"Wulan",
             {4.0f, 0, -0.6f},
             230,
             {.skin = rgb(205, 150, 110),
              .hairStyle = HairStyle::Long,
              .sarung = 7,
              .baju = 3,
              .build = 0.9f},
             6,
             4},
            {"Agus",
             {-2.2f, 0, 3.6f},
             170,
             {.skin = rgb(150, 100, 66), .sarung = 3, .baju = 6},
             3,
             5},
        };
        // Must not exceed the rows of `people`, since the loop indexes the table without a check.
        const int count = view == "figures" ? 3 : 6;
        for (int i = 0; i < count; ++i) {
            const Villager& v = people[i];
            GameObject& character = scene.createObject(v.name);
            const bool lineup = view == "figures";
            // The line-up stands at x = -2.6, 0 and 2.6, whatever the table says.
            character.transform().localPosition =
                lineup ? Vec3{-2.6f + 2.6f * static_cast<float>(i), 0, 0} : v.at;
            // In the line-up the three are turned 192, 180 and 168 degrees, a slight fan around
            // the middle one.
            character.transform().localRotation =
                Quat::euler(0, lineup ? 180.0f + 12.0f * static_cast<float>(1 - i) : v.yaw, 0);
            auto& animator = character.addComponent<Animator>(controller);
            demo.villagers.push_back(&animator);
            // The figure comes before the hat and the weapon, because they hang on the anchors it
            // returns.
            const HumanFigure fig = buildHumanFigure(scene, character, v.look);
            buildHeadDecoration(scene, *fig.headAnchor, v.hat);
            buildWeapon(scene, *fig.weaponAnchor, v.weapon);
            addNameTag(scene, character, v.name, 0.4f + 0.1f * static_cast<float>(i), 2.05f);
        }
        const auto anomalyAnim = anomalyController();
        // Position and yaw of each anomaly in the village view. The index k also picks the name,
        // the figure, the place in the row and the starting state.
        const std::pair<Vec3, float> anomalySpots[] = {
            {{-4.0f, 0, -4.0f}, 140}, {{4.6f, 0, -3.6f}, 210}, {{0.3f, 0, 4.2f}, 185}};
        const char* anomalyNames[] = {"Pocong", "Genderuwo", "Kuntilanak"};
        // The spots, the names, `row` and anomalyStates each hold three entries, so they must all
        // grow if kAnomalyKindCount does.
        for (int k = 0; k < kAnomalyKindCount; ++k) {
            GameObject& monster = scene.createObject(anomalyNames[k]);
            Vec3 at = anomalySpots[k].first;
            if (view == "figures") {
                // The row stands at z = 2.9, behind the villagers at z = 0 as the camera first
                // sees them. The uneven x values place the anomalies off the villagers' -2.6, 0
                // and 2.6, so nobody stands straight in front of them.
                const float row[] = {-5.0f, 1.3f, 4.9f};
                at = Vec3{row[k], 0, 2.9f};
            }
            monster.transform().localPosition = at;
            monster.transform().localRotation =
                Quat::euler(0, view == "figures" ? 180.0f : anomalySpots[k].second, 0);
            auto& animator = monster.addComponent<Animator>(anomalyAnim);
            demo.anomalies.push_back(&animator);
            buildAnomalyFigure(scene, monster, k);
            // The second anomaly gets its tag at 3.2 instead of 2.25, almost a unit higher than
            // the others.
            addNameTag(scene, monster, anomalyNames[k], 1.0f, k == 1 ? 3.2f : 2.25f);
        }

        GameObject& cam = scene.createObject("Main Camera");
        cam.addComponent<Camera>().fieldOfView = view == "figures" ? 45 : 55;
        demo.orbit = &cam.addComponent<Orbit>();
        // The figures view starts close and low: the camera stands at about (1.2, 2.05, -5.7) and
        // needs 90 seconds for a round. The village view keeps the default 8 degrees per second, a
        // round in 45 seconds.
        if (view == "figures") {
            demo.orbit->target = {0.3f, 1.15f, 1.4f};
            demo.orbit->radius = 7.2f;
            demo.orbit->height = 0.9f;
            demo.orbit->angle = 173;
            demo.orbit->degreesPerSecond = 4;
        } else {
            demo.orbit->target = {0, 1.0f, 2};
            demo.orbit->radius = 22;
            demo.orbit->height = 8;
            demo.orbit->angle = 180;
        }

        // The HUD: a panel with the frame's numbers and a quality button.
        GameObject& hud = scene.createObject("Hud");
        hud.addComponent<Canvas>();
        GameObject& panel = scene.createObject("Panel", &hud);
        auto& prt = panel.addComponent<RectTransform>();
        // Anchor and pivot are all the top left corner, so the offset (18, -18) is a margin from
        // that corner, with negative y going down.
        prt.anchorMin = prt.anchorMax = {0, 1};
        prt.pivot = {0, 1};
        prt.anchoredPosition = {18, -18};
        prt.sizeDelta = {390, 112};
        panel.addComponent<Panel>().color = {0.12f, 0.08f, 0.05f, 0.78f};
        GameObject& title = scene.createObject("Title", &panel);
        auto& trt = title.addComponent<RectTransform>();
        trt.anchorMin = {0, 1};
        trt.anchorMax = {1, 1};
        trt.pivot = {0.5f, 1};
        trt.anchoredPosition = {0, -6};
        // The anchors span the panel's whole width, so the x here is a difference and not a width:
        // 390 - 24 = 366 pixels. The y anchors coincide, so 40 is the real height.
        trt.sizeDelta = {-24, 40};
        auto& tt = title.addComponent<Text>();
        tt.text = "Laga Kampung";
        tt.fontSize = 30;
        tt.color = {1.0f, 0.82f, 0.35f, 1};
        GameObject& stats = scene.createObject("Stats", &panel);
        auto& srt = stats.addComponent<RectTransform>();
        srt.anchorMin = {0, 0};
        srt.anchorMax = {1, 0};
        srt.pivot = {0.5f, 0};
        srt.anchoredPosition = {0, 8};
        // Anchored to the bottom edge and 8 above it. In the 112 high panel the title covers 6 to
        // 46 from the top and this text 48 to 104, so a larger title or a third line needs a
        // higher panel.
        srt.sizeDelta = {-24, 56};
        // Left empty here; main writes the text anew in each frame.
        demo.stats = &stats.addComponent<Text>();
        demo.stats->fontSize = 17;
        demo.stats->color = {0.95f, 0.92f, 0.85f, 1};

        GameObject& button = scene.createObject("QualityButton", &hud);
        auto& brt = button.addComponent<RectTransform>();
        brt.anchorMin = brt.anchorMax = {1, 1};
        brt.pivot = {1, 1};
        brt.anchoredPosition = {-18, -18};
        brt.sizeDelta = {200, 56};
        // `settings` is itself a reference, so the capture refers to the caller's object and stays
        // valid after buildDemo returns. The remainder takes the last level back to 0.
        button.addComponent<Button>().onClick.addListener([&settings] {
            settings.setQualityLevel(
                (settings.qualityLevel() + 1) % static_cast<int>(kQualityLevels.size()), true);
        });
        GameObject& label = scene.createObject("Label", &button);
        auto& lrt = label.addComponent<RectTransform>();
        // Anchors over the whole button with a size difference of 0 make the label exactly as
        // large as the button.
        lrt.anchorMin = {0, 0};
        lrt.anchorMax = {1, 1};
        lrt.sizeDelta = {0, 0};
        auto& lt = label.addComponent<Text>();
        lt.text = "Kualitas";
        lt.fontSize = 24;
        lt.alignment = TextAlignment::MiddleCenter;
    });
    // Played after the build, so that each figure starts in another state; with three villagers
    // only Idle, Run and Attack1 are seen. main may override them with --state.
    for (std::size_t i = 0; i < demo.villagers.size(); ++i) {
        static const char* states[] = {"Idle", "Run", "Attack1", "Attack2", "emot2", "emot1"};
        demo.villagers[i]->play(states[i % 6]);
    }
    static const char* anomalyStates[] = {"Run", "attack", "Idle"};
    // Indexed without a remainder, unlike the villagers, so there must be a state for each
    // anomaly.
    for (std::size_t i = 0; i < demo.anomalies.size(); ++i)
        demo.anomalies[i]->play(anomalyStates[i]);
    return demo;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"laga-view: the village and its people, drawn with the game's renderer"};
    std::string screenshot;
    // Counted on the game clock, not in real time: a screenshot run steps 1/30 s a frame, so 2
    // means about 60 frames however long they take.
    float after = 2;
    int width = 1280, height = 720;
    int quality = 4;
    int mipLimit = 0;
    std::string view = "village";
    bool hidden = false;
    std::vector<float> orbitValues;
    app.add_option("--screenshot", screenshot, "Write a PNG of the frame to FILE and exit");
    app.add_option("--after", after, "Game seconds before the screenshot")->capture_default_str();
    app.add_option("--width", width, "Window width, points")->capture_default_str();
    app.add_option("--height", height, "Window height, points")->capture_default_str();
    app.add_option("--quality", quality, "Quality level 0..5")->capture_default_str();
    app.add_option("--mip-limit", mipLimit, "Texture mipmap levels skipped")->capture_default_str();
    // The check lets only these two words through, so buildDemo can compare with "figures" and
    // take all else as the village.
    app.add_option("--view", view, "village or figures")
        ->check(CLI::IsMember({"village", "figures"}))
        ->capture_default_str();
    app.add_flag("--hidden", hidden, "Don't show the window (screenshots only)");
    std::string state;
    bool trace = false;
    bool tools = false;
    app.add_flag("--tools", tools, "Show the tool window in screenshots too");
    app.add_flag("--trace", trace, "Print each frame's times to the error stream");
    app.add_option("--state", state,
                   "Play state NAME on every villager (Attack2, skill1, emot3, knock...)");
    app.add_option("--orbit", orbitValues,
                   "Camera orbit: ANGLE RADIUS HEIGHT TX TY TZ (degrees, units)")
        ->expected(6);
    CLI11_PARSE(app, argc, argv);

    auto opened = gl::Window::open(
        {.title = "laga-view", .width = width, .height = height, .hidden = hidden});
    if (!opened) {
        std::fprintf(stderr, "laga-view: %s\n", opened.error().c_str());
        return 1;
    }
    // Declared before the renderer that is created on it, so it is destroyed after the renderer.
    std::unique_ptr<gl::Window> window = std::move(*opened);
    auto created = gl::Renderer::create(*window);
    if (!created) {
        std::fprintf(stderr, "laga-view: %s\n", created.error().c_str());
        return 1;
    }
    std::unique_ptr<gl::Renderer> renderer = std::move(*created);
    std::fprintf(stderr, "laga-view: OpenGL renderer %s\n", window->glRenderer().c_str());

    RenderSettings settings;
    settings.setQualityLevel(quality, true);
    settings.setGlobalTextureMipmapLimit(mipLimit);
    // No waiting for the display: a screenshot run goes through its frames as fast as it can.
    if (!screenshot.empty()) settings.setVSyncCount(0);
    // The renderer gets a pointer to the one settings object that the keys, the HUD button and the
    // tool window change.
    renderer->setSettings(&settings);

    Input input;
    ServiceRegistry services;
    // Input and settings are registered before the scene is made from the registry, so its
    // components can find them while it is being built.
    services.provide(&input);
    services.provide(&settings);
    Log log;
    GameClock clock;
    // A fixed seed, so that runs draw the same random numbers; with the fixed time step this keeps
    // screenshots comparable.
    Random random(7);
    ContentRegistry content;
    Scene scene("View", SceneContext{services, log, clock, random, &content});
    Demo demo = buildDemo(scene, view, settings);
    // Replaces the starting states from buildDemo for the villagers; the anomalies keep theirs.
    if (!state.empty())
        for (Animator* a : demo.villagers) a->play(state);
    if (orbitValues.size() == 6) {
        demo.orbit->angle = orbitValues[0];
        demo.orbit->radius = orbitValues[1];
        demo.orbit->height = orbitValues[2];
        demo.orbit->target = {orbitValues[3], orbitValues[4], orbitValues[5]};
        // An orbit given by hand stands still. `running` stays true, but at 0 degrees per second
        // Space changes nothing to see.
        demo.orbit->degreesPerSecond = 0;
    }

    const bool shooting = !screenshot.empty();
    // The index is the key as well as the button: entries 0 to 8 belong to the keys 1 to 9, and
    // entry 9 to the key 0.
    static const char* keyStates[] = {"Idle",   "Run",    "Attack1", "Attack2", "Attack3",
                                      "skill1", "skill2", "skill3",  "emot1",   "knock"};
    // Left out of screenshots unless --tools asks for it, so the picture shows the scene and its
    // HUD alone.
    if (!shooting || tools) {
        // An ImGui overlay, the way the game's own tool screens are drawn.
        renderer->setOverlay([&] {
            ImGui::SetNextWindowPos(ImVec2(18, 150), ImGuiCond_FirstUseEver);
            ImGui::Begin("Peraga", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
            for (int k = 0; k < 10; ++k) {
                // Keeps five buttons on a line: only k = 0 and k = 5 start a new one.
                if (k % 5) ImGui::SameLine();
                if (ImGui::Button(keyStates[k]))
                    for (Animator* a : demo.villagers) a->play(keyStates[k]);
            }
            // The slider writes into a copy, and the settings are touched only when it reports a
            // change.
            int q = settings.qualityLevel();
            if (ImGui::SliderInt("Kualitas", &q, 0, static_cast<int>(kQualityLevels.size()) - 1))
                settings.setQualityLevel(q, true);
            int mip = settings.globalTextureMipmapLimit();
            // The same range, 0 to 3, that the T key steps through.
            if (ImGui::SliderInt("Tekstur", &mip, 0, 3)) settings.setGlobalTextureMipmapLimit(mip);
            // Edits the orbit's own flag, the one Space toggles, so the box and the key agree.
            ImGui::Checkbox("Putar kamera", &demo.orbit->running);
            ImGui::End();
        });
    }
    // Screenshots step a fixed 1/30 s so the picture does not depend on the machine's speed.
    const float fixedDt = 1.0f / 30.0f;
    // Taken right before the loop, so that the time spent building the scene does not count in the
    // first frame.
    auto last = std::chrono::steady_clock::now();
    int waitFrames = 0;
    // The key checks below see the input gathered by this call; endFrame at the bottom closes the
    // frame, so they must stay between the two.
    while (window->pumpEvents(&input)) {
        const auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (shooting) dt = fixedDt;
        // After a stall, a step of 2 seconds for example, the scene moves on by 0.1 only and
        // nothing jumps far.
        dt = std::min(dt, 0.1f);

        // Relies on Digit1 to Digit9 following each other in Key: k = 3 is the key 4 and plays
        // Attack2. The 0 key is asked for by name.
        for (int k = 0; k < 10; ++k)
            if (input.getKeyDown(k == 9 ? Key::Digit0
                                        : static_cast<Key>(static_cast<int>(Key::Digit1) + k)))
                for (Animator* a : demo.villagers) a->play(keyStates[k]);
        if (input.getKeyDown(Key::Q))
            settings.setQualityLevel(
                (settings.qualityLevel() + 1) % static_cast<int>(kQualityLevels.size()), true);
        if (input.getKeyDown(Key::T))
            settings.setGlobalTextureMipmapLimit((settings.globalTextureMipmapLimit() + 1) % 4);
        if (input.getKeyDown(Key::Space)) demo.orbit->running = !demo.orbit->running;
        if (input.getKeyDown(Key::Escape)) break;

        // The tick also advances `clock`, which the trace and the screenshot test read below.
        scene.tick(dt);
        // Read before draw, so the HUD shows the numbers of the frame before; its own text is part
        // of the frame about to be drawn.
        const gl::FrameStats& s = renderer->stats();
        demo.stats->text = fmt::format(
            "{} draw calls  {:.1f} ms  {}x{}\nquality {} ({})  texture limit {}", s.drawCalls,
            s.frameMs, s.targetWidth, s.targetHeight, settings.qualityLevel(),
            settings.quality().name, settings.globalTextureMipmapLimit());
        renderer->draw(&scene);
        if (trace)
            std::fprintf(stderr, "frame t=%.2f cpu=%.1fms frame=%.1fms pending=%d\n", clock.time,
                         s.cpuMs, s.frameMs, s.texturesPending);

        // Tested after draw, so the frame that reaches the time is the one that can be written.
        if (shooting && clock.time >= after) {
            // Wait (a little) for the pattern textures still being painted.
            if (renderer->texturesPending() > 0 && waitFrames++ < 600) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            } else {
                // Read before present, because OpenGL leaves the back buffer undefined after a
                // swap. The size is that of the drawable, which on a dense display can exceed the
                // --width and --height given in points.
                const TextureImage image = gl::readFramebuffer(window->drawableSize());
                if (Status written = gl::writePng(screenshot, image); !written) {
                    std::fprintf(stderr, "laga-view: %s\n", written.error().c_str());
                    // A failed write ends with 1, so a script can tell it from a finished picture.
                    return 1;
                }
                std::fprintf(stderr, "laga-view: wrote %s (%dx%d, %d draw calls, %d textures)\n",
                             screenshot.c_str(), image.width, image.height, s.drawCalls,
                             s.texturesPending);
                break;
            }
        }
        window->present();
        input.endFrame();
    }
    return 0;
}

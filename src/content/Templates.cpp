/*
 * Builds the objects that are spawned during play: the single-player avatar, the online avatar,
 * enemy fighters, three kinds of anomaly and the death burst. registerTemplates files each builder
 * under a name, and spawning by that name runs it. A builder puts the components on a root object
 * first, adds the figure, then the hit volumes, sounds, effects and head widgets, and wires them
 * together by reference. The figure has to come before the head widgets, which look for its head
 * joint. The two avatars share their wiring through one function template, though their component
 * types differ.
 */
#include "content/Templates.h"

#include "actions/Attack_Offline.h"
#include "actions/ColliderAnimation.h"
#include "actions/ColliderSkill.h"
#include "actions/Emot_Offline.h"
#include "actions/Skill_Offline.h"
#include "avatar/Animation_Controller_Offline.h"
#include "avatar/GameOver.h"
#include "avatar/HealingButton.h"
#include "avatar/StatsOffline.h"
#include "avatar/TP_Cam.h"
#include "avatar/TP_Controller_Offline.h"
#include "content/ClipLibrary.h"
#include "content/Controllers.h"
#include "content/FigureStock.h"
#include "content/Figures.h"
#include "content/FollowHead.h"
#include "content/HitFeedback.h"
#include "content/HudStatus.h"
#include "content/Looks.h"
#include "content/Overlays.h"
#include "content/RemoveAfter.h"
#include "content/SkillLook.h"
#include "content/UiBuild.h"
#include "cosmetics/Skin.h"
#include "cosmetics/Skin_Offline.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyAnomali.h"
#include "enemies/EnemySkin.h"
#include "enemies/EnemyStats.h"
#include "foundation/ControllerUI.h"
#include "foundation/GameLayers.h"
#include "foundation/StatsUIOffline.h"
#include "online/Animation_Controller.h"
#include "online/Attack.h"
#include "online/Emot.h"
#include "online/KillCall.h"
#include "online/Skill.h"
#include "online/Stats.h"
#include "online/TP_Controller.h"
#include "online/TargetLook.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/net/NetAvatar.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/FigureRig.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "services/Detect_Enemy.h"
#include "services/LeaderboardSc.h"
#include "services/UIkeKamera.h"

namespace laga::content {

namespace {

// Gives the sound a child object of its own, so several sources can sit under one parent and be
// switched separately. The clip may be null, as for the emotes, whose clips are kept in a list.
AudioSource& sound(Scene& scene, GameObject& parent, std::string name, AudioClip clip,
                   bool loop = false) {
    auto& s = scene.createObject(std::move(name), &parent).addComponent<AudioSource>();
    s.clip = std::move(clip);
    s.loop = loop;
    return s;
}

ParticleEffect& effect(Scene& scene, GameObject& parent, std::string name, Vec3 at,
                       ParticleSettings settings) {
    GameObject& o = scene.createObject(std::move(name), &parent);
    o.transform().localPosition = at;
    return o.addComponent<ParticleEffect>(settings);
}

/// Hit sparks by effect index: 0 melee, 1 "skill1", 2 "skill2"/"skill3".
std::vector<Ref<ParticleEffect>> hitEffects(Scene& scene, GameObject& root) {
    // The base look, copied and partly overridden for the stronger hits, so a change here to
    // lifetime, spread or size reaches all three. The end colours have an alpha of 0, which lets
    // the sparks fade out.
    const ParticleSettings melee{.burstCount = 18,
                                 .lifetime = 0.4f,
                                 .speed = 4,
                                 .spread = 0.8f,
                                 .startSize = 0.12f,
                                 .endSize = 0.02f,
                                 .startColor = {1, 0.9f, 0.5f, 1},
                                 .endColor = {1, 0.4f, 0.1f, 0}};
    ParticleSettings skill1 = melee;
    skill1.burstCount = 30;
    skill1.startColor = {0.4f, 0.8f, 1, 1};
    skill1.endColor = {0.2f, 0.3f, 1, 0};
    ParticleSettings skill2 = melee;
    skill2.burstCount = 44;
    skill2.speed = 6;
    skill2.startColor = {1, 0.5f, 1, 1};
    skill2.endColor = {0.6f, 0.1f, 0.8f, 0};
    // The position in this list is the effect index, so the order has to stay melee, skill 1, then
    // skills 2 and 3. The three emitters sit 1.2 above the root's origin, at about chest height.
    return {effect(scene, root, "HitFx0", {0, 1.2f, 0}, melee).refAs<ParticleEffect>(),
            effect(scene, root, "HitFx1", {0, 1.2f, 0}, skill1).refAs<ParticleEffect>(),
            effect(scene, root, "HitFx2", {0, 1.2f, 0}, skill2).refAs<ParticleEffect>()};
}

/// A hit volume in front of a fighter: off until an attack arms it; a ColliderAnimation
/// switches it off half a second after.
/// The avatar's three swing sounds, on an object of their own.
std::vector<Ref<AudioSource>> swingSounds(Scene& scene, GameObject& root) {
    GameObject& swings = scene.createObject("SwingSounds", &root);
    std::vector<Ref<AudioSource>> out;
    for (int i = 0; i < 3; ++i)
        out.push_back(sound(scene, swings, "Swing" + std::to_string(i), clips::swing(i))
                          .refAs<AudioSource>());
    return out;
}

/// The avatar's sounds of skills 1 to 3, on an object of their own.
std::vector<Ref<AudioSource>> skillSounds(Scene& scene, GameObject& root) {
    GameObject& skills = scene.createObject("SkillSounds", &root);
    std::vector<Ref<AudioSource>> out;
    // Clips are numbered from 1 but the list from 0: skill 1's sound ends up at index 0.
    for (int i = 1; i <= 3; ++i)
        out.push_back(sound(scene, skills, "Skill" + std::to_string(i), clips::skill(i))
                          .refAs<AudioSource>());
    return out;
}

/// The healing glow around the avatar, switched off until a heal.
Ref<GameObject> healingEffect(Scene& scene, GameObject& root) {
    GameObject& healing = scene.createObject("HealingFx", &root);
    // Loops and plays on awake, so a heal needs no play call of its own: switching the object on
    // shows the glow.
    healing.addComponent<ParticleEffect>(ParticleSettings{.burstCount = 6,
                                                          .lifetime = 1.2f,
                                                          .speed = 1.2f,
                                                          .spread = 0.3f,
                                                          .gravity = 1,
                                                          .startSize = 0.15f,
                                                          .endSize = 0.05f,
                                                          .startColor = {0.4f, 1, 0.5f, 0.9f},
                                                          .endColor = {0.8f, 1, 0.6f, 0},
                                                          .looping = true,
                                                          .emissionRate = 30,
                                                          .playOnAwake = true});
    healing.setActive(false);
    return healing.ref();
}

// Makes a trigger box as a child of the fighter, so it moves and turns with it. With
// `releaseAfterHalfSecond` it gets a ColliderAnimation as its release; without it the caller has
// to add another one, as wireAvatarActions does with ColliderSkill. `layer` tells blows of players
// from blows of enemies.
BoxCollider& hitVolume(Scene& scene, GameObject& root, std::string name, Vec3 at, Vec3 size,
                       int layer, Animator& animator, bool releaseAfterHalfSecond) {
    GameObject& o = scene.createObject(std::move(name), &root);
    o.transform().localPosition = at;
    o.setTag("hit");
    auto& box = o.addComponent<BoxCollider>(
        BoxCollider::Settings{.size = size, .isTrigger = true, .layer = layer});
    // The collider is disabled, not the object. The object stays active with its release
    // component, and a fighter that has just spawned hits nobody by standing near.
    box.setEnabled(false);
    if (releaseAfterHalfSecond) {
        auto& release = o.addComponent<ColliderAnimation>();
        release.animator = animator.refAs<Animator>();
        release.targetCollider = box.refAs<Collider>();
    }
    return box;
}

/// The skills' own looks on a fighter: a trail at the weapon, a burst at the chest and a ring
/// on the ground.
void skillLooks(Scene& scene, GameObject& root, const FighterLook& look, Animator& animator) {
    auto& skill = root.addComponent<SkillLook>();
    skill.animator = animator.refAs<Animator>();
    // A look without a weapon anchor leaves the trail reference empty, and SkillLook then skips
    // that effect. The trail starts 0.75 along the anchor's z axis, out on the weapon rather than
    // at the hand.
    if (look.weaponAnchor)
        skill.trail = effect(scene, *look.weaponAnchor, "SkillTrail", {0, 0, 0.75f},
                             ParticleSettings{.burstCount = 10,
                                              .lifetime = 0.4f,
                                              .speed = 0.25f,
                                              .spread = 1,
                                              .gravity = 0.5f,
                                              .startSize = 0.2f,
                                              .endSize = 0.03f,
                                              .startColor = {0.6f, 0.97f, 1, 1},
                                              .endColor = {0.1f, 0.35f, 1, 0},
                                              .looping = true,
                                              .emissionRate = 320})
                          .refAs<ParticleEffect>();
    skill.burst = effect(scene, root, "SkillBurst", {0, 1.1f, 0.3f},
                         ParticleSettings{.burstCount = 80,
                                          .lifetime = 0.5f,
                                          .speed = 7,
                                          .spread = 1,
                                          .gravity = 0,
                                          .startSize = 0.24f,
                                          .endSize = 0.04f,
                                          .startColor = {1, 0.85f, 0.35f, 1},
                                          .endColor = {1, 0.25f, 0.05f, 0}})
                      .refAs<ParticleEffect>();
    // Mesh and material are made on the first call and shared by all fighters after that. The
    // torus has a radius of 1, so the scale that SkillLook writes is directly the ring's radius in
    // world units.
    static const MeshRef ringMesh = share(meshes::torus(1, 0.06f, 48, 6), "skill_ring");
    static const MaterialRef ringMaterial = makeMaterial(Material{
        .name = "skill_ring", .baseColor = {1, 0.8f, 0.3f, 1}, .roughness = 0.4f, .emission = 1});
    GameObject& ring = scene.createObject("SkillRing", &root);
    ring.transform().localPosition = {0, 0.06f, 0};
    auto& mesh = ring.addComponent<MeshRenderer>(ringMesh, ringMaterial);
    mesh.castShadows = false;
    // Hidden until SkillLook sees the "skill3" state, which also hides it again afterwards.
    ring.setActive(false);
    skill.ring = ring.ref();
}

/// The bar, knock icon and name over a figure.
struct HeadWidgets {
    // The canvas that holds the widgets below. These are plain pointers for use while building;
    // the builders turn them into Refs before keeping them.
    GameObject* root;
    Image* bar;
    // Parent of the bar, separate from the knock icon and the name, so the bar can be hidden while
    // those stay.
    GameObject* barGroup;
    GameObject* knockIcon;
    Text* name;
};

// Builds a world-space canvas as a child of the figure's root, `height` units up, and returns
// pointers for the caller to wire. The caller chooses which widgets to connect: anomalies use just
// the bar.
HeadWidgets headWidgets(Scene& scene, GameObject& root, float height, Color barColor) {
    GameObject& ui = canvas(scene, "HealthUI", RenderMode::WorldSpace, &root);
    ui.getComponent<Canvas>()->hiddenBehindLayers =
        static_cast<int32_t>(GameLayers::kSightBlockers);
    ui.transform().localPosition = {0, height, 0};
    ui.addComponent<UIkeKamera>();
    // Over the head as it is posed: a hunched genderuwo, a hopping pocong, a fighter down.
    if (auto* rig = root.getComponentInChildren<FigureRig>())
        if (GameObject* head = rig->joint(Joint::Head)) {
            // Added only when a rig with a head joint is already under `root`, so the look has to
            // be built before this call. Otherwise the widgets stay at the fixed `height`.
            auto& follow = ui.addComponent<FollowHead>();
            follow.head = head->transformRef();
            follow.figure = rig->refAs<FigureRig>();
        }
    GameObject& group =
        widget(scene, ui, "HealthBarUI", Place{.offset = {0, 0}, .size = {100, 12}});
    Image& fill = bar(scene, group, "HealthBar", Place{.size = {100, 12}}, barColor);
    GameObject& knock = widget(scene, ui, "KnockIcon", Place{.offset = {0, 4}, .size = {70, 70}});
    auto& stars = knock.addComponent<Image>();
    stars.sprite = "knock";
    stars.color = Color{1, 0.86f, 0.2f, 1};
    // Starts hidden, since a fighter spawns on its feet.
    knock.setActive(false);
    Text& name = text(scene, ui, "Name", Place{.offset = {0, 20}, .size = {160, 22}}, "", 16);
    return {&ui, &fill, &group, &knock, &name};
}

/// A dark cover over a button that fills from the bottom while the button waits.
Image& shade(Scene& scene, GameObject& button) {
    // Takes the button's size as it is now, so the button must have its final size before this is
    // called; a later resize is not followed.
    const Vec2 size = button.getComponent<RectTransform>()->sizeDelta;
    Image& img = widget(scene, button, "Cooldown", Place{.size = size}).addComponent<Image>();
    img.color = Color{0, 0, 0, 0.55f};
    img.fillMethod = FillMethod::Vertical;
    // Empty to begin with, so a new button looks ready. buildHud hands the image to HudStatus
    // along with the components whose waits it shows.
    img.setFillAmount(0);
    return img;
}

// Builds the player's own screen: wallet, knocked-down panel, control overlays and cooldown
// shades. The components passed in must already exist, because HudStatus gets references to them
// and reads the player's condition from there.
GameObject& buildHud(Scene& scene, GameObject& parent, StatsOffline& stats, Skill_Offline& skill,
                     Attack_Offline& attack, HealingButton& healing) {
    GameObject& hud = canvas(scene, "HUD", RenderMode::ScreenSpace, &parent, 10);
    auto& wallet = hud.addComponent<StatsUIOffline>();
    walletBox(scene, hud, wallet);

    GameObject& panelObj = widget(scene, hud, "KnockedDownPanel", Place{.size = {560, 180}});
    panelObj.addComponent<Panel>().color = Color{0.25f, 0.02f, 0.02f, 0.8f};
    text(scene, panelObj, "Title", Place{.anchor = {0.5f, 0.7f}, .size = {520, 60}},
         "KAMU PINGSAN!", 40);
    Text& revive =
        text(scene, panelObj, "Countdown", Place{.anchor = {0.5f, 0.3f}, .size = {520, 40}},
             "Bangkit dalam 30 detik", 24);
    panelObj.setActive(false);
    // GameOver sits on an object of its own instead of on the panel it controls. The panel starts
    // inactive, and a component on it would be inactive too.
    auto& over = scene.createObject("GameOver", &hud).addComponent<GameOver>();
    over.gameOverUI = panelObj.ref();

    const Overlays overlays = buildControlOverlays(scene, hud);
    // Both overlays are active when they come back from buildControlOverlays. ControllerUI gets
    // references to the two so that it can choose between them.
    auto& controls = scene.createObject("ControllerUI", &hud).addComponent<ControllerUI>();
    controls.ControlMobile = overlays.mobile->ref();
    controls.ControlDekstop = overlays.desktop->ref();

    auto& status = hud.addComponent<HudStatus>();
    status.stats = stats.refAs<StatsOffline>();
    status.skill = skill.refAs<Skill_Offline>();
    status.attack = attack.refAs<Attack_Offline>();
    status.healing = healing.refAs<HealingButton>();
    status.reviveText = revive.refAs<Text>();
    // The touch buttons are found by the control names that buildControlOverlays gave their
    // objects. The result is dereferenced untested, so a control renamed there has to be renamed
    // here. The order gives skill 1 to 3 the indices 0 to 2.
    for (const char* name : {"skill1", "skill2", "skill3"})
        status.skillShades.push_back(
            shade(scene, *overlays.mobile->findChild(name)).refAs<Image>());
    status.attackShades.push_back(
        shade(scene, *overlays.mobile->findChild("attack")).refAs<Image>());
    status.healShades.push_back(
        shade(scene, *overlays.mobile->findChild("healing")).refAs<Image>());
    // The desktop shows the same waits beside its key hints.
    GameObject& keys = widget(scene, *overlays.desktop, "Cooldowns",
                              Place{.anchor = {1, 0}, .offset = {-170, 60}, .size = {300, 64}});
    keys.addComponent<Panel>().color = Color{0, 0, 0, 0.35f};
    struct Slot {
        const char* name;
        const char* label;
        // The list in HudStatus that this slot's shade is appended to, so one loop can fill three
        // different lists.
        std::vector<Ref<Image>>* shades;
        const char* icon;
    };
    // The desktop has a single slot for the three skills. Its shade is appended after the touch
    // ones, so skillShades ends with four entries, the desktop's at index 3, while the attack and
    // heal lists end with two.
    const Slot slots[] = {{"AttackKey", "Klik", &status.attackShades, "attack"},
                          {"SkillKeys", "Q E R", &status.skillShades, "skill2"},
                          {"HealKey", "H", &status.healShades, "healing"}};
    // Slots stand 95 apart with a width of 85: centres at 55, 150 and 245 leave gaps of 10 and a
    // margin of 12.5 at both ends of the 300-wide panel.
    for (int i = 0; i < 3; ++i) {
        // Used here for its looks: no click listener and no on-screen control is attached, so the
        // slot shows a wait without starting the action.
        Button& b =
            button(scene, keys, slots[i].name,
                   Place{.anchor = {0, 0.5f}, .offset = {55.0f + 95.0f * i, 0}, .size = {85, 48}},
                   slots[i].label, Color{0.2f, 0.15f, 0.1f, 0.8f});
        addIcon(scene, b.gameObject(), slots[i].icon, Color{1, 0.9f, 0.7f, 1});
        slots[i].shades->push_back(shade(scene, b.gameObject()).refAs<Image>());
    }
    // Lies over the healing button, which buildControlOverlays made with an empty caption, so the
    // number has no text to compete with.
    status.healText = text(scene, *overlays.mobile->findChild("healing"), "Seconds",
                           Place{.size = {80, 80}}, "", 28)
                          .refAs<Text>();
    return hud;
}

/// The skill volume, emotes, run sound, effects and head widgets that the single-player and the
/// online avatar share, wired to each one's own component kinds; `onSkillVolume` adds to the
/// skill's hit volume before its release is made.
template <class Mover, class AttackT, class SkillT, class EmoteT, class Locomotion, class StatsT,
          class OnSkillVolume>
HeadWidgets wireAvatarActions(Scene& scene, GameObject& root, Animator& animator, Mover& mover,
                              AttackT& attack, SkillT& skill, EmoteT& emote, Locomotion& locomotion,
                              StatsT& stats, Color barColor, OnSkillVolume onSkillVolume) {
    // The box is centred 1.3 ahead and 2.8 deep, so it reaches from 0.1 behind the fighter to 2.7
    // in front. The last argument is false because the ColliderSkill added below is the release
    // here, and two releases would compete for one collider.
    BoxCollider& skillBox = hitVolume(scene, root, "SkillHit", {0, 1.0f, 1.3f}, {2.6f, 1.6f, 2.8f},
                                      GameLayers::PlayerHit, animator, false);
    onSkillVolume(skillBox);
    auto& release = skillBox.gameObject().addComponent<ColliderSkill>();
    release.animator = animator.refAs<Animator>();
    release.targetCollider = skillBox.refAs<Collider>();
    // The `template` keyword is required: the type of `mover` depends on a template parameter, so
    // the compiler would otherwise read the `<` as a comparison. The component types need no
    // common base, only the field names used in this function.
    skill.tpController = mover.template refAs<Mover>();
    skill.animator = animator.refAs<Animator>();
    skill.colliderSkill = release.refAs<ColliderSkill>();
    skill.skillSounds = skillSounds(scene, root);

    emote.animator = animator.refAs<Animator>();
    // One source without a clip serves the four emotes; their clips go into the list below, with
    // emote 1 at index 0.
    emote.audioSource = sound(scene, root, "EmoteSound", nullptr).refAs<AudioSource>();
    for (int i = 1; i <= 4; ++i) emote.emotSounds.push_back(clips::emote(i));
    emote.tp_Controller = mover.template refAs<Mover>();
    emote.attack = attack.template refAs<AttackT>();

    AudioSource& run = sound(scene, root, "RunSound", clips::footsteps(), true);
    run.playOnAwake = true;
    // Set to loop and play on awake but disabled, so a standing avatar is silent from the start.
    // Locomotion gets the reference and with it the means to switch the steps on.
    run.setEnabled(false);
    locomotion.runSound = run.refAs<AudioSource>();
    locomotion.skill = skill.template refAs<SkillT>();

    stats.hitFx = hitEffects(scene, root);
    stats.healingFx = healingEffect(scene, root);
    // Looks for the figure's rig under `root`, so both avatar builders add the figure before they
    // call this function. The widgets are returned because the online avatar hangs more of them on
    // the same canvas.
    const HeadWidgets widgets = headWidgets(scene, root, 2.1f, barColor);
    stats.HealthUI = widgets.root->ref();
    stats.healthBar = widgets.bar->refAs<Image>();
    stats.HealthBarUI = widgets.barGroup->ref();
    stats.knockIcon = widgets.knockIcon->ref();
    stats.nameText = widgets.name->refAs<Text>();
    return widgets;
}

/// A player's body: the solid capsule it walks in and the wider volume blows are felt in.
void addAvatarBody(GameObject& root) {
    // Rotation is frozen so that collisions cannot tip the capsule over; turning is left to the
    // mover. Each capsule's centre is half its height, which puts both bottoms at the root's
    // origin: 0.85 for 1.7 and 0.9 for 1.8.
    root.addComponent<Rigidbody>(Rigidbody::Settings{.mass = 70, .freezeRotation = true});
    root.addComponent<CapsuleCollider>(CapsuleCollider::Settings{
        .radius = 0.35f, .height = 1.7f, .center = {0, 0.85f, 0}, .layer = GameLayers::Player});
    root.addComponent<CapsuleCollider>(CapsuleCollider::Settings{.radius = 0.5f,
                                                                 .height = 1.8f,
                                                                 .center = {0, 0.9f, 0},
                                                                 .isTrigger = true,
                                                                 .layer = GameLayers::Player});
}

// Assembles the single-player avatar. The components are added first and wired afterwards, since
// many of them refer to each other. The figure follows, then the camera, the hit volumes and
// sounds, and last the HUD.
GameObject& buildPlayerAvatar(Scene& scene) {
    GameObject& root = scene.createObject("Player");
    root.setTag("Player");
    addAvatarBody(root);
    auto& animator = root.addComponent<Animator>(avatarController());
    auto& mover = root.addComponent<TP_Controller_Offline>();
    auto& locomotion = root.addComponent<Animation_Controller_Offline>();
    auto& stats = root.addComponent<StatsOffline>();
    auto& attack = root.addComponent<Attack_Offline>();
    auto& skill = root.addComponent<Skill_Offline>();
    auto& emote = root.addComponent<Emot_Offline>();
    auto& healer = root.addComponent<HealingButton>();

    // Dressed in the stored loadout by its Skin_Offline from the first frame.
    const FighterLook look = addFighterLook(scene, root);
    // Dressing needs the meshes and items of the look, so the figure is built on the line above
    // first.
    dressLoadout(root.addComponent<Skin_Offline>(), look);

    // A fixed point 1.6 above the feet, not the figure's head joint, so the mover's reference
    // point does not bob with the animation.
    GameObject& head = scene.createObject("Head", &root);
    head.transform().localPosition = {0, 1.6f, 0};
    GameObject& cameraObj = scene.createObject("FollowCamera", &root);
    // Lower than the camera's own 2 units over the orbit: at the default pitch the sky and the
    // far side of the village stay in view in a fight, and the camera stays under the eaves
    // when it pulls in beside a house. It may pull in close to the head, so that a wall right
    // behind the player never leaves the camera inside the house.
    auto& follow = cameraObj.addComponent<TP_Cam>();
    follow.offset = {0, 0.3f, -5};
    follow.minZoomDistance = 0.6f;
    cameraObj.addComponent<Camera>();
    // Built switched off. The mover gets both the object and its transform, so it can switch the
    // camera on as well as read its direction.
    cameraObj.setActive(false);
    mover.head = head.transformRef();
    mover.cameraTransform = cameraObj.transformRef();
    mover.Camera = cameraObj.ref();

    // Centred 0.95 ahead and 1.3 deep, so a blow reaches from 0.3 to 1.6 in front of the player.
    // The enemy fighter and the online avatar use the same box, which keeps their reach equal.
    attack.Bcollider = hitVolume(scene, root, "WeaponHit", {0, 1.0f, 0.95f}, {1.0f, 1.2f, 1.3f},
                                 GameLayers::PlayerHit, animator, true)
                           .refAs<BoxCollider>();
    attack.attackSounds = swingSounds(scene, root);

    // The empty function means that the skill volume needs nothing extra here. The online avatar
    // uses this place to add its KillCall.
    wireAvatarActions(scene, root, animator, mover, attack, skill, emote, locomotion, stats,
                      Color{0.2f, 0.85f, 0.3f, 1}, [](BoxCollider&) {});
    stats.attack = attack.refAs<Attack_Offline>();

    // Battle music while an enemy is near the player.
    AudioSource& music = sound(scene, root, "BattleMusic", clips::battleMusic(), true);
    music.kind = AudioKind::Music;
    music.volume = 0.6f;
    // The detector sits on the music's own object and holds the source as a reference, so it can
    // control the music without going through the player.
    auto& detect = music.gameObject().addComponent<Detect_Enemy>();
    detect.battleMusic = music.refAs<AudioSource>();

    auto& feedback = root.addComponent<HitFeedback>();
    feedback.player = stats.refAs<StatsOffline>();
    // Without a figure the reference stays empty; the other feedback settings are made all the
    // same.
    if (look.figure) feedback.figure = look.figure->getComponentRef<FigureRig>();
    feedback.numberColor = Color{1, 0.35f, 0.25f, 1};
    feedback.flashColor = Color{1, 0.3f, 0.25f, 1};
    skillLooks(scene, root, look, animator);

    // Comes last because the HUD takes references to the stats, skill, attack and healing
    // components.
    buildHud(scene, root, stats, skill, attack, healer);
    return root;
}

const std::vector<std::string>& villageNames() {
    // Built on first use and kept for the rest of the run, so spawning a fighter does not create
    // the list anew.
    static const std::vector<std::string> names{
        "Budi", "Joko",  "Slamet", "Agus",  "Bambang", "Dedi",  "Eko",      "Wawan",
        "Asep", "Ujang", "Darto",  "Parjo", "Tono",    "Yanto", "Sutrisno", "Komar"};
    return names;
}

/// The body and receiving volume every enemy has.
void enemyBody(GameObject& root, float radius, float height) {
    // Adds a solid capsule and a trigger 0.1 wider around it, both standing on the root's origin
    // since the centre is at half the height. Unlike addAvatarBody it adds no Rigidbody; the
    // callers give enemies a NavMeshAgent to move them.
    root.setTag("Enemy");
    root.addComponent<CapsuleCollider>(CapsuleCollider::Settings{.radius = radius,
                                                                 .height = height,
                                                                 .center = {0, height / 2, 0},
                                                                 .layer = GameLayers::Enemy});
    root.addComponent<CapsuleCollider>(CapsuleCollider::Settings{.radius = radius + 0.1f,
                                                                 .height = height,
                                                                 .center = {0, height / 2, 0},
                                                                 .isTrigger = true,
                                                                 .layer = GameLayers::Enemy});
}

// Assembles an enemy fighter in the same order as the player: body and components, then the
// figure, then the volumes, sounds and widgets that depend on it. The agent's radius repeats the
// body's 0.4, so paths leave room for the capsule; change the two together.
GameObject& buildEnemyFighter(Scene& scene) {
    GameObject& root = scene.createObject("EnemyFighter");
    enemyBody(root, 0.4f, 1.7f);
    auto& agent = root.addComponent<NavMeshAgent>();
    agent.radius = 0.4f;
    auto& animator = root.addComponent<Animator>(fighterController());
    auto& ai = root.addComponent<EnemyAI>();
    auto& stats = root.addComponent<EnemyStats>();
    auto& skin = root.addComponent<EnemySkin>();
    ai.attackRange = 2;

    // A figure built ahead of need when one waits, else one built here.
    auto* stock = scene.findInstance<FigureStock>();
    // Empty in two cases: the scene has no stock, or the stock has no figure to give. Both lead to
    // a figure being built on the spot below, so a spawn does not depend on the stock.
    std::optional<FighterLook> stocked = stock ? stock->take(root) : std::nullopt;
    // The number of objects in the scene is passed as the look's number. Each fighter adds objects
    // of its own, so fighters built one after another get different numbers.
    const FighterLook look =
        stocked ? std::move(*stocked)
                : addFighterLook(scene, root, static_cast<int>(scene.objects().size()));
    // EnemySkin receives the full range of materials, head decorations and weapons together with
    // the meshes to put them on, so the choice of outfit is made there and not in this builder.
    skin.sarungMaterials = sarungMaterials();
    skin.bajuMaterials = bajuMaterials();
    // Parts that the figure lacks are left as empty references.
    if (look.sarung) skin.sarung = look.sarung->refAs<MeshRenderer>();
    if (look.baju) skin.baju = look.baju->refAs<MeshRenderer>();
    for (auto* o : look.headDecorations) skin.hiasanKepalaS.push_back(o->ref());
    for (auto* o : look.weapons) skin.senjataS.push_back(o->ref());

    // The same box as the player's weapon, but on the EnemyHit layer, so that its blows count as
    // an enemy's.
    ai.hitCollider = hitVolume(scene, root, "WeaponHit", {0, 1.0f, 0.95f}, {1.0f, 1.2f, 1.3f},
                               GameLayers::EnemyHit, animator, true)
                         .refAs<BoxCollider>();
    // Reaches from the fighter's centre to 2.4 ahead. Unlike the avatars' skill volume it is
    // released by a ColliderAnimation, the same way as the weapon.
    ai.skillCollider = hitVolume(scene, root, "SkillHit", {0, 1.0f, 1.2f}, {2.2f, 1.6f, 2.4f},
                                 GameLayers::EnemyHit, animator, true)
                           .refAs<BoxCollider>();
    GameObject& cries = scene.createObject("AttackSounds", &root);
    // Uses swing clips 1 and 2 of the three that the avatars have, stored at indices 0 and 1.
    for (int i = 0; i < 2; ++i)
        ai.attackSounds.push_back(
            sound(scene, cries, "Swing" + std::to_string(i), clips::swing(i + 1))
                .refAs<AudioSource>());

    stats.hitFx = hitEffects(scene, root);
    stats.enemyNames = villageNames();
    // The same wiring of head widgets as in wireAvatarActions, written out here because the enemy
    // does not go through that function. A widget added to one place has to be considered in the
    // other.
    const HeadWidgets widgets = headWidgets(scene, root, 2.1f, Color{0.9f, 0.2f, 0.15f, 1});
    stats.HealthUI = widgets.root->ref();
    stats.healthBar = widgets.bar->refAs<Image>();
    stats.HealthBarUI = widgets.barGroup->ref();
    stats.knockIcon = widgets.knockIcon->ref();
    stats.nameText = widgets.name->refAs<Text>();
    auto& feedback = root.addComponent<HitFeedback>();
    feedback.fighter = stats.refAs<EnemyStats>();
    if (look.figure) feedback.figure = look.figure->getComponentRef<FigureRig>();
    skillLooks(scene, root, look, animator);
    return root;
}

struct AnomalyKind {
    const char* name;
    // Size of the body in world units. The height also places the claw, the head widgets, the
    // damage numbers and the point of the death burst.
    float radius, height;
    float acceleration, angularSpeed;
};

// The row is the `kind` that buildAnomaly gets, and the same number picks the figure and the name
// in kAnomalies. The three orders have to agree, or a body would move like another creature.
constexpr AnomalyKind kAnomalyKinds[] = {
    {"Pocong", 0.35f, 1.8f, 4, 180},       // hops: slow to get going, turns stiffly
    {"Genderuwo", 0.6f, 2.4f, 6, 240},     // big and lumbering
    {"Kuntilanak", 0.35f, 1.9f, 12, 540},  // floats, turns at once
};

// `kind` is used as an index without a test, so it must be 0 to 2; registerTemplates passes
// exactly these.
GameObject& buildAnomaly(Scene& scene, int kind) {
    const AnomalyKind& k = kAnomalyKinds[kind];
    GameObject& root = scene.createObject(std::string("Anomaly") + k.name);
    enemyBody(root, k.radius, k.height);
    auto& agent = root.addComponent<NavMeshAgent>();
    agent.radius = k.radius;
    agent.height = k.height;
    agent.acceleration = k.acceleration;
    agent.angularSpeed = k.angularSpeed;
    auto& animator = root.addComponent<Animator>(anomalyController());
    auto& anomaly = root.addComponent<EnemyAnomali>();
    anomaly.attackRange = 2;
    // The figure built ahead of need when one of this kind waits, else one built here.
    auto* stock = scene.findInstance<FigureStock>();
    // The right side runs only when a stock exists. With no stock, or when it has nothing of this
    // kind, the figure is built here.
    if (!stock || !stock->takeAnomaly(root, kind)) addAnomalyLook(scene, root, kind);
    // The claw's height follows the body: 0.55 of 2.4 puts it at 1.32 for the Genderuwo, and 0.99
    // for the Pocong at 1.8. It reaches from 0.2 to 1.6 ahead whatever the kind.
    anomaly.hitCollider = hitVolume(scene, root, "Claw", {0, k.height * 0.55f, 0.9f},
                                    {1.2f, 1.2f, 1.4f}, GameLayers::EnemyHit, animator, true)
                              .refAs<BoxCollider>();
    anomaly.hitFx = hitEffects(scene, root);
    // Placed 0.25 above the body's height, so at 2.65 for the Genderuwo. Just the bar is connected
    // below; the knock icon stays hidden as headWidgets left it.
    const HeadWidgets widgets =
        headWidgets(scene, root, k.height + 0.25f, Color{0.6f, 0.2f, 0.8f, 1});
    widgets.name->gameObject().setActive(false);  // anomalies carry no name
    anomaly.healthBar = widgets.bar->refAs<Image>();
    // Refers to the burst by its template name, so the name has to be registered, as
    // registerTemplates does, before an anomaly dies.
    anomaly.deathFX = TemplateRef{std::string(kDeathBurst)};
    // Marks the middle of the body, 1.2 up for a height of 2.4, so the burst starts there and not
    // at the feet.
    GameObject& marker = scene.createObject("DeathFxPoint", &root);
    marker.transform().localPosition = {0, k.height * 0.5f, 0};
    anomaly.spawnFxDeath = marker.transformRef();
    auto& feedback = root.addComponent<HitFeedback>();
    feedback.anomaly = anomaly.refAs<EnemyAnomali>();
    // The anomaly's look hands back no figure here, so the rig is searched for under the root,
    // whether it was taken from the stock or just built. If there is none the reference stays
    // empty.
    feedback.figure = root.getComponentInChildren<FigureRig>()
                          ? root.getComponentInChildren<FigureRig>()->refAs<FigureRig>()
                          : Ref<FigureRig>();
    feedback.numberHeight = k.height + 0.2f;
    return root;
}

GameObject& buildDeathBurst(Scene& scene) {
    GameObject& root = scene.createObject("DeathBurst");
    root.addComponent<ParticleEffect>(ParticleSettings{.burstCount = 80,
                                                       .lifetime = 1.4f,
                                                       .speed = 5,
                                                       .spread = 1,
                                                       .gravity = -2,
                                                       .startSize = 0.3f,
                                                       .endSize = 0.05f,
                                                       .startColor = {0.3f, 0.05f, 0.4f, 1},
                                                       .endColor = {0.05f, 0.05f, 0.05f, 0},
                                                       .playOnAwake = true});
    // A particle lives 1.4 seconds, so the burst has faded about 0.6 seconds before its object is
    // removed. A longer lifetime above needs a longer time here, or the effect is cut off.
    root.addComponent<RemoveAfter>().seconds = 2;
    return root;
}

/// The online avatar: one copy per room user on every client. The owned copy moves, fights and
/// sees through the follow camera; the others follow what arrives. Every copy wears the same
/// widgets over its head: name, bar, kill count, verified badge and knock icon.
GameObject& buildOnlineAvatar(Scene& scene) {
    GameObject& root = scene.createObject("OnlineAvatar");
    root.addComponent<net::NetAvatar>();
    addAvatarBody(root);
    auto& animator = root.addComponent<Animator>(avatarController());
    auto& mover = root.addComponent<TP_Controller>();
    auto& locomotion = root.addComponent<Animation_Controller>();
    auto& stats = root.addComponent<Stats>();
    auto& attack = root.addComponent<Attack>();
    auto& skill = root.addComponent<Skill>();
    auto& emote = root.addComponent<Emot>();
    // Dressed in its owner's loadout, which reaches the other copies through Skin.
    dressLoadout(root.addComponent<Skin>(), addFighterLook(scene, root));

    GameObject& head = scene.createObject("Head", &root);
    head.transform().localPosition = {0, 1.6f, 0};
    GameObject& cameraObj = scene.createObject("FollowCamera", &root);
    // Keeps the camera component's own offset and zoom limits, where the single-player avatar sets
    // lower and closer ones.
    cameraObj.addComponent<TP_Cam>();
    cameraObj.addComponent<Camera>();
    // Off on every copy when built. Copies of other players therefore bring no active camera into
    // the scene.
    cameraObj.setActive(false);
    mover.head = head.transformRef();
    mover.cameraTransform = cameraObj.transformRef();
    mover.Camera = cameraObj.ref();
    // The head's pose reaches the other copies, where a marker follows it.
    GameObject& lookAt = scene.createObject("TargetLook", &root);
    lookAt.addComponent<TargetLook>().cameraTarget = head.transformRef();

    BoxCollider& weapon = hitVolume(scene, root, "WeaponHit", {0, 1.0f, 0.95f}, {1.0f, 1.2f, 1.3f},
                                    GameLayers::PlayerHit, animator, true);
    // KillCall goes on the volume's object, next to the collider that strikes, and points at this
    // avatar's Stats. The skill volume gets one as well, so kills with either are credited to the
    // same place.
    weapon.gameObject().addComponent<KillCall>().stats = stats.refAs<Stats>();
    attack.Bcollider = weapon.refAs<BoxCollider>();
    attack.attackSounds = swingSounds(scene, root);

    // The function passed in runs after the skill volume is made and before its release is added.
    // The returned widgets are needed for the kill count and the badge below.
    const HeadWidgets widgets = wireAvatarActions(
        scene, root, animator, mover, attack, skill, emote, locomotion, stats,
        Color{0.85f, 0.2f, 0.15f, 1}, [&](BoxCollider& skillBox) {
            skillBox.gameObject().addComponent<KillCall>().stats = stats.refAs<Stats>();
        });
    // Added to the shared head canvas, so the count moves with the name and the bar. It starts at
    // "0" so that there is something to read before the first kill.
    stats.killText = text(scene, *widgets.root, "Kills", Place{.offset = {66, 0}, .size = {40, 20}},
                          "0", 14, TextAlignment::MiddleLeft, Color{1, 0.85f, 0.3f, 1})
                         .refAs<Text>();
    GameObject& badge =
        widget(scene, *widgets.root, "Verified", Place{.offset = {-66, 20}, .size = {20, 20}});
    badge.addComponent<Image>().color = Color{0.2f, 0.6f, 1, 1};
    // Hidden at first; Stats gets the reference and can show it.
    badge.setActive(false);
    stats.verifiedIcon = badge.ref();
    stats.attack = attack.refAs<Attack>();
    return root;
}

}  // namespace

// Stores the builders without running them; an object comes into being when a template is asked
// for by name. The names come from shared constants, so a spawner and this list cannot drift apart
// in spelling.
void registerTemplates(ContentRegistry& registry) {
    registry.addTemplate(std::string(kPlayerAvatar), buildPlayerAvatar);
    registry.addTemplate(std::string(kEnemyFighter), buildEnemyFighter);
    // One builder serves three names. `i` is captured by value because the stored function
    // outlives the loop, and the return type is spelled out because a deduced one would drop the
    // reference and try to return a copy of the object.
    for (int i = 0; i < 3; ++i)
        registry.addTemplate(std::string(kAnomalies[i]),
                             [i](Scene& s) -> GameObject& { return buildAnomaly(s, i); });
    registry.addTemplate(std::string(kDeathBurst), buildDeathBurst);
    registry.addTemplate(std::string(kOnlineAvatar), buildOnlineAvatar);
}

}  // namespace laga::content

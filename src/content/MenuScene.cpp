/*
 * Builds the main menu and the page for a kicked player in code, object by object. Helpers create
 * widgets or scene objects, add components and return references, and buildMenuScene wires those
 * references into the components that act on them: SetName, SettingsManager, the shops, BackKey
 * and ControllerUI. Buttons act either through a lambda or through a method of a component, named
 * by a string. The order of the build matters: a component's targets must exist before its fields
 * are filled, and the shops must be built before the walk that gathers their back buttons. The
 * platform object is shared with the playable scenes.
 */
#include "content/Scenes.h"

#include "content/BackKey.h"
#include "content/Controllers.h"
#include "content/Looks.h"
#include "content/Overlays.h"
#include "content/ServicePanels.h"
#include "content/ShopPad.h"
#include "content/ShopScreens.h"
#include "content/UiBuild.h"
#include "content/VillageModels.h"
#include "cosmetics/Skin_Local.h"
#include "foundation/ControllerUI.h"
#include "foundation/Platform.h"
#include "foundation/SFX.h"
#include "foundation/StatsMenu.h"
#include "online/SetName.h"
#include "platform/anim/Animator.h"
#include "platform/app/AppControl.h"
#include "content/ClipLibrary.h"
#include "platform/render/Camera.h"
#include "services/Blink.h"
#include "services/FPS.h"
#include "services/LeaderboardManager.h"
#include "services/Scene.h"
#include "services/SettingsManager.h"
#include "services/SkyboxRotator.h"

namespace laga::content {

// Copies the android and windows flags of the launch settings into a Platform component. In a
// scene without an AppControl service both flags keep the component's own defaults.
GameObject& buildPlatform(Scene& scene) {
    GameObject& o = scene.createObject("Platform");
    auto& p = o.addComponent<Platform>();
    if (const auto* app = scene.service<AppControl>()) {
        p.android = app->launch().android;
        p.windows = app->launch().windows;
    }
    return o;
}

// The AudioSource goes on first, on the same object, because SFX plays through a reference to it.
// The caller keeps the returned SFX to hand it to other components.
SFX& buildSoundCues(Scene& scene) {
    GameObject& o = scene.createObject("SFX");
    auto& source = o.addComponent<AudioSource>();
    auto& sfx = o.addComponent<SFX>();
    sfx.audioSource = source.refAs<AudioSource>();
    // Positions matter in this list: 0 is the refusal, 1 the success, 2 the equip sound. Add new
    // clips at the end, or the existing ones move to other indices.
    sfx.audioClips = {clips::uiRefusal(), clips::uiSuccess(), clips::uiEquip()};
    return sfx;
}

namespace {

/// Where the menu's links lead.
constexpr const char* kHomePage = "https://laga-kampung.example/";
constexpr const char* kHelpPage = "https://laga-kampung.example/bantuan";

// One entry of the menu's left column. Only the height varies: y counts from the middle of the
// parent, positive upwards. The button is returned so that the caller can attach its click action
// in the same statement.
Button& menuButton(Scene& scene, GameObject& parent, std::string name, float y, std::string label) {
    return button(scene, parent, std::move(name),
                  Place{.anchor = {0, 0.5f}, .offset = {200, y}, .size = {320, 58}},
                  std::move(label));
}

/// The settings panel: the two quality buttons with their labels.
GameObject& buildSettingsPanel(Scene& scene, GameObject& ui) {
    // Built in the order title, rows, manager, close button, and switched off as the last step.
    GameObject& panelObj =
        widget(scene, ui, "SettingsPanel",
               Place{.anchor = {0.5f, 0.5f}, .offset = {160, -20}, .size = {520, 300}});
    panelObj.addComponent<Panel>().color = Color{0.12f, 0.08f, 0.05f, 0.92f};
    text(scene, panelObj, "Title",
         Place{.anchor = {0.5f, 1}, .offset = {0, -36}, .size = {480, 44}}, "Pengaturan", 30);
    // A row's label and button share one anchor height, which keeps them level. On a panel 300
    // high, 0.62 and 0.38 lie at 186 and 114, so the two rows are 72 apart.
    text(scene, panelObj, "TextureLabel",
         Place{.anchor = {0, 0.62f}, .offset = {130, 0}, .size = {220, 40}}, "Tekstur", 22,
         TextAlignment::MiddleLeft);
    text(scene, panelObj, "GraphicsLabel",
         Place{.anchor = {0, 0.38f}, .offset = {130, 0}, .size = {220, 40}}, "Grafis", 22,
         TextAlignment::MiddleLeft);
    // Both quality buttons start with an empty label; the text is SettingsManager's to write,
    // through the references set below.
    Button& textureButton =
        button(scene, panelObj, "TextureQualityButton",
               Place{.anchor = {1, 0.62f}, .offset = {-130, 0}, .size = {200, 48}}, "");
    Button& graphicsButton =
        button(scene, panelObj, "GraphicsQualityButton",
               Place{.anchor = {1, 0.38f}, .offset = {-130, 0}, .size = {200, 48}}, "");
    // On an object of its own that is always active, so that it wakes with the menu and the
    // labels are set before the panel is first opened.
    auto& settings = scene.createObject("SettingsManager").addComponent<SettingsManager>();
    settings.textureQualityButton = textureButton.refAs<Button>();
    settings.graphicsQualityButton = graphicsButton.refAs<Button>();
    // The label is found by name and used without a check, so button() must keep giving its object
    // a child called "Label" that carries a Text.
    settings.textureQualityText =
        textureButton.gameObject().findChild("Label")->getComponentRef<Text>();
    settings.graphicsQualityText =
        graphicsButton.gameObject().findChild("Label")->getComponentRef<Text>();
    // Starts at "High" textures and "Medium" graphics (quality level 3).
    settings.textureQualityIndex = 2;
    settings.graphicsQualityIndex = 2;
    Button& close =
        button(scene, panelObj, "Close",
               Place{.anchor = {0.5f, 0}, .offset = {0, 40}, .size = {160, 44}}, "Tutup");
    // The listener holds a Ref and tests it, so a click after the panel is gone does nothing
    // instead of touching a dead object.
    Ref<GameObject> self = panelObj.ref();
    close.onClick.addListener([self] {
        if (self) self->setActive(false);
    });
    // Starts closed. The menu's "Pengaturan" button flips the active state, so the same button
    // opens and closes it.
    panelObj.setActive(false);
    return panelObj;
}

/// The view behind the menu: a corner of the village and a villager in the loadout the
/// profile keeps.
MenuShopParts buildMenuBackdrop(Scene& scene) {
    static const GroundPath paths[] = {{{-3, 0, -20}, {2, 0, 20}, 3}};
    // The models returned here are dropped, where the playable village passes them to addSolids.
    // The backdrop therefore gets no colliders or navigation obstacles from that step; it is only
    // looked at.
    buildGround(scene, 60, paths);
    buildHouse(scene, {-7, 0, 9}, 160, 1);
    buildHouse(scene, {9, 0, 12}, -150, 2);
    buildTree(scene, {4, 0, 5}, 20, 0);
    buildTree(scene, {-12, 0, 2}, 70, 1);
    buildKentongan(scene, {-3.5f, 0, 3}, 200);
    GameObject& villager = scene.createObject("MenuFighter");
    villager.transform().setPosition({1.6f, 0, 0});
    // Seen from the villager the camera lies at (-1.2, -4.2) on the ground, a heading of about 196
    // degrees with +z as forward, so a yaw of 200 turns the face to the viewer. Moving either one
    // means adjusting this angle.
    villager.transform().setRotation(Quat::euler(0, 200));
    villager.addComponent<Animator>(avatarController());
    auto& skin = villager.addComponent<Skin_Local>();
    // addFighterLook runs first, being an argument: the look has to exist before the loadout can
    // be put on it.
    dressLoadout(skin, addFighterLook(scene, villager));
    GameObject& cam = scene.createObject("MenuCamera");
    cam.transform().setPosition({0.4f, 1.7f, -4.2f});
    cam.transform().lookAt({0.9f, 1.1f, 0});
    cam.addComponent<Camera>();
    // Plain pointers to objects the scene owns, so they are good only while those objects live.
    // The wallet is still missing and is filled in by buildMenuScene before the shops use the
    // parts.
    return {.camera = &cam, .villager = &villager, .villagerSkin = &skin};
}

}  // namespace

// Components that others refer to are kept in local references (sfx, menu, setName, nav,
// shopParts) and connected as soon as both ends exist.
void buildMenuScene(Scene& scene) {
    buildPlatform(scene);
    SFX& sfx = buildSoundCues(scene);
    addVillageEnvironment(scene);
    scene.createObject("FPS").addComponent<FPS>();
    scene.createObject("Sky").addComponent<SkyboxRotator>();
    scene.createObject("Leaderboard").addComponent<LeaderboardManager>();
    MenuShopParts shopParts = buildMenuBackdrop(scene);

    GameObject& ui = canvas(scene, "MenuCanvas");
    panel(scene, ui, "Title", Place{.anchor = {0.5f, 1}, .offset = {0, -70}, .size = {640, 90}},
          Color{0.35f, 0.18f, 0.05f, 0.85f});
    text(scene, ui, "TitleText", Place{.anchor = {0.5f, 1}, .offset = {0, -70}, .size = {640, 90}},
         "LAGA KAMPUNG", 52);

    GameObject& wallet = widget(scene, ui, "Wallet",
                                Place{.anchor = {1, 1}, .offset = {-170, -60}, .size = {300, 90}});
    wallet.addComponent<Panel>().color = Color{0, 0, 0, 0.45f};
    text(scene, wallet, "CoinLabel",
         Place{.anchor = {0, 0.75f}, .offset = {70, 0}, .size = {120, 36}}, "Koin", 20,
         TextAlignment::MiddleLeft);
    Text& coin = text(scene, wallet, "CoinTxt",
                      Place{.anchor = {1, 0.75f}, .offset = {-70, 0}, .size = {120, 36}}, "0", 24,
                      TextAlignment::MiddleRight, Color{1, 0.85f, 0.3f, 1});
    text(scene, wallet, "KillLabel",
         Place{.anchor = {0, 0.25f}, .offset = {70, 0}, .size = {120, 36}}, "Kill", 20,
         TextAlignment::MiddleLeft);
    Text& kill = text(scene, wallet, "KillTxt",
                      Place{.anchor = {1, 0.25f}, .offset = {-70, 0}, .size = {120, 36}}, "0", 24,
                      TextAlignment::MiddleRight);
    // This one StatsMenu serves three users: it holds the coin and kill texts, SetName reaches it
    // through Stats, and the shops get it as their wallet.
    GameObject& stats = scene.createObject("StatsMenu");
    auto& menu = stats.addComponent<StatsMenu>();
    menu.CoinTxt = coin.refAs<Text>();
    menu.KillTxt = kill.refAs<Text>();

    // The name and the paid rename.
    GameObject& naming = widget(
        scene, ui, "Naming", Place{.anchor = {1, 1}, .offset = {-250, -170}, .size = {460, 110}});
    naming.addComponent<Panel>().color = Color{0, 0, 0, 0.45f};
    InputField& rename = inputField(scene, naming, "InputNama",
                                    Place{.anchor = {0.5f, 0.72f}, .size = {420, 40}}, "Nama baru");
    GameObject& nameSetter = scene.createObject("SetName");
    // Created before its button because the label below reads the price from it. Its own
    // references follow further down, once the first-run panel has been built.
    auto& setName = nameSetter.addComponent<SetName>();
    Button& renameButton =
        button(scene, naming, "GantiNama", Place{.anchor = {0.5f, 0.25f}, .size = {420, 40}},
               "Ganti nama (" + std::to_string(setName.HargaGantiNama) + " koin)");
    // The method is given as a string, so the compiler won't notice if ChangeName is renamed in
    // SetName; the same holds for the other addMethodCall lines.
    renameButton.onClick.addMethodCall(setName, "ChangeName");

    // The menu's buttons; the shops and online play come later.
    auto& nav = scene.createObject("SceneButtons").addComponent<game::Scene>();
    // The column runs from 120 down to -230 in steps of 70. Buttons are 58 high, which leaves a
    // gap of 12; a new entry needs a step of its own.
    menuButton(scene, ui, "MainSendiri", 120, "Main Sendiri")
        .onClick.addMethodCall(nav, "OpenScene", {std::string("Offline")});
    // Visible but switched off, and without a click action: enabling it takes a listener as well
    // as the flag.
    Button& online = menuButton(scene, ui, "MainOnline", 50, "Main Online (segera)");
    online.interactable = false;
    // No listener is attached here, since the button itself is passed to buildShopScreens.
    Button& shops = menuButton(scene, ui, "Toko", -20, "Toko");
    GameObject& settingsPanel = buildSettingsPanel(scene, ui);
    Ref<GameObject> settingsRef = settingsPanel.ref();
    menuButton(scene, ui, "Pengaturan", -90, "Pengaturan").onClick.addListener([settingsRef] {
        if (settingsRef) settingsRef->setActive(!settingsRef->activeSelf());
    });
    menuButton(scene, ui, "Situs", -160, "Situs & Bantuan")
        .onClick.addMethodCall(nav, "OpenUrl", {std::string(kHomePage)});
    menuButton(scene, ui, "Keluar", -230, "Keluar").onClick.addMethodCall(nav, "Exit");
    button(scene, ui, "Bantuan", Place{.anchor = {1, 0}, .offset = {-90, 40}, .size = {140, 40}},
           "Bantuan ?")
        .onClick.addMethodCall(nav, "OpenUrl", {std::string(kHelpPage)});

    // A welcome notice that hides itself.
    GameObject& notice = widget(scene, ui, "Notice",
                                Place{.anchor = {0.5f, 0}, .offset = {0, 90}, .size = {620, 50}});
    notice.addComponent<Panel>().color = Color{0.1f, 0.35f, 0.15f, 0.85f};
    text(scene, notice, "Text", Place{.size = {600, 44}},
         "Selamat datang di kampung! Pilih Main Sendiri.", 20);
    notice.addComponent<Blink>().blinkTime = 5;

    // The first-run naming panel, opened by SetName on the very first start.
    GameObject& firstRun = widget(scene, ui, "PanelGantiNama", Place{.size = {560, 260}});
    firstRun.addComponent<Panel>().color = Color{0.2f, 0.1f, 0.04f, 0.96f};
    text(scene, firstRun, "Title",
         Place{.anchor = {0.5f, 1}, .offset = {0, -44}, .size = {520, 50}}, "Siapa namamu, jagoan?",
         30);
    text(scene, firstRun, "Hint", Place{.anchor = {0.5f, 0.62f}, .size = {520, 30}},
         "3 sampai 15 huruf. Gratis untuk pertama kali.", 18, TextAlignment::MiddleCenter,
         Color{1, 1, 1, 0.8f});
    InputField& firstName = inputField(scene, firstRun, "InputNamaAwal",
                                       Place{.anchor = {0.5f, 0.42f}, .size = {420, 44}}, "Nama");
    Button& save = button(scene, firstRun, "Simpan",
                          Place{.anchor = {0.5f, 0.15f}, .size = {200, 46}}, "Simpan");
    // The free counterpart of the rename button: this one calls SetNameFree, the other ChangeName,
    // both on the same SetName object.
    save.onClick.addMethodCall(setName, "SetNameFree");
    // Hidden before the scene starts; SetName receives a reference to it just below and can open
    // it from there.
    firstRun.setActive(false);

    // The two input fields stay separate: inputNama belongs to the paid rename, inputNamaAwal to
    // the first-run panel.
    setName.inputNama = rename.refAs<InputField>();
    setName.inputNamaAwal = firstName.refAs<InputField>();
    setName.Stats = menu.refAs<StatsMenu>();
    setName.panelGantiNama = firstRun.ref();
    setName.sfx = sfx.refAs<SFX>();

    // What the naming says (a refusal, a success), on screen for a moment; drawn over the
    // first-run panel, under it on the screen.
    GameObject& namingNotice =
        widget(scene, ui, "NamingNotice",
               Place{.anchor = {0.5f, 0}, .offset = {0, 160}, .size = {520, 52}});
    namingNotice.addComponent<Panel>().color = Color{0.16f, 0.1f, 0.06f, 0.94f};
    // Empty at the start, because SetName is given both the notice object and this text and
    // supplies the words when there is something to say.
    Text& namingText = text(scene, namingNotice, "Text", Place{.size = {500, 46}}, "", 22,
                            TextAlignment::MiddleCenter, Color{1, 0.88f, 0.45f, 1});
    namingNotice.addComponent<Blink>().blinkTime = 2.5f;
    namingNotice.setActive(false);
    setName.notice = namingNotice.ref();
    setName.noticeText = namingText.refAs<Text>();

    // The four shops, opened by the shop button; they hide the menu's widgets while open.
    shopParts.wallet = &menu;
    // Needs the finished shopParts, wallet included, and has to come before the walk below, which
    // would otherwise find no shop pads under the canvas.
    buildShopScreens(scene, ui, shops, shopParts);

    // Esc leaves an open shop (as its back button does) or closes the settings panel; the
    // first-run naming panel stays until a name is chosen.
    auto& back = scene.createObject("BackKey").addComponent<BackKey>();
    // Only the settings panel is listed. Leaving the first-run panel out is what keeps Esc from
    // closing it.
    back.panels.push_back(settingsPanel.ref());
    // A lambda can't call itself by name, so it receives itself as the first argument. It visits
    // an object, then its children to any depth, and skips pads that have no back button.
    auto collect = [&back](auto& self, GameObject& o) -> void {
        if (auto* pad = o.getComponent<ShopPad>(); pad && pad->back)
            back.backButtons.push_back(pad->back);
        for (GameObject* child : o.children()) self(self, *child);
    };
    collect(collect, ui);  // the shops are closed (inactive) now, so walked, not looked up

    GameObject& controls = scene.createObject("Controls");
    const Overlays overlays = buildControlOverlays(scene, ui);
    // The menu is played with the mouse; Esc only closes a panel here.
    if (GameObject* keys = overlays.desktop->findChild("Keys"))
        keys->getComponent<Text>()->text = "Klik untuk memilih  |  Esc menutup panel";
    auto& cui = controls.addComponent<ControllerUI>();
    // Both overlays are handed over whatever the platform; nothing in this function picks one of
    // them.
    cui.ControlMobile = overlays.mobile->ref();
    cui.ControlDekstop = overlays.desktop->ref();

    buildServicePanels(scene);
}

// A page of its own with a message and a single button, which calls Relog. It has no platform
// object, sound cues or backdrop, so nothing added here can count on them.
void buildKickPage(Scene& scene) {
    GameObject& ui = canvas(scene, "KickCanvas");
    panel(scene, ui, "Panel", Place{.size = {620, 260}}, Color{0.25f, 0.05f, 0.03f, 0.95f});
    text(scene, ui, "Message", Place{.offset = {0, 50}, .size = {580, 80}},
         "Kamu dikeluarkan dari kampung ini.", 30);
    // game::Scene is a component with navigation methods such as Relog and OpenScene; it is a
    // different type from the Scene being filled.
    auto& nav = scene.createObject("SceneButtons").addComponent<game::Scene>();
    scene.createObject("BackKey").addComponent<BackKey>();  // a screen, not play: no pause menu
    button(scene, ui, "Relog", Place{.offset = {0, -60}, .size = {260, 56}}, "Masuk lagi")
        .onClick.addMethodCall(nav, "Relog");
}

}  // namespace laga::content

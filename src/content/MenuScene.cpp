#include "content/Scenes.h"

#include "content/Overlays.h"
#include "content/UiBuild.h"
#include "foundation/ControllerUI.h"
#include "foundation/Platform.h"
#include "foundation/SFX.h"
#include "foundation/StatsMenu.h"
#include "platform/app/AppControl.h"
#include "platform/audio/ClipLibrary.h"

namespace laga::content {

GameObject& buildPlatform(Scene& scene) {
    GameObject& o = scene.createObject("Platform");
    auto& p = o.addComponent<Platform>();
    if (const auto* app = scene.service<AppControl>()) {
        p.android = app->launch().android;
        p.windows = app->launch().windows;
    }
    return o;
}

SFX& buildSoundCues(Scene& scene) {
    GameObject& o = scene.createObject("SFX");
    auto& source = o.addComponent<AudioSource>();
    auto& sfx = o.addComponent<SFX>();
    sfx.audioSource = source.refAs<AudioSource>();
    sfx.audioClips = {clips::uiRefusal(), clips::uiSuccess(), clips::uiEquip()};
    return sfx;
}

void buildMenuScene(Scene& scene) {
    buildPlatform(scene);
    buildSoundCues(scene);

    GameObject& ui = canvas(scene, "MenuCanvas");
    panel(scene, ui, "Title", Place{.anchor = {0.5f, 1}, .offset = {0, -70}, .size = {640, 90}},
          Color{0.35f, 0.18f, 0.05f, 0.85f});
    text(scene, ui, "TitleText", Place{.anchor = {0.5f, 1}, .offset = {0, -70}, .size = {640, 90}},
         "LAGA KAMPUNG", 52);

    GameObject& wallet = widget(scene, ui, "Wallet",
                                Place{.anchor = {1, 1}, .offset = {-170, -60}, .size = {300, 90}});
    wallet.addComponent<Panel>().color = Color{0, 0, 0, 0.45f};
    text(scene, wallet, "CoinLabel", Place{.anchor = {0, 0.75f}, .offset = {70, 0}, .size = {120, 36}},
         "Koin", 20, TextAlignment::MiddleLeft);
    Text& coin = text(scene, wallet, "CoinTxt",
                      Place{.anchor = {1, 0.75f}, .offset = {-70, 0}, .size = {120, 36}}, "0", 24,
                      TextAlignment::MiddleRight, Color{1, 0.85f, 0.3f, 1});
    text(scene, wallet, "KillLabel", Place{.anchor = {0, 0.25f}, .offset = {70, 0}, .size = {120, 36}},
         "Kill", 20, TextAlignment::MiddleLeft);
    Text& kill = text(scene, wallet, "KillTxt",
                      Place{.anchor = {1, 0.25f}, .offset = {-70, 0}, .size = {120, 36}}, "0", 24,
                      TextAlignment::MiddleRight);
    GameObject& stats = scene.createObject("StatsMenu");
    auto& menu = stats.addComponent<StatsMenu>();
    menu.CoinTxt = coin.refAs<Text>();
    menu.KillTxt = kill.refAs<Text>();

    GameObject& controls = scene.createObject("Controls");
    const Overlays overlays = buildControlOverlays(scene, ui);
    auto& cui = controls.addComponent<ControllerUI>();
    cui.ControlMobile = overlays.mobile->ref();
    cui.ControlDekstop = overlays.desktop->ref();
}

}  // namespace laga::content

/*
 * Builds the menu's version label, two notices, a no-connection banner and the components behind
 * them. The widgets are made here and handed as references to their component: Control_Version
 * gets the label and both notices, InternetChecker gets the banner. The notices and the banner
 * start inactive, so they stay unseen until something switches them on. Button clicks reach
 * Control_Version by method name, except for the one that just closes the update notice.
 */
#include "content/ServicePanels.h"

#include "content/UiBuild.h"
#include "platform/app/AppControl.h"
#include "services/AdMobInterstitial.h"
#include "services/Control_Version.h"
#include "services/InternetChecker.h"

namespace laga::content {

namespace {

/// A notice: a panel with a title, a body text and room for buttons at the bottom.
GameObject& notice(Scene& scene, GameObject& ui, std::string name, float y, std::string title,
                   Text*& body) {
    // The body text starts empty and is handed back through `body`, because the caller has to wire
    // it to the component as well as the panel itself.
    GameObject& o =
        widget(scene, ui, std::move(name), Place{.offset = {20, y}, .size = {560, 225}});
    o.addComponent<Panel>().color = Color{0.2f, 0.1f, 0.04f, 0.97f};
    text(scene, o, "Title", Place{.anchor = {0.5f, 1}, .offset = {0, -30}, .size = {520, 44}},
         std::move(title), 28, TextAlignment::MiddleCenter, Color{1, 0.85f, 0.3f, 1});
    body = &text(scene, o, "Body", Place{.anchor = {0.5f, 0.55f}, .size = {520, 100}}, "", 19,
                 TextAlignment::MiddleCenter);
    o.setActive(false);
    return o;
}

}  // namespace

void buildServicePanels(Scene& scene) {
    GameObject& ui = canvas(scene, "ServicesCanvas", RenderMode::ScreenSpace, nullptr, 5);

    Text& version = text(scene, ui, "VersiText",
                         Place{.anchor = {0, 1}, .offset = {110, -18}, .size = {200, 30}}, "", 18,
                         TextAlignment::MiddleLeft, Color{1, 1, 1, 0.8f});

    GameObject& versionObj = scene.createObject("ControlVersion");
    auto& control = versionObj.addComponent<Control_Version>();
    control.versi_game = kGameVersion;
    control.versiText = version.refAs<Text>();

    Text* updateBody = nullptr;
    GameObject& update = notice(scene, ui, "Update_Popup", 115, "Versi baru tersedia!", updateBody);
    // The method is bound by its name as a string, so renaming OpenLinkUpdate in Control_Version
    // has to be matched here; the compiler does not compare the two.
    button(scene, update, "Perbarui",
           Place{.anchor = {0.5f, 0}, .offset = {-110, 40}, .size = {200, 48}}, "Perbarui")
        .onClick.addMethodCall(control, "OpenLinkUpdate");
    // The click comes long after this function has returned, so the listener holds a Ref by value
    // and tests it before use, in case the notice has been destroyed.
    Ref<GameObject> updateRef = update.ref();
    button(scene, update, "Nanti",
           Place{.anchor = {0.5f, 0}, .offset = {110, 40}, .size = {200, 48}}, "Nanti",
           Color{0.3f, 0.25f, 0.2f, 0.95f})
        .onClick.addListener([updateRef] {
            if (updateRef) updateRef->setActive(false);
        });
    control.Update_Popup = update.ref();
    control.descriptionText = updateBody->refAs<Text>();

    Text* infoBody = nullptr;
    // At y = -120 and 225 high this notice ends at -7.5, while the update notice at y = 115 begins
    // at 2.5, so both can be open without overlapping.
    GameObject& info = notice(scene, ui, "Informasi_Popup", -120, "Informasi", infoBody);
    button(scene, info, "OK", Place{.anchor = {0.5f, 0}, .offset = {0, 40}, .size = {200, 48}},
           "OK")
        .onClick.addMethodCall(control, "openLinkInformation");
    control.Informasi_Popup = info.ref();
    control.InformasiText = infoBody->refAs<Text>();

    GameObject& offline = widget(scene, ui, "NoInternet",
                                 Place{.anchor = {0.5f, 0}, .offset = {20, 90}, .size = {640, 80}});
    offline.addComponent<Panel>().color = Color{0.45f, 0.08f, 0.05f, 0.95f};
    text(scene, offline, "Title", Place{.anchor = {0.5f, 0.7f}, .size = {620, 36}},
         "Tidak ada koneksi internet", 26);
    text(scene, offline, "Hint", Place{.anchor = {0.5f, 0.28f}, .size = {620, 30}},
         "Periksa Wi-Fi atau data selulermu. Kami coba lagi otomatis.", 18,
         TextAlignment::MiddleCenter, Color{1, 1, 1, 0.85f});
    offline.setActive(false);
    auto& checker = scene.createObject("InternetChecker").addComponent<InternetChecker>();
    checker.noInternetUI = offline.ref();
    // The launch options replace the checker's address only when the service exists and the option
    // is not empty; otherwise the component's own default stays.
    if (const auto* app = scene.service<AppControl>(); app && !app->launch().probeUrl.empty())
        checker.probeUrl = app->launch().probeUrl;

    scene.createObject("AdMobInterstitial").addComponent<AdMobInterstitial>();
}

}  // namespace laga::content

/*
 * Brings the configuration service up, fetches the remote keys and turns the answer into panels,
 * texts and stored advert settings. The steps in start are chained: initialisation, then
 * subscription and key list, then the fetch, whose completion runs ApplyRemoteConfig. That method
 * keeps the links in fields which the two button methods read later, so a press before then uses
 * whatever the fields already hold.
 */
#include "services/Control_Version.h"

#include <fmt/format.h>

#include "platform/app/AppControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/http/HttpPump.h"
#include "platform/store/ProfileStore.h"

namespace laga {

std::string formatVersion(float value) {
    return fmt::format("{}", value);  // shortest form that reads back the same: 1, 1.25
}

void Control_Version::start() {
    RemoteConfig* config = scene().service<RemoteConfig>();
    if (!config) return;
    HttpPump::ensure(scene());
    config->initialize(refAs<Control_Version>(), [this, config](bool ok, const std::string& error) {
        if (!ok) {
            log().error("Control_Version: unhandled error in the start-up step: " + error);
            return;
        }
        // Subscription and key list come before the fetch, so its completion finds a listener.
        config->onFetchCompleted(refAs<Control_Version>(),
                                 [this](const ConfigFetchResponse& r) { ApplyRemoteConfig(r); });
        config->expect(kKeys);
        config->fetch({}, {});
        // The label needs only the local number, so it does not wait for the fetch, but it does
        // depend on the start-up step having succeeded.
        if (versiText) versiText->text = "Versi " + formatVersion(versi_game);
    });
}

void Control_Version::ApplyRemoteConfig(const ConfigFetchResponse& /*response*/) {
    RemoteConfig* config = scene().service<RemoteConfig>();
    if (!config) return;
    const float v = config->getFloat("game_version", 0);
    const std::string description = config->getString("version_description", "");
    remoteLinkGame = config->getString("link_game", "");
    update_popup = config->getBool("update_popup", false);
    informasi_popup = config->getBool("informasi_popup", false);
    const std::string information = config->getString("informasi_description", "");
    informasiLink = config->getString("informasi_link", "");
    tampilkan_ads = config->getBool("tampilkan_ads", false);
    appId = config->getString("app_id", "");
    interId = config->getString("inter_id", "");

    if (auto* store = scene().service<ProfileStore>()) {
        // Only the exact text "True" lets the advert component start, so the flag is stored as
        // that word.
        store->setString("tampilkan_ads", tampilkan_ads ? "True" : "False");
        store->setString("app_id", appId);
        store->setString("inter_id", interId);
        store->save();
    }

    // A false flag changes nothing here, so a panel that is already open stays open.
    if (informasi_popup) {
        if (Informasi_Popup) Informasi_Popup->setActive(true);
        if (InformasiText) InformasiText->text = information;
    }

    // Equal versions count as up to date: for a build of 1.25, a remote 1.25 hides the panel,
    // while 1.5 shows it if update_popup is true. With that flag false, a newer version leaves the
    // panel as it was.
    if (v > versi_game) {
        if (update_popup) {
            log().info("Update tersedia! Versi terbaru: " + formatVersion(v));
            if (Update_Popup) Update_Popup->setActive(true);
            if (descriptionText) descriptionText->text = description;
        }
    } else if (Update_Popup) {
        Update_Popup->setActive(false);
    }
}

void Control_Version::OpenLinkUpdate() {
    if (auto* app = scene().service<AppControl>()) app->openUrl(remoteLinkGame);
}

void Control_Version::openLinkInformation() {
    if (informasiLink.empty()) {
        if (Informasi_Popup) Informasi_Popup->setActive(false);
        return;
    }
    if (auto* app = scene().service<AppControl>()) app->openUrl(informasiLink);
}

void Control_Version::reflect(FieldVisitor& v) {
    v.field("versi_game", versi_game);
    v.ref("Update_Popup", Update_Popup);
    v.ref("Informasi_Popup", Informasi_Popup);
    v.ref("descriptionText", descriptionText);
    v.ref("InformasiText", InformasiText);
    v.field("remoteLinkGame", remoteLinkGame);
    v.field("informasiLink", informasiLink);
    v.field("appId", appId);
    v.field("interId", interId);
    v.field("update_popup", update_popup);
    v.field("informasi_popup", informasi_popup);
    v.field("tampilkan_ads", tampilkan_ads);
    v.ref("versiText", versiText);
}

// Built on the first call and shared by all instances, since the table is static.
const MethodTable& Control_Version::methods() const {
    static const MethodTable table =
        MethodTable()
            .add("OpenLinkUpdate", &Control_Version::OpenLinkUpdate)
            .add("openLinkInformation", &Control_Version::openLinkInformation);
    return table;
}

}  // namespace laga

#pragma once
// The menu's version label, update notice and information notice, and the advert settings
// passed on to the profile store, all from the remote configuration.

#include <array>
#include <string>

#include "platform/config/RemoteConfig.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace laga {

class Control_Version : public Component {
    LAGA_COMPONENT(Control_Version)
public:
    /// The version number of this build. Set on the scene object.
    float versi_game = 0;
    Ref<GameObject> Update_Popup;     ///< the update notice panel
    Ref<GameObject> Informasi_Popup;  ///< the information notice panel
    Ref<Text> descriptionText;        ///< body text of the update notice
    Ref<Text> InformasiText;          ///< body text of the information notice
    std::string remoteLinkGame;       ///< opened by the update notice's button ("link_game")
    std::string informasiLink;     ///< opened by the information notice's button; empty closes it
    std::string appId;             ///< from "app_id"; passed on to the profile store
    std::string interId;           ///< from "inter_id"; passed on to the profile store
    bool update_popup = false;     ///< whether a newer version may be announced
    bool informasi_popup = false;  ///< whether the information notice is shown
    bool tampilkan_ads = false;    ///< whether interstitial adverts are shown
    Ref<Text> versiText;           ///< shows the build's version

    /// The remote keys, in the order they are read, with their types.
    static constexpr std::array<ConfigKey, 10> kKeys{{
        {"game_version", ConfigType::Float},
        {"version_description", ConfigType::String},
        {"link_game", ConfigType::String},
        {"update_popup", ConfigType::Bool},
        {"informasi_popup", ConfigType::Bool},
        {"informasi_description", ConfigType::String},
        {"informasi_link", ConfigType::String},
        {"tampilkan_ads", ConfigType::Bool},
        {"app_id", ConfigType::String},
        {"inter_id", ConfigType::String},
    }};

    /// Starts the configuration service; once it is up, subscribes `ApplyRemoteConfig`,
    /// requests a fetch and shows the version. Does nothing without the service.
    void start() override;
    /// Reads the keys, writes the advert settings to the profile store (saved at once) and
    /// updates the notices.
    void ApplyRemoteConfig(const ConfigFetchResponse& response);
    /// Opens `remoteLinkGame` with the app's link opener; the notice stays open.
    void OpenLinkUpdate();
    /// Closes the information notice when it has no link; otherwise opens the link.
    void openLinkInformation();

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

/// `value` in the general number format, without trailing zeros ("1", "1.25").
std::string formatVersion(float value);

}  // namespace laga

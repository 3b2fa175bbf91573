#pragma once
// One interstitial advert per creation, when the stored advert setting allows it: starts the
// advert client, loads an advert for the stored unit and shows it as soon as it has loaded.

#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/AdsClient.h"
#include "platform/core/Component.h"

namespace laga {

class AdMobInterstitial : public Component {
    LAGA_COMPONENT(AdMobInterstitial)
public:
    /// The advert unit; replaced by the profile key "inter_id" once the client has started.
    std::string _adUnitId;
    /// The loaded advert, if any.
    std::shared_ptr<InterstitialAd> _interstitialAd;

    /// The app's advertising application identifier that `setId` stores (fixed in the build).
    static constexpr std::string_view kAppId = "laga-kampung-house-ads";

    /// Starts the advert client when the profile key "tampilkan_ads" is exactly "True".
    void start() override;
    /// Drops any held advert and loads a new one for `_adUnitId`.
    void LoadInterstitialAd();
    /// Shows the held advert if it can be shown; otherwise logs an error.
    void ShowInterstitialAd();
    /// Stores `kAppId` under "appid", saves the store and logs the value read back.
    void setId();

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

}  // namespace laga

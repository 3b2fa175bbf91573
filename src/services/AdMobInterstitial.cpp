/*
 * Loads an interstitial advert and shows it as soon as it arrives, provided the profile store
 * turns adverts on. Control runs from start through initialization and loading to showing, with
 * loading and showing begun from the callback of the step before. The unit ID and the held advert
 * are the state passed between those steps. The method table also lets loading, showing and
 * storing the app ID be called by name.
 */
#include "services/AdMobInterstitial.h"

#include "platform/core/Scene.h"
#include "platform/http/HttpPump.h"
#include "platform/store/ProfileStore.h"

namespace laga {

void AdMobInterstitial::start() {
    auto* store = scene().service<ProfileStore>();
    auto* ads = scene().service<AdsClient>();
    if (!store || !ads) return;
    // Only the exact text "True" goes on; a missing key reads as empty and stops here.
    if (store->getString("tampilkan_ads", "") != "True") return;
    HttpPump::ensure(scene());
    ads->initialize(refAs<AdMobInterstitial>(), [this](const AdsInitStatus& /*status*/) {
        // The ID has to be in place before LoadInterstitialAd(), which passes it to the request.
        if (auto* s = scene().service<ProfileStore>()) _adUnitId = s->getString("inter_id", "");
        log().info("AdMob initialized. id : " + _adUnitId);
        LoadInterstitialAd();
    });
}

void AdMobInterstitial::LoadInterstitialAd() {
    // Dropping the old advert first means that a failed load leaves none held.
    if (_interstitialAd) {
        _interstitialAd->destroy();
        _interstitialAd.reset();
    }
    auto* ads = scene().service<AdsClient>();
    if (!ads) return;
    ads->loadInterstitial(_adUnitId, AdRequest{}, refAs<AdMobInterstitial>(),
                          [this](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                              // A null advert counts as a failure even without an error; the
                              // logged reason is then empty.
                              if (!ad || error) {
                                  log().error("Interstitial ad failed to load: " +
                                              (error ? error->toString() : std::string()));
                                  return;
                              }
                              log().info("Interstitial ad loaded.");
                              // Stored before showing, because ShowInterstitialAd() works on the
                              // member.
                              _interstitialAd = std::move(ad);
                              ShowInterstitialAd();
                          });
}

void AdMobInterstitial::ShowInterstitialAd() {
    if (_interstitialAd && _interstitialAd->canShowAd()) {
        _interstitialAd->show(scene());
        return;
    }
    log().error("Interstitial ad is not ready yet.");
}

void AdMobInterstitial::setId() {
    auto* store = scene().service<ProfileStore>();
    if (!store) return;
    store->setString("appid", kAppId);
    store->save();
    log().info("App ID Disimpan: " + store->getString("appid", ""));
}

void AdMobInterstitial::reflect(FieldVisitor& v) {
    v.field("_adUnitId", _adUnitId);
    bool loaded =
        _interstitialAd != nullptr;  // the advert itself isn't a field; whether one is held is
    v.field("_interstitialAd", loaded);
}

const MethodTable& AdMobInterstitial::methods() const {
    // Built once, on the first call, and shared by all instances.
    static const MethodTable table =
        MethodTable()
            .add("LoadInterstitialAd", &AdMobInterstitial::LoadInterstitialAd)
            .add("ShowInterstitialAd", &AdMobInterstitial::ShowInterstitialAd)
            .add("setId", &AdMobInterstitial::setId);
    return table;
}

}  // namespace laga

#pragma once
// The interstitial advert client, backed by the game's own advert service: start-up, loading
// an interstitial for an advert unit, and the loaded advert (can it be shown, show, destroy).
// Completions are delivered on the game thread through the HttpClient.
//
// Wire format: GET <base>/ads/interstitial?unit=ID answers a JSON object
// {"title": text, "link": http(s) address or "", "image": base64 PNG}.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/Picture.h"

namespace laga {

class Scene;
class GameObject;

/// Why an advert didn't load; English.
struct AdError {
    std::string message;
    [[nodiscard]] const std::string& toString() const { return message; }
};

/// An advert request; it carries no options.
struct AdRequest {};

/// What start-up reports.
struct AdsInitStatus {
    bool ready = false;
    std::string description;
};

/// What an interstitial shows.
struct InterstitialContent {
    std::string title;
    std::string link;  ///< http(s) address, or empty
    std::shared_ptr<const PictureData> picture;
};

struct AdsSettings {
    /// The service's base address ("http://host:port").
    std::string baseUrl;
    /// Seconds before the close button appears on a shown advert.
    float closeDelay = 3;
    HttpLimits limits{
        .connectSeconds = 5, .totalSeconds = 10, .maxBodyBytes = 512 * 1024, .maxRedirects = 3};
};

/// A loaded interstitial. It can be shown once; shown, it is a full-screen panel over the
/// scene with the title, the picture, a link button and (after `closeDelay`) a close button.
class InterstitialAd {
public:
    InterstitialAd(InterstitialContent content, float closeDelay)
        : content_(std::move(content)), closeDelay_(closeDelay) {}

    [[nodiscard]] const InterstitialContent& content() const { return content_; }
    /// Loaded, not yet shown and not destroyed.
    [[nodiscard]] bool canShowAd() const { return !shown_ && !destroyed_; }
    /// Puts the panel over `scene`. Does nothing if it can't be shown.
    void show(Scene& scene);
    /// Removes the panel if it is up; the advert can't be shown afterwards.
    void destroy();
    [[nodiscard]] bool shown() const { return shown_; }
    /// The panel's root object while it is up, else null.
    [[nodiscard]] GameObject* panel() const { return panel_.get(); }

private:
    InterstitialContent content_;
    float closeDelay_;
    bool shown_ = false;
    bool destroyed_ = false;
    Ref<GameObject> panel_;
};

class AdsClient {
public:
    using InitHandler = std::function<void(const AdsInitStatus&)>;
    using LoadHandler =
        std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)>;

    /// `http` must outlive this client.
    AdsClient(HttpClient& http, AdsSettings settings);

    /// Start-up: `done` runs at the next delivery of the HTTP client, if `to` is alive.
    void initialize(Recipient to, InitHandler done);
    /// Loads an interstitial for `unitId`; `done` gets the advert or an error, on the game
    /// thread, if `to` is still alive.
    void loadInterstitial(std::string_view unitId, const AdRequest& request, Recipient to,
                          LoadHandler done);
    /// Adverts asked for so far.
    [[nodiscard]] int loadsRequested() const { return loads_; }

private:
    HttpClient& http_;
    AdsSettings settings_;
    int loads_ = 0;
};

/// Decodes a PNG (or another format stb_image reads) of at most 1024 × 1024 pixels; null if
/// it isn't one.
std::shared_ptr<PictureData> decodePicture(std::string_view bytes);

}  // namespace laga

/*
 * Fetches an advert over HTTP and shows it as a full-screen panel. loadInterstitial() asks for
 * JSON, checks the answer step by step and hands the caller either a finished InterstitialAd or an
 * AdError. The picture is decoded during loading, so show() only has to build scene objects from
 * content already held. show() remembers the panel's root, which destroy() removes later if it
 * still exists. initialize() judges the configured address by its scheme alone and reports the
 * result through the HTTP client's post().
 */
#include "platform/ads/AdsClient.h"

#include <fmt/format.h>
#include <stb_image.h>

#include <nlohmann/json.hpp>

#include "platform/ads/InterstitialPanel.h"
#include "platform/app/AppControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace laga {

using nlohmann::json;

namespace {

// In pixels. Together with four bytes per pixel it caps a decoded picture at 1024 × 1024 × 4
// bytes, or 4 MiB.
constexpr int kMaxPictureSide = 1024;

std::string percentEncode(std::string_view s) {
    std::string out;
    // The bytes are taken as unsigned because std::isalnum is undefined for negative values. A
    // space becomes "%20", and a multi-byte UTF-8 character becomes one escape per byte.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out.push_back(static_cast<char>(c));
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

/// Standard base64 without line breaks; nullopt on any other character.
std::optional<std::string> base64Decode(std::string_view in) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : in) {
        // Padding ends the input, and bits that do not fill a byte are dropped: "TQ==" gives 12
        // bits, of which 8 become "M" and 4 are left over.
        if (c == '=') break;
        const int v = value(c);
        if (v < 0) return std::nullopt;
        // Each character adds six bits at the low end, and a byte is taken from the top once eight
        // are pending. For "TW" the values 19 and 22 make 1238; shifted right by 4 that is 77, the
        // letter "M". Older bits may overflow out of the unsigned buffer, since only the pending
        // ones are read.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    return out;
}

bool isWebLink(std::string_view s) {
    return s.starts_with("http://") || s.starts_with("https://");
}

GameObject& rectObject(Scene& scene, GameObject* parent, std::string name, Vec2 anchorMin,
                       Vec2 anchorMax, Vec2 offset, Vec2 size) {
    GameObject& o = scene.createObject(std::move(name), parent);
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.anchoredPosition = offset;
    r.sizeDelta = size;
    return o;
}

GameObject& labelledButton(Scene& scene, GameObject& parent, std::string name, Vec2 anchor,
                           Vec2 offset, Vec2 size, std::string label, Color color) {
    // Passing the same anchor as minimum and maximum pins the button to one point with a fixed
    // size, while its label below spans from {0, 0} to {1, 1} with no size of its own.
    GameObject& o = rectObject(scene, &parent, std::move(name), anchor, anchor, offset, size);
    o.addComponent<Panel>().color = color;
    o.addComponent<Button>();
    GameObject& l = rectObject(scene, &o, "Label", {0, 0}, {1, 1}, {}, {});
    auto& t = l.addComponent<Text>();
    t.text = std::move(label);
    t.fontSize = 22;
    t.alignment = TextAlignment::MiddleCenter;
    return o;
}

}  // namespace

std::shared_ptr<PictureData> decodePicture(std::string_view bytes) {
    // The 16 MiB limit also keeps the size within the int that stb_image takes.
    if (bytes.empty() || bytes.size() > (1u << 24)) return nullptr;
    int w = 0, h = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // Only the header is read here, so a picture with too large a side is refused before memory
    // for its pixels is allocated.
    if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels))
        return nullptr;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return nullptr;
    // The final 4 forces RGBA output whatever the file holds; channels still reports the file's
    // own count and must not be used to size the buffer.
    stbi_uc* pixels =
        stbi_load_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    auto out = std::make_shared<PictureData>();
    out->width = w;
    out->height = h;
    // The cast comes first so that the whole product is computed in std::size_t; a 2 × 3 picture
    // copies 24 bytes. After the copy, stb_image's buffer must go back through its own free
    // function.
    out->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return out;
}

void InterstitialAd::show(Scene& scene) {
    if (!canShowAd()) return;
    shown_ = true;
    scene.build([&] {
        GameObject& root = scene.createObject("Interstitial");
        auto& canvas = root.addComponent<Canvas>();
        canvas.sortOrder = 1000;  // over every canvas of the game
        auto& rootRect = root.addComponent<RectTransform>();
        rootRect.anchorMin = {0, 0};
        rootRect.anchorMax = {1, 1};
        rootRect.sizeDelta = {0, 0};
        GameObject& back = rectObject(scene, &root, "Backdrop", {0, 0}, {1, 1}, {}, {});
        back.addComponent<Panel>().color = Color{0.05f, 0.04f, 0.03f, 0.97f};
        back.addComponent<Button>();  // swallows clicks meant for the game underneath

        GameObject& title =
            rectObject(scene, &root, "Title", {0.5f, 1}, {0.5f, 1}, {0, -70}, {1000, 80});
        auto& t = title.addComponent<Text>();
        t.text = content_.title;
        t.fontSize = 40;
        t.alignment = TextAlignment::MiddleCenter;

        GameObject& pic =
            rectObject(scene, &root, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {420, 420});
        if (content_.picture) {
            // Keep the picture's proportions inside a 420 × 420 box.
            const float w = static_cast<float>(content_.picture->width);
            const float h = static_cast<float>(content_.picture->height);
            // The longer side becomes 420: an 800 × 400 picture gets s = 0.525 and shows at 420 ×
            // 210, and a 210 × 210 one is doubled. decodePicture() refuses sides of zero, so its
            // results cannot cause a division by zero.
            const float s = 420.0f / std::max(w, h);
            pic.getComponent<RectTransform>()->sizeDelta = {w * s, h * s};
            pic.addComponent<Picture>().data = content_.picture;
        }

        if (!content_.link.empty()) {
            GameObject& link = labelledButton(scene, root, "Link", {0.5f, 0}, {0, 70}, {360, 58},
                                              "Lihat", Color{0.78f, 0.42f, 0.12f, 0.95f});
            // Copied into the listener because a click comes after show() has returned and must
            // not depend on this advert still existing.
            const std::string url = content_.link;
            Scene* s = &scene;
            link.getComponent<Button>()->onClick.addListener([s, url] {
                if (auto* app = s->service<AppControl>()) app->openUrl(url);
            });
        }

        GameObject& close = labelledButton(scene, root, "Close", {1, 1}, {-70, -50}, {100, 50}, "X",
                                           Color{0.3f, 0.3f, 0.3f, 0.95f});
        // The listener holds a Ref, not a plain reference, so it can test that the root still
        // exists before destroying it.
        Ref<GameObject> rootRef = root.ref();
        Scene* s = &scene;
        close.getComponent<Button>()->onClick.addListener([s, rootRef] {
            if (rootRef) s->destroy(*rootRef);
        });
        // Nothing here shows the button again; that is left to InterstitialPanel, which receives
        // both the button and the delay.
        close.setActive(false);
        auto& panel = root.addComponent<InterstitialPanel>();
        panel.closeDelay = closeDelay_;
        panel.closeButton = close.ref();
        panel_ = root.ref();
    });
}

void InterstitialAd::destroy() {
    destroyed_ = true;
    // The pointer is null if the advert was never shown or the player has already closed the
    // panel, as the close button destroys the root without touching panel_.
    if (GameObject* p = panel_.get()) p->scene().destroy(*p);
    panel_.reset();
}

AdsClient::AdsClient(HttpClient& http, AdsSettings settings)
    : http_(http), settings_(std::move(settings)) {}

void AdsClient::initialize(Recipient to, InitHandler done) {
    const bool web = isWebLink(settings_.baseUrl);
    AdsInitStatus status{.ready = web,
                         .description = web ? "ready"
                                            : fmt::format("the advert service address \"{}\" is "
                                                          "not an http or https address",
                                                          settings_.baseUrl)};
    // The result comes through the handler in both cases; a wrong address is reported with ready
    // set to false, not thrown.
    http_.post(std::move(to), [done = std::move(done), status] {
        if (done) done(status);
    });
}

void AdsClient::loadInterstitial(std::string_view unitId, const AdRequest& /*request*/,
                                 Recipient to, LoadHandler done) {
    // Counts requests started, including those that fail later.
    ++loads_;
    HttpRequest req;
    std::string base = settings_.baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Trailing slashes were stripped from the base, so exactly one separates it from the path
    // however the setting was written. The unit id is encoded so that characters such as "&"
    // cannot split the query.
    req.url = base + "/ads/interstitial?unit=" + percentEncode(unitId);
    req.headers.push_back({"Accept", "application/json"});
    // Copied so that the response handler captures no pointer to this client.
    const float closeDelay = settings_.closeDelay;
    http_.send(std::move(req), settings_.limits, std::move(to),
               [done = std::move(done), closeDelay](const HttpResponse& r) {
                   if (!done) return;
                   const auto fail = [&](std::string why) {
                       done(nullptr, AdError{std::move(why)});
                   };
                   // With exceptions turned off, a malformed body yields a value for which
                   // is_object() is false. Parsing comes before the outcome test so that a failed
                   // request can still add the service's own "error" text to the message.
                   const json j = json::parse(r.body, nullptr, false);
                   if (r.outcome != HttpOutcome::Success) {
                       std::string why = fmt::format("{}: {}", toString(r.outcome), r.error);
                       if (j.is_object() && j.contains("error") && j["error"].is_string())
                           why += " (" + j["error"].get<std::string>() + ")";
                       fail(std::move(why));
                       return;
                   }
                   // Title and image are required. The link is optional: a missing one, or one
                   // that is not http or https, leaves the field empty and the panel gets no link
                   // button.
                   if (!j.is_object() || !j.contains("title") || !j["title"].is_string() ||
                       !j.contains("image") || !j["image"].is_string()) {
                       fail("the advert service's answer is not an advert");
                       return;
                   }
                   InterstitialContent c;
                   c.title = j["title"].get<std::string>();
                   if (j.contains("link") && j["link"].is_string() &&
                       isWebLink(j["link"].get_ref<const std::string&>()))
                       c.link = j["link"].get<std::string>();
                   const auto bytes = base64Decode(j["image"].get_ref<const std::string&>());
                   // Invalid base64 and an undecodable or oversized picture both end as null and
                   // share one failure below.
                   c.picture = bytes ? decodePicture(*bytes) : nullptr;
                   if (!c.picture) {
                       fail("the advert's picture is not a readable PNG");
                       return;
                   }
                   // The handler gets either an advert with no error or, through fail(), a null
                   // advert with an error.
                   done(std::make_shared<InterstitialAd>(std::move(c), closeDelay), std::nullopt);
               });
}

}  // namespace laga

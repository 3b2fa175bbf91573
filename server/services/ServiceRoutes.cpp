/*
 * Serves the game's configuration and its house adverts over HTTP. `mountServiceRoutes` registers
 * two handlers that outlive the call, so what they need is captured by value or held in a shared
 * pointer. The configuration handler reads the file, checks that it parses and tags it with
 * `entityTag` before choosing between 304 and the full body. The advert handler takes turns
 * through a list that `houseAds` builds once, with `housePicture` drawing each image and `base64`
 * making it fit for JSON. Refusals go through `sendError`, so they share one JSON shape.
 */
#include "server/services/ServiceRoutes.h"

#include <fmt/format.h>
#include <httplib.h>
#include <stb_image_write.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace laga::server {

using nlohmann::json;

namespace {

// Packs three bytes into 24 bits and emits them as four 6-bit letters; one or two bytes left over
// are padded with '=' to a full group of four. Empty input gives an empty string.
std::string base64(std::string_view in) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < in.size(); i += 3) {
        // The casts to unsigned char keep bytes from 0x80 up from being sign-extended over the
        // other bits of the group.
        const unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                           (static_cast<unsigned char>(in[i + 1]) << 8) |
                           static_cast<unsigned char>(in[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(v >> s) & 63]);
    }
    // "M" leaves one byte and gives "TQ=="; "Ma" leaves two and gives "TWE=".
    if (i < in.size()) {
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(i + 1 < in.size() ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

struct Rgb {
    uint8_t r, g, b;
};

/// A 96 × 96 badge: a woven two-colour batik-like pattern in a round frame.
std::string housePicture(Rgb a, Rgb b, int motif) {
    constexpr int n = 96;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The half-pixel offset puts the centre between pixels 47 and 48, so dx runs evenly
            // from -47.5 to 47.5.
            const float dx = x - n / 2.0f + 0.5f, dy = y - n / 2.0f + 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // An 8-pixel checkerboard whose colours are swapped wherever the wave product exceeds
            // 0.3. `motif` flips the checker's parity and shifts the wave, so each advert gets its
            // own pattern.
            const bool weave = ((x / 8 + y / 8 + motif) % 2 == 0) ^
                               (std::sin((x + motif * 7) * 0.4f) * std::cos(y * 0.4f) > 0.3f);
            Rgb c = weave ? a : b;
            // The order matters: the first test paints everything beyond radius 44 brown, the
            // second then blackens what lies beyond 47, which leaves a ring about 3 pixels wide.
            // Alpha is 0 beyond 47, so the corners are transparent.
            if (r > 44) c = Rgb{40, 24, 12};
            if (r > 47) c = Rgb{0, 0, 0};
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = r > 47 ? 0 : 255;
        }
    std::string png;
    // The encoder hands its output to the callback, which appends it to `png` through the context
    // pointer. The last argument is the row stride, 96 * 4 = 384 bytes.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
        },
        &png, n, n, 4, px.data(), n * 4);
    return png;
}

struct HouseAd {
    std::string title;
    std::string link;
    std::string pictureBase64;
};

// The list is built at the first call, and the language makes that initialisation thread-safe.
// Later calls only read it, so handlers may share the reference without a lock.
const std::vector<HouseAd>& houseAds() {
    static const std::vector<HouseAd> ads = [] {
        std::vector<HouseAd> v;
        v.push_back({"Sarung baru di Toko Sarung! Tampil gagah di kampung.",
                     "https://laga-kampung.example/toko",
                     base64(housePicture({200, 60, 30}, {240, 190, 80}, 0))});
        v.push_back({"Versi baru Laga Kampung sudah ada. Perbarui sekarang!",
                     "https://laga-kampung.example/unduh",
                     base64(housePicture({30, 90, 160}, {220, 220, 235}, 1))});
        v.push_back({"Gabung komunitas Laga Kampung: cari lawan dan teman.",
                     "https://laga-kampung.example/komunitas",
                     base64(housePicture({40, 130, 60}, {230, 210, 150}, 2))});
        return v;
    }();
    return ads;
}

void sendError(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(json{{"error", message}}.dump(), "application/json");
}

}  // namespace

// Mixes in one byte at a time, with the multiplication wrapping modulo 2^64. Equal bodies give
// equal tags; zero padding keeps the hash at 16 digits, and the quotes are part of the returned
// value.
std::string entityTag(std::string_view body) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : body) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return fmt::format("\"{:016x}\"", h);
}

void mountServiceRoutes(httplib::Server& server, const std::filesystem::path& dataDir) {
    const std::filesystem::path configPath = dataDir / "config.json";
    server.Get("/config", [configPath](const httplib::Request& req, httplib::Response& res) {
        // Binary mode keeps the bytes as they are on disk, so the tag and the body sent both
        // describe the file itself.
        std::ifstream in(configPath, std::ios::binary);
        if (!in) {
            sendError(res, 404, "no configuration is published (config.json is missing)");
            return;
        }
        std::stringstream s;
        s << in.rdbuf();
        const std::string body = s.str();
        // Checked before the tag is set, so a broken file is answered without an ETag.
        if (!json::accept(body)) {
            std::cerr << "laga services: " << configPath.string()
                      << " is not valid JSON; answering 500 until it is fixed\n";
            sendError(res, 500, "the published configuration is not valid JSON");
            return;
        }
        const std::string tag = entityTag(body);
        res.set_header("ETag", tag);
        res.set_header("Cache-Control", "no-cache");
        // The ETag is already set here, so the 304 carries it too. A request without the header
        // yields an empty string, which can't equal a quoted tag and so gets the full body.
        if (req.get_header_value("If-None-Match") == tag) {
            res.status = 304;
            return;
        }
        res.set_content(body, "application/json");
    });

    // Shared by all clients and atomic because the server may run handlers on several threads at
    // once.
    auto next = std::make_shared<std::atomic<unsigned>>(0);
    server.Get("/ads/interstitial", [next](const httplib::Request& req, httplib::Response& res) {
        const std::string unit = req.get_param_value("unit");
        if (unit != kHouseAdUnit) {
            sendError(res, 404, fmt::format("no advert for the unit \"{}\"", unit));
            return;
        }
        const auto& ads = houseAds();
        // fetch_add returns the value before the increment, so with three adverts the requests get
        // 0, 1, 2, 0 and so on. Requests for an unknown unit return earlier and don't use up a
        // turn.
        const HouseAd& ad = ads[next->fetch_add(1) % ads.size()];
        res.set_header("Cache-Control", "no-store");
        res.set_content(
            json{{"title", ad.title}, {"link", ad.link}, {"image", ad.pictureBase64}}.dump(),
            "application/json");
    });
}

}  // namespace laga::server

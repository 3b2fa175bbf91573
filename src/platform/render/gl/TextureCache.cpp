/*
 * Keys textures by a hash of pattern, variant and colours. The first texture() call for a key
 * stores a one-pixel entry and queues a copy of the material; update() collects finished mip
 * chains, hands them to upload() and then fills the free worker slots from the queue. The workers
 * touch no GL state, so every GL call here needs the context current on the calling thread. Both
 * sampling setters go through applySampling(), which upload() also calls, so late textures get the
 * current settings.
 */
#include "platform/render/gl/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/render/gl/GlUtil.h"

namespace laga::gl {

namespace {

// Clamping first keeps the cast in range: 0.6 gives 153, and 1.7 gives 255 instead of wrapping.
uint8_t byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// The result depends on the order of the calls, so swapping two colours of a material gives
// another key.
uint64_t mixHash(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

/// What makes two materials paint the same image.
uint64_t patternKey(const Material& m) {
    // Colours enter the key as bytes, so shades that round to the same 8-bit values share one
    // texture.
    uint64_t h = static_cast<uint64_t>(m.pattern) * 1315423911ull;
    h = mixHash(h, static_cast<uint64_t>(m.variant));
    for (const Color& c : {m.baseColor, m.patternColor, m.accentColor}) {
        h = mixHash(h, byte(c.r));
        h = mixHash(h, byte(c.g));
        h = mixHash(h, byte(c.b));
        h = mixHash(h, byte(c.a));
    }
    return h;
}

GLuint solidTexture(Color c) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    const uint8_t px[4] = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // With the top level capped at 0 the texture is complete without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return id;
}

}  // namespace

TextureCache::TextureCache() {
    grey_ = solidTexture({0.6f, 0.6f, 0.6f, 1});
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
    // Software rasterisers filter anisotropically on the CPU, at seconds per frame: skip it.
    if (softwareRenderer()) maxAnisotropy_ = 1;
    // hardware_concurrency() may return 0, which the floor of 2 covers; 8 threads give 7 jobs,
    // leaving one for the game thread.
    maxJobs_ = std::max(2, static_cast<int>(std::thread::hardware_concurrency()) - 1);
}

TextureCache::~TextureCache() {
    // Waits for the workers before the GL names are freed; queued paintings that never started are
    // simply dropped.
    for (Job& j : running_) j.result.wait();
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &grey_);
}

// Ask again each frame instead of keeping the name: upload() deletes the one-pixel texture and
// puts a new name in the entry.
GLuint TextureCache::texture(const Material* material) {
    if (!material) return grey_;
    const uint64_t key = patternKey(*material);
    auto it = entries_.find(key);
    if (it != entries_.end()) return it->second.id;
    Entry e;
    e.id = solidTexture(material->baseColor);
    entries_.emplace(key, e);
    // The material is copied, so the caller's pointer need not outlive this call.
    queued_.emplace_back(key, *material);
    return e.id;
}

void TextureCache::update() {
    for (std::size_t i = 0; i < running_.size();) {
        Job& j = running_[i];
        // A zero timeout only polls, so a slow painting never stalls the frame.
        if (j.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        const std::vector<TextureImage> chain = j.result.get();
        if (auto it = entries_.find(j.key); it != entries_.end()) upload(it->second, chain);
        // The erase moves the next job into slot i, so i stays where it is.
        running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    while (!queued_.empty() && static_cast<int>(running_.size()) < maxJobs_) {
        auto [key, material] = std::move(queued_.front());
        queued_.pop_front();
        // Plain cloth only needs a faint grain: a small image does.
        const int size = material.pattern == Pattern::Plain ? 64 : 256;
        // The lambda captures by value because it outlives this loop pass.
        running_.push_back({key, std::async(std::launch::async, [material, size] {
                                return buildMipChain(makePatternTexture(material, size));
                            })});
    }
}

void TextureCache::upload(Entry& e, const std::vector<TextureImage>& chain) {
    // With an empty chain the entry keeps its one-pixel texture.
    if (chain.empty()) return;
    glDeleteTextures(1, &e.id);
    glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t level = 0; level < chain.size(); ++level)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, chain[level].width,
                     chain[level].height, 0, GL_RGBA, GL_UNSIGNED_BYTE, chain[level].rgba.data());
    e.levels = static_cast<int>(chain.size());
    e.ready = true;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, e.levels - 1);
    applySampling(e);
}

void TextureCache::applySampling(Entry& e) const {
    // One-pixel entries have no mip levels to skip; upload() calls this again once the real image
    // is in.
    if (!e.ready) return;
    glBindTexture(GL_TEXTURE_2D, e.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, mipBaseLevel(mipmapLimit_, e.levels));
    if (maxAnisotropy_ > 1)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        std::clamp(anisotropy_, 1.0f, maxAnisotropy_));
}

void TextureCache::setMipmapLimit(int limit) {
    if (limit == mipmapLimit_) return;
    mipmapLimit_ = limit;
    for (auto& [key, e] : entries_) applySampling(e);
}

void TextureCache::setAnisotropy(float anisotropy) {
    if (anisotropy == anisotropy_) return;
    anisotropy_ = anisotropy;
    for (auto& [key, e] : entries_) applySampling(e);
}

}  // namespace laga::gl

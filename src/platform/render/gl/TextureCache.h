#pragma once
// Pattern textures on the GPU: one mipmapped texture per distinct pattern (materials that differ
// only in name or scale share it). Images are painted on worker threads and uploaded on the
// game thread; until then a material draws with a one-pixel texture of its base colour.

#include <epoxy/gl.h>

#include <cstdint>
#include <deque>
#include <future>
#include <unordered_map>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/PatternTexture.h"

namespace laga::gl {

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture to draw `material` with (a placeholder while its pattern is painted; a grey
    /// one for null).
    GLuint texture(const Material* material);
    /// Uploads finished paintings and starts queued ones. Once per frame.
    void update();
    /// Skips the top `limit` mip levels of every texture (GL_TEXTURE_BASE_LEVEL).
    void setMipmapLimit(int limit);
    /// Anisotropic filtering, 1 = off (clamped to what the driver allows).
    void setAnisotropy(float anisotropy);
    /// Paintings not yet uploaded.
    [[nodiscard]] int pending() const { return static_cast<int>(running_.size() + queued_.size()); }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        GLuint id = 0;
        int levels = 1;
        bool ready = false;
    };
    struct Job {
        uint64_t key;
        std::future<std::vector<TextureImage>> result;
    };
    void upload(Entry& e, const std::vector<TextureImage>& chain);
    void applySampling(Entry& e) const;

    std::unordered_map<uint64_t, Entry> entries_;
    std::deque<std::pair<uint64_t, Material>> queued_;
    std::vector<Job> running_;
    GLuint grey_ = 0;
    int mipmapLimit_ = 0;
    float anisotropy_ = 1;
    float maxAnisotropy_ = 1;
    int maxJobs_ = 2;
};

}  // namespace laga::gl

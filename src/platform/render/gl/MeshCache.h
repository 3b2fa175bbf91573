#pragma once
// Meshes on the GPU: one vertex array per live mesh, made on first draw and dropped once the
// mesh is gone.

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace laga::gl {

class MeshCache {
public:
    struct Gpu {
        std::weak_ptr<const Mesh> mesh;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        /// Centre and radius of the mesh's bounding sphere, mesh space.
        Vec3 centre;
        float radius = 0;
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    /// The GPU copy of `mesh`, uploaded now if needed; null for an empty mesh.
    const Gpu* get(const MeshRef& mesh);
    /// Frees the copies of meshes that no longer exist.
    void collect();
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

private:
    static void release(Gpu& g);
    std::unordered_map<const Mesh*, Gpu> entries_;
};

}  // namespace laga::gl

/*
 * Keeps one vertex array with its buffers per mesh, keyed by the mesh's address. get() uploads on
 * first use and returns a pointer into the map, which stays valid while other entries come and go,
 * until its own entry is erased. Entries hold weak references, so the cache keeps no mesh alive;
 * collect() frees those whose mesh has gone.
 */
#include "platform/render/gl/MeshCache.h"

#include <vector>

namespace laga::gl {

MeshCache::~MeshCache() {
    for (auto& [ptr, g] : entries_) release(g);
}

void MeshCache::release(Gpu& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    g = {};
}

const MeshCache::Gpu* MeshCache::get(const MeshRef& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    auto it = entries_.find(mesh.get());
    if (it != entries_.end()) {
        if (!it->second.mesh.expired()) return &it->second;
        // An old mesh lived at this address; its copy is stale.
        release(it->second);
        entries_.erase(it);
    }
    Gpu g;
    g.mesh = mesh;
    std::vector<float> interleaved;
    // Eight floats per vertex: position, normal and texture coordinate, at byte offsets 0, 12 and
    // 24. Normals and uvs are read by the position's index, so they must be at least as long.
    interleaved.reserve(mesh->positions.size() * 8);
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        const Vec3 p = mesh->positions[i], n = mesh->normals[i];
        const TexCoord t = mesh->uvs[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.u, t.v});
    }
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    // The index buffer binding is stored in the vertex array, so it is made while that is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    const Bounds b = mesh->bounds();
    g.centre = b.center();
    // Half the box's diagonal: a 2 x 2 x 2 box gives about 1.73.
    g.radius = (b.max - b.min).length() * 0.5f;
    auto [slot, _] = entries_.emplace(mesh.get(), g);
    return &slot->second;
}

void MeshCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace laga::gl

#pragma once
// Draws a mesh with a material at its object's transform.

#include <string>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace laga {

/// A visible mesh. Swapping the material is how clothes change (the sarong and shirt renderers
/// of a figure); the renderer draws every active, enabled, visible one.
class MeshRenderer : public Component {
    LAGA_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    MeshRenderer(MeshRef mesh, MaterialRef material)
        : mesh(std::move(mesh)), material_(std::move(material)) {}

    /// The shape; nothing is drawn while null.
    MeshRef mesh;
    /// Casts a shadow on the ground and other meshes (quality levels with shadows).
    bool castShadows = true;
    /// Drawn at all; an inactive object or a disabled component hides it too.
    bool visible = true;
    /// When set, this renderer draws with that renderer's material instead of its own (the
    /// sleeves of a shirt follow the shirt).
    Ref<MeshRenderer> materialSource;
    /// A colour laid over the lit surface, by its alpha (0 none .. 1 all): a hit flash.
    /// Presentation only.
    Color flash{1, 1, 1, 0};

    /// The material set on this renderer (may be null: drawn plain grey).
    [[nodiscard]] const MaterialRef& material() const { return material_; }
    /// Replaces the material; takes effect in the next drawn frame.
    void setMaterial(MaterialRef material) { material_ = std::move(material); }
    /// The material actually drawn: `materialSource`'s when that is set, else this one's.
    [[nodiscard]] const MaterialRef& drawnMaterial() const;

    /// Lists "mesh" and "material" (their names, read-only in effect), "castShadows",
    /// "visible", "materialSource" and "flash".
    void reflect(FieldVisitor& v) override;

private:
    MaterialRef material_;
};

}  // namespace laga

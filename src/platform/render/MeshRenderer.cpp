#include "platform/render/MeshRenderer.h"

#include "platform/ui/UiFields.h"

namespace laga {

const MaterialRef& MeshRenderer::drawnMaterial() const {
    // One level only: a source that itself follows another is read as it is.
    if (const MeshRenderer* source = materialSource.get()) return source->material_;
    return material_;
}

void MeshRenderer::reflect(FieldVisitor& v) {
    std::string meshName = mesh ? mesh->name : std::string();
    std::string materialName = material_ ? material_->name : std::string();
    v.field("mesh", meshName);
    v.field("material", materialName);
    v.field("castShadows", castShadows);
    v.field("visible", visible);
    v.ref("materialSource", materialSource);
    reflectColor(v, "flash", flash);
}

}  // namespace laga

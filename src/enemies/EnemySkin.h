#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace laga {

/// An enemy fighter's random look: a sarong and clothes material, one head decoration and
/// one weapon, drawn once at creation.
class EnemySkin : public Component {
    LAGA_COMPONENT(EnemySkin)
public:
    std::vector<MaterialRef> sarungMaterials;    ///< sarong looks; at least one
    std::vector<MaterialRef> bajuMaterials;      ///< clothes looks; at least one
    std::vector<Ref<GameObject>> hiasanKepalaS;  ///< head decorations, one object each
    std::vector<Ref<GameObject>> senjataS;       ///< weapons, one object each
    Ref<MeshRenderer> sarung;                    ///< the sarong mesh
    Ref<MeshRenderer> baju;                      ///< the clothes mesh
    int32_t sarungIndex = 0;                     ///< chosen sarong material
    int32_t bajuIndex = 0;                       ///< chosen clothes material
    int32_t hiasanKepala = 0;                    ///< chosen head decoration
    int32_t senjata = 0;                         ///< chosen weapon

    void start() override;
    /// Applies the four chosen indices.
    void ApplySkin();
    /// Shows only the chosen head decoration.
    void HiasanKepala();
    /// Shows only the chosen weapon.
    void SenjataChange();

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

}  // namespace laga

#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"

namespace laga {

/// Releases the skill hit collider a fixed time after it is found on: 1.5 s after skill 3,
/// `disableTime` after the others; resets its tag to "hit".
class ColliderSkill : public Component {
    LAGA_COMPONENT(ColliderSkill)
public:
    Ref<Animator> animator;        ///< whose parameter "attack" mirrors the collider
    Ref<Collider> targetCollider;  ///< the skill hit collider
    bool skill3 = false;           ///< set by skill 3 before it arms; cleared at every release
    float disableTime = 0.5f;      ///< seconds to release after skills 1 and 2

    /// Seconds to release after skill 3.
    static constexpr float kSkill3ReleaseTime = 1.5f;

    void update() override;
    /// Switches the collider off, resets its tag, clears "attack" and `skill3`.
    void DisableColliders();

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

}  // namespace laga

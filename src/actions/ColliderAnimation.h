#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"

namespace laga {

/// Switches a hit collider off again half a second after it is found on, and resets the
/// collider's tag to "hit". While the collider is on, the animator's "attack" is true.
class ColliderAnimation : public Component {
    LAGA_COMPONENT(ColliderAnimation)
public:
    Ref<Animator> animator;        ///< whose parameter "attack" mirrors the collider
    Ref<Collider> targetCollider;  ///< the hit collider switched off

    /// Seconds from finding the collider on to switching it off.
    static constexpr float kReleaseTime = 0.5f;

    void update() override;
    void reflect(FieldVisitor& v) override;

private:
    Sequence Release();
};

}  // namespace laga

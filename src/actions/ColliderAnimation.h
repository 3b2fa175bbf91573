#pragma once

#include <cstdint>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"

namespace laga {

/// Switches a hit collider off again half a second after it is found on, and resets the
/// collider's tag to "hit". While the collider is on, the animator's "attack" is true.
///
/// A release belongs to the switching-on during which it started: once the collider has been
/// off (switched off by a release, or found off in a frame), releases started before do
/// nothing, so a strike that switches the collider on again soon after keeps it its full time.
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
    Sequence Release(uint32_t switchingOn);

    uint32_t switchingOn_ = 0;  // counts the collider's switchings-on seen (and off) so far
    bool seenOn_ = false;       // the collider was on when last looked at
};

}  // namespace laga

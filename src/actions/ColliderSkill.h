#pragma once

#include <cstdint>
#include <deque>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"

namespace laga {

/// Releases the skill hit collider a fixed time after it is found on: 1.5 s after skill 3,
/// `disableTime` after the others; resets its tag to "hit".
///
/// Each frame the collider is found on schedules a delayed "DisableColliders". A call belongs to
/// the switching-on during which it was scheduled: once the collider has been off (released,
/// or found off in a frame), calls scheduled before it do nothing, so a skill cast right after
/// another keeps its collider its full time.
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
    /// Switches the collider off, resets its tag, clears "attack" and `skill3`. Called by name
    /// ("DisableColliders") as the delayed release; a call that belongs to an earlier
    /// switching-on does nothing, one that is no delayed release always releases.
    void DisableColliders();

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;

private:
    void release();

    struct Pending {
        double due;            // game time the delayed call fires
        uint32_t switchingOn;  // the switching-on it was scheduled in
    };
    std::deque<Pending> pending_;  // scheduled releases, earliest first
    uint32_t switchingOn_ = 0;     // counts the collider's switchings-on seen so far
    bool seenOn_ = false;          // the collider was on when last looked at
};

}  // namespace laga

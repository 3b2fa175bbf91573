/*
 * Turns a fighter's animation state into effects. update compares the animator's state and change
 * count with those it saw last, starts or stops the looks on a change, and then resizes the ring
 * each frame while it is active.
 */
#include "content/SkillLook.h"

#include <cmath>

#include "platform/core/Math.h"

namespace laga::content {

void SkillLook::update() {
    if (!animator) return;
    const std::string& state = animator->currentState();
    // The count catches a state entered again under the same name, so a second "skill2" in a row
    // bursts again.
    const bool entered = state != state_ || animator->changeCount() != change_;
    if (entered) {
        if (trail) {
            if (state == "skill1")
                trail->play();
            else if (state_ == "skill1")
                trail->stop();
        }
        if (burst && state == "skill2") burst->play();
        if (ring) ring->setActive(state == "skill3");
        // Stored after the tests above, which still need the old state to stop the trail.
        state_ = state;
        change_ = animator->changeCount();
    }
    if (ring && ring->activeSelf()) {
        // Grows from the feet and thins as it goes, again and again while the skill lasts.
        const float k = std::fmod(animator->stateTime(), ringSeconds) / ringSeconds;
        // Fast at first, then easing out: with a radius of 3, k = 0 gives 0.3, k = 0.5 gives
        // 2.325, and k near 1 approaches 3.
        const float r = 0.3f + (ringRadius - 0.3f) * (1 - (1 - k) * (1 - k));
        ring->transform().localScale = Vec3{r, 1 - 0.7f * k, r};
    }
}

void SkillLook::reflect(FieldVisitor& v) {
    v.ref("animator", animator);
    v.ref("trail", trail);
    v.ref("burst", burst);
    v.ref("ring", ring);
    v.field("ringRadius", ringRadius);
    v.field("ringSeconds", ringSeconds);
}

}  // namespace laga::content

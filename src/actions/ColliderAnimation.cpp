#include "actions/ColliderAnimation.h"

#include "platform/core/GameObject.h"

namespace laga {

void ColliderAnimation::update() {
    if (!targetCollider || !animator) return;
    if (!targetCollider->enabled()) {
        if (seenOn_) ++switchingOn_;  // switched off by someone else: that switching-on ended
        seenOn_ = false;
        return;
    }
    seenOn_ = true;
    animator->setBool("attack", true);
    // A new release starts in every frame the collider is on, so several run side by side;
    // the first of them ends this switching-on and the rest find it over.
    startSequence(Release(switchingOn_));
}

Sequence ColliderAnimation::Release(uint32_t switchingOn) {
    co_await seconds(kReleaseTime);
    if (switchingOn != switchingOn_) co_return;  // that switching-on is over
    ++switchingOn_;
    seenOn_ = false;
    if (targetCollider) {
        targetCollider->setEnabled(false);
        targetCollider->gameObject().setTag("hit");
    }
    if (animator) animator->setBool("attack", false);
}

void ColliderAnimation::reflect(FieldVisitor& v) {
    v.ref("animator", animator);
    v.ref("targetCollider", targetCollider);
}

}  // namespace laga

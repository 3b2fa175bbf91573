#include "actions/ColliderAnimation.h"

#include "platform/core/GameObject.h"

namespace laga {

void ColliderAnimation::update() {
    if (!targetCollider || !animator || !targetCollider->enabled()) return;
    animator->setBool("attack", true);
    // A new release starts in every frame the collider is on, so several run side by side.
    startSequence(Release());
}

Sequence ColliderAnimation::Release() {
    co_await seconds(kReleaseTime);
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

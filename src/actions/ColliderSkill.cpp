#include "actions/ColliderSkill.h"

#include <iterator>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"

namespace laga {

void ColliderSkill::update() {
    if (!targetCollider || !targetCollider->enabled()) {
        if (seenOn_) ++switchingOn_;  // switched off by someone else: that switching-on ended
        seenOn_ = false;
        return;
    }
    seenOn_ = true;
    if (animator) animator->setBool("attack", true);
    const float delay = skill3 ? kSkill3ReleaseTime : disableTime;
    // Kept in firing order: a later call may be due before an earlier one with a longer delay.
    const Pending p{clock().time + delay, switchingOn_};
    auto at = pending_.end();
    while (at != pending_.begin() && std::prev(at)->due > p.due) --at;
    pending_.insert(at, p);
    invoke("DisableColliders", delay);
}

void ColliderSkill::DisableColliders() {
    // The delayed calls fire in the order of their due times, so a firing one is the earliest
    // pending release that is due; a call when none is due is a direct one.
    if (!pending_.empty() && pending_.front().due <= clock().time + 1e-9) {
        const uint32_t switchingOn = pending_.front().switchingOn;
        pending_.pop_front();
        if (switchingOn != switchingOn_) return;  // that switching-on is over
    }
    release();
}

void ColliderSkill::release() {
    ++switchingOn_;
    seenOn_ = false;
    if (targetCollider) {
        targetCollider->setEnabled(false);
        targetCollider->gameObject().setTag("hit");
    }
    if (animator) animator->setBool("attack", false);
    skill3 = false;
}

void ColliderSkill::reflect(FieldVisitor& v) {
    v.ref("animator", animator);
    v.ref("targetCollider", targetCollider);
    v.field("skill3", skill3);
    v.field("disableTime", disableTime);
}

const MethodTable& ColliderSkill::methods() const {
    static const MethodTable table =
        MethodTable().add("DisableColliders", &ColliderSkill::DisableColliders);
    return table;
}

}  // namespace laga

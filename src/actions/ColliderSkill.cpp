#include "actions/ColliderSkill.h"

#include "platform/core/GameObject.h"

namespace laga {

void ColliderSkill::update() {
    if (!targetCollider || !targetCollider->enabled()) return;
    if (animator) animator->setBool("attack", true);
    invoke("DisableColliders", skill3 ? kSkill3ReleaseTime : disableTime);
}

void ColliderSkill::DisableColliders() {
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

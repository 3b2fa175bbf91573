/*
 * Turns the owning client's skill input into a broadcast naming the skill method and carrying its
 * duration; the method table ties each name to its handler.
 */
#include "online/Skill.h"

#include "online/TP_Controller.h"
#include "platform/net/NetAvatar.h"

namespace laga {

void Skill::start() {
    if (!_avatar) _avatar = gameObject().getComponentRef<net::NetAvatar>();
}

void Skill::update() {
    if (!isMine() || isSkill) return;
    static constexpr std::string_view kMethods[] = {"Skill1", "Skill2", "Skill3"};
    const int n = skillPressed();
    // skillPressed() counts from 1 and the arrays from 0, so 2 sends "Skill2" with
    // kSkillDurations[1].
    if (n >= 1 && n <= 3) broadcast(kMethods[n - 1], kSkillDurations[n - 1]);
}

float* Skill::moveSpeed() {
    // Points into the controller, so a write through it changes the speed of its next movement
    // step.
    return tpController ? &tpController->moveSpeed : nullptr;
}

void Skill::reflect(FieldVisitor& v) {
    v.ref("tpController", tpController);
    v.ref("_avatar", _avatar);
    reflectSkills(v);
}

const MethodTable& Skill::methods() const {
    static const MethodTable table = MethodTable()
                                         .add("Skill1", &Skill::Skill1)
                                         .add("Skill2", &Skill::Skill2)
                                         .add("Skill3", &Skill::Skill3)
                                         .add("PlaySoundSkill", &Skill::PlaySoundSkill)
                                         .add("ClearMovement", &Skill::ClearMovement);
    return table;
}

}  // namespace laga

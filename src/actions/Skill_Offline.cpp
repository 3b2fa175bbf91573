/*
 * Starts one of three skills when its control is pressed, giving each its own entry of
 * kSkillDurations, and lends the base caster the address of the walking speed.
 */
#include "actions/Skill_Offline.h"

#include "avatar/TP_Controller_Offline.h"

namespace laga {

void Skill_Offline::update() {
    // A press during a running skill is dropped, not queued.
    if (isSkill) return;
    switch (skillPressed()) {
        case 1:
            Skill1(kSkillDurations[0]);
            break;
        case 2:
            Skill2(kSkillDurations[1]);
            break;
        case 3:
            Skill3(kSkillDurations[2]);
            break;
        default:
            break;
    }
}

float* Skill_Offline::moveSpeed() {
    // The pointer leads into the live movement component, so a write through it changes walking
    // directly; without a controller it is null.
    return tpController ? &tpController->moveSpeed : nullptr;
}

void Skill_Offline::reflect(FieldVisitor& v) {
    v.ref("tpController", tpController);
    reflectSkills(v);
}

const MethodTable& Skill_Offline::methods() const {
    static const MethodTable table = MethodTable()
                                         .add("Skill1", &Skill_Offline::Skill1)
                                         .add("Skill2", &Skill_Offline::Skill2)
                                         .add("Skill3", &Skill_Offline::Skill3)
                                         .add("PlaySoundSkill", &Skill_Offline::PlaySoundSkill)
                                         .add("ClearMovement", &Skill_Offline::ClearMovement);
    return table;
}

}  // namespace laga

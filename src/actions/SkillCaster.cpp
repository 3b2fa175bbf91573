/*
 * Runs a skill from button to end: `StartSkill` sets everything going and schedules
 * `ClearMovement` by name for when the duration is over. Animation, collider and sound run on
 * every copy, movement only where `controlsMovement` allows it.
 */
#include "actions/SkillCaster.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "foundation/InputNames.h"

namespace laga {

void SkillCaster::StartSkill(int n, float cdStuck) {
    const std::string name = "skill" + std::to_string(n);
    if (animator) animator->play(name);
    invoke("ClearMovement", cdStuck);
    if (colliderSkill) {
        // `ColliderSkill` reads this flag when it finds the collider on, to choose the longer
        // release time, so it is set before the collider is enabled.
        if (n == 3) colliderSkill->skill3 = true;
        if (auto& target = colliderSkill->targetCollider) {
            target->setEnabled(true);
            target->gameObject().setTag(name);
        }
    }
    PlaySoundSkill(n - 1);
    if (controlsMovement()) {
        if (float* speed = moveSpeed()) {
            // A skill must not start while another holds the avatar: the speed saved would be the
            // 0 written below, and `ClearMovement` would restore that.
            speedPlayer = *speed;
            *speed = 0;
        }
        isSkill = true;
    }
}

void SkillCaster::ClearMovement() {
    if (animator) animator->play("Idle");
    if (controlsMovement()) {
        if (float* speed = moveSpeed()) *speed = speedPlayer;
        isSkill = false;
    }
}

void SkillCaster::PlaySoundSkill(int32_t urutan) {
    if (urutan < 0 || urutan >= static_cast<int32_t>(skillSounds.size())) return;
    if (auto& s = skillSounds[urutan]) s->play();
}

// The lowest skill wins when several are pressed in one frame: Q together with R gives 1.
int SkillCaster::skillPressed() const {
    const Input* input = scene().service<Input>();
    if (!input) return 0;
    const auto& c = input->controls();
    if (input->getKeyDown(Key::Q) || c.pressed(kSkill1)) return 1;
    if (input->getKeyDown(Key::E) || c.pressed(kSkill2)) return 2;
    if (input->getKeyDown(Key::R) || c.pressed(kSkill3)) return 3;
    return 0;
}

void SkillCaster::reflectSkills(FieldVisitor& v) {
    v.ref("animator", animator);
    v.ref("colliderSkill", colliderSkill);
    v.field("isSkill", isSkill);
    v.refs("skillSounds", skillSounds);
    v.field("speedPlayer", speedPlayer);
}

}  // namespace laga

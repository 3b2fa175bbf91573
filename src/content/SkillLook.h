#pragma once
// A look of its own for each skill of a fighter, so that no skill reads as a plain attack:
// skill 1 draws a trail of light behind the weapon, skill 2 bursts outward from the chest,
// skill 3 sends a ring across the ground. It follows the fighter's animation state and
// changes no rule.

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticleEffect.h"

namespace laga::content {

class SkillLook : public Component {
    LAGA_COMPONENT(SkillLook)
public:
    Ref<Animator> animator;     ///< the fighter's; its "skill1".."skill3" states drive the looks
    Ref<ParticleEffect> trail;  ///< a stream at the weapon, on while "skill1" plays
    Ref<ParticleEffect> burst;  ///< a burst at the chest when "skill2" starts
    Ref<GameObject> ring;       ///< a ring on the ground that grows while "skill3" plays
    float ringRadius = 3;       ///< world units the ring grows to
    float ringSeconds = 0.6f;   ///< how long it grows; it comes again every time it ends

    void update() override;
    void reflect(FieldVisitor& v) override;

private:
    std::string state_;
    uint64_t change_ = 0;
};

}  // namespace laga::content

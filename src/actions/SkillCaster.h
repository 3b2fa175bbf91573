#pragma once
// The three skills shared by the single-player and the networked skill components. A skill
// plays its state, arms the skill collider with the skill's tag, plays its sound and holds the
// avatar still for its duration; "ClearMovement" ends it.

#include <vector>

#include "actions/ColliderSkill.h"
#include "avatar/AvatarAction.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/net/NetworkedComponent.h"

namespace laga {

/// Durations (`cdStuck`) of skills 1, 2 and 3 in seconds.
inline constexpr float kSkillDurations[3] = {0.7f, 0.7f, 1.5f};

/// Networked so that the online twin can broadcast; offline it is never registered.
class SkillCaster : public net::NetworkedComponent, public AvatarAction {
public:
    Ref<Animator> animator;                     ///< the avatar's controller
    Ref<ColliderSkill> colliderSkill;           ///< its targetCollider is armed by every skill
    bool isSkill = false;                       ///< true from a skill's start to its end
    std::vector<Ref<AudioSource>> skillSounds;  ///< entry n - 1 is skill n's sound
    float speedPlayer = 0;                      ///< movement speed saved at the skill's start

    /// A skill being cast holds the avatar: isSkill.
    [[nodiscard]] bool holdsAvatar() const override { return isSkill; }

    void Skill1(float cdStuck) { StartSkill(1, cdStuck); }
    void Skill2(float cdStuck) { StartSkill(2, cdStuck); }
    void Skill3(float cdStuck) { StartSkill(3, cdStuck); }
    /// Plays entry `urutan` of `skillSounds`; a missing entry plays nothing.
    void PlaySoundSkill(int32_t urutan);
    /// The end of a skill: back to "Idle", movement restored.
    void ClearMovement();

protected:
    /// The skill pressed in this frame (Q or "skill1", E or "skill2", R or "skill3", the first
    /// that holds), or 0.
    [[nodiscard]] int skillPressed() const;
    /// The movement component's speed, or null without one.
    virtual float* moveSpeed() = 0;
    /// Whether this copy freezes movement and keeps `isSkill` (online: the owner only).
    [[nodiscard]] virtual bool controlsMovement() const { return true; }
    void reflectSkills(FieldVisitor& v);

private:
    void StartSkill(int n, float cdStuck);
};

}  // namespace laga

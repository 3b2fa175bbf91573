#pragma once
// The three-step melee combo shared by the single-player and the networked attack components.
// Each accepted press plays the next attack state and switches the weapon collider on; a short
// cooldown separates presses; a long pause resets the combo; a fourth press in a row wraps the
// combo with a long cooldown.

#include <vector>

#include "avatar/AvatarAction.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/net/NetworkedComponent.h"
#include "platform/physics/BoxCollider.h"

namespace laga {

/// Networked so that the online twin can broadcast; offline it is never registered.
class MeleeCombo : public net::NetworkedComponent, public AvatarAction {
public:
    Ref<Animator> animator;                      ///< the controller on the same object
    float comboResetTime = 1.5f;                 ///< seconds of pause after which the combo resets
    float comboDelay = 0.7f;                     ///< seconds of cooldown after each step
    float maxComboCooldown = 3;                  ///< seconds of cooldown after a wrapped combo
    Ref<BoxCollider> Bcollider;                  ///< the weapon hit collider
    int32_t comboStep = 0;                       ///< last step played: 0 (none), 1, 2 or 3
    float lastAttackTime = 0;                    ///< frame time of the last accepted press
    bool canAttack = true;                       ///< false while a cooldown waits
    std::vector<Ref<AudioSource>> attackSounds;  ///< swing sounds for PlayAttackSound
    bool isKnock = false;                        ///< set by the avatar's health while knocked down

    void awake() override;
    /// Knock-down stops the combo: sets isKnock.
    void setKnocked(bool knocked) override { isKnock = knocked; }
    /// Plays state "Attack" + combo on this component's animator.
    void AttackNowRPC(int32_t combo);
    /// Plays one of `attackSounds`, chosen uniformly.
    void PlayAttackSound();

protected:
    /// The combo step for one accepted press.
    void AttackNow();
    /// True when the pause since the last accepted press is over the reset time.
    [[nodiscard]] bool pauseIsOver() const { return time() - lastAttackTime > comboResetTime; }
    /// Plays step `combo` (1..3) and switches the collider on; the twins differ here.
    virtual void playStep(int32_t combo) = 0;
    void reflectCombo(FieldVisitor& v);

private:
    Sequence Cooldown(float seconds);
};

}  // namespace laga

#pragma once

#include <vector>

#include "enemies/Pursuer.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"

namespace laga {

/// An enemy fighter's pursuit and attack: 7 in 10 attacks are weapon strikes ("Attack" 1-3,
/// tag "hit"), 3 in 10 skills ("skill" 1-3 with the same tag).
class EnemyAI : public Pursuer {
    LAGA_COMPONENT(EnemyAI)
public:
    std::vector<Ref<AudioSource>> attackSounds;  ///< attack cries, one at random per attack
    Ref<BoxCollider> hitCollider;                ///< the weapon's hit volume
    Ref<BoxCollider> skillCollider;              ///< the skill's hit volume

    void start() override;
    void update() override;
    /// The attack sequence.
    Sequence Attack();
    /// Plays one of `attackSounds` at random; nothing if empty.
    void PlayAttackSound();

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;

protected:
    void startAttack() override { startSequence(Attack()); }
};

}  // namespace laga

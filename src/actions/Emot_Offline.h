#pragma once

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace laga {

class TP_Controller_Offline;
class Attack_Offline;

/// The four single-player emotes from the on-screen "emot1".."emot4". Refused while knocked
/// down, and while running unless a melee cooldown is on; running silences the emote sound.
class Emot_Offline : public Component {
    LAGA_COMPONENT(Emot_Offline)
public:
    Ref<Animator> animator;                    ///< the avatar's controller
    Ref<AudioSource> audioSource;              ///< plays the emote sounds
    std::vector<AudioClip> emotSounds;         ///< clip i is emote i + 1's sound
    Ref<TP_Controller_Offline> tp_Controller;  ///< source of IsRunning
    Ref<Attack_Offline> attack;                ///< source of canAttack and isKnock

    void update() override;
    /// Plays state `animationName` and clip `soundIndex` from the beginning.
    void PlayEmot(std::string animationName, int32_t soundIndex);

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

}  // namespace laga

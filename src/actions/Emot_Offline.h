#pragma once

#include "actions/EmoteSet.h"

namespace laga {

class TP_Controller_Offline;
class Attack_Offline;

/// The four single-player emotes from the on-screen "emot1".."emot4". Refused while knocked
/// down, and while running unless a melee cooldown is on; running silences the emote sound.
class Emot_Offline : public EmoteSet {
    LAGA_COMPONENT(Emot_Offline)
public:
    Ref<TP_Controller_Offline> tp_Controller;  ///< source of IsRunning
    Ref<Attack_Offline> attack;                ///< source of canAttack and isKnock

    void update() override;

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

}  // namespace laga

#pragma once

#include "avatar/AvatarAction.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace laga {

class TP_Controller_Offline;

/// Drives "run" and "knock" from the movement and knock-down, and switches the running sound,
/// which stays off while a skill runs. Its running flag lags the movement by one frame.
class Animation_Controller_Offline : public Component {
    LAGA_COMPONENT(Animation_Controller_Offline)
public:
    Ref<TP_Controller_Offline> tpController;  ///< the movement component, found at creation
    Ref<Animator> anim;                       ///< the avatar's controller, found at creation
    Ref<AvatarAction> skill;                  ///< the skills; a running one silences the run sound
    Ref<AudioSource> runSound;                ///< the running sound
    bool isKnock = false;                     ///< set and cleared by StatsOffline
    bool IsRunning = false;                   ///< copy of the movement's flag, a frame behind

    void start() override;
    void update() override;
    void reflect(FieldVisitor& v) override;
};

}  // namespace laga

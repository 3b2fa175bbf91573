#pragma once

#include "avatar/AvatarAction.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/net/NetworkedComponent.h"

namespace laga {

class TP_Controller;

/// The online locomotion driver: "run" and "knock" and the running sound on every copy, from
/// the owner's movement on the owning client and from the received flags on remote copies.
class Animation_Controller : public net::NetworkedComponent {
    LAGA_COMPONENT(Animation_Controller)
public:
    Ref<TP_Controller> tpController;  ///< the movement, owning client only
    Ref<Animator> anim;               ///< the avatar's controller
    Ref<AvatarAction> skill;          ///< the skills; a running one silences the run sound
    Ref<AudioSource> runSound;        ///< the running sound
    bool IsRunning = false;           ///< synchronised; the owner copies it from the movement
    bool isKnock = false;             ///< synchronised; set and cleared by Stats on the owner

    void start() override;
    void update() override;
    void reflect(FieldVisitor& v) override;
};

}  // namespace laga

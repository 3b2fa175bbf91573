#pragma once

#include "actions/EmoteSet.h"

namespace laga {

class TP_Controller;
class Attack;
namespace net {
class NetAvatar;
}

/// The online emotes: the owning client reads "emot1".."emot4" and broadcasts "PlayEmot";
/// every copy plays it. Only the owner's source is silenced by running.
class Emot : public EmoteSet {
    LAGA_COMPONENT(Emot)
public:
    Ref<net::NetAvatar> _avatar;       ///< gives the ownership flag
    Ref<TP_Controller> tp_Controller;  ///< source of IsRunning
    Ref<Attack> attack;                ///< source of canAttack and isKnock

    void start() override;
    void update() override;
    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

}  // namespace laga

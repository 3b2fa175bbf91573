#pragma once

#include "actions/SkillCaster.h"

namespace laga {

class TP_Controller;
namespace net {
class NetAvatar;
}

/// The online skills: the owning client reads Q/E/R or "skill1".."skill3" and broadcasts
/// "Skill1".."Skill3"; every copy plays the state, sound and collider; only the owner holds
/// its movement still.
class Skill : public SkillCaster {
    LAGA_COMPONENT(Skill)
public:
    Ref<TP_Controller> tpController;  ///< whose moveSpeed a skill holds at 0
    Ref<net::NetAvatar> _avatar;      ///< gives the ownership flag

    void start() override;
    void update() override;
    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;

protected:
    float* moveSpeed() override;
    [[nodiscard]] bool controlsMovement() const override { return isMine(); }
};

}  // namespace laga

#pragma once

#include "actions/SkillCaster.h"

namespace laga {

class TP_Controller_Offline;

/// The single-player skills: Q/E/R or the on-screen "skill1".."skill3".
class Skill_Offline : public SkillCaster {
    LAGA_COMPONENT(Skill_Offline)
public:
    Ref<TP_Controller_Offline> tpController;  ///< whose moveSpeed a skill holds at 0

    void update() override;
    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;

protected:
    float* moveSpeed() override;
};

}  // namespace laga

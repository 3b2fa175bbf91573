#pragma once
// The heads-up display's live parts that the game's components don't draw themselves: the
// revive countdown on the knocked-down panel and the cool-downs over the skill, heal and
// attack buttons.

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace laga {
class Attack_Offline;
class HealingButton;
class Skill_Offline;
class StatsOffline;
}  // namespace laga

namespace laga::content {

class HudStatus : public Component {
    LAGA_COMPONENT(HudStatus)
public:
    Ref<StatsOffline> stats;
    Ref<Skill_Offline> skill;
    Ref<Attack_Offline> attack;
    Ref<HealingButton> healing;
    Ref<Text> reviveText;                  ///< "Bangkit dalam N detik"
    std::vector<Ref<Image>> skillShades;   ///< cover the skill buttons while a skill runs
    std::vector<Ref<Image>> attackShades;  ///< cover the attack button during a cooldown
    std::vector<Ref<Image>> healShades;    ///< cover the heal button, shrinking as it returns
    Ref<Text> healText;                    ///< seconds until the next heal, empty when ready

    void update() override;
    void reflect(FieldVisitor& v) override;

private:
    bool wasKnocked_ = false;
    double knockedAt_ = 0;
};

}  // namespace laga::content

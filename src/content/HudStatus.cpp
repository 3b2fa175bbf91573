/*
 * Copies game state into the HUD once a frame: the revive countdown, then the shades over the
 * skill, attack and heal buttons. It only reads the game components, and an unset reference skips
 * its part or, for skill and attack, leaves the shades clear.
 */
#include "content/HudStatus.h"

#include <algorithm>
#include <cmath>

#include "actions/Attack_Offline.h"
#include "actions/Skill_Offline.h"
#include "avatar/HealingButton.h"
#include "avatar/StatsOffline.h"
#include "platform/core/Clock.h"

namespace laga::content {

void HudStatus::update() {
    if (stats) {
        // Stamped only on the frame the knock begins; stamping on every knocked frame would hold
        // the countdown at its full length.
        if (stats->isKnock && !wasKnocked_) knockedAt_ = clock().time;
        wasKnocked_ = stats->isKnock;
        if (reviveText && stats->isKnock) {
            // Rounded up and floored at zero: 2.3 seconds left reads 3, and an overdue revive
            // reads 0.
            const double left = StatsOffline::kReviveTime - (clock().time - knockedAt_);
            reviveText->text = "Bangkit dalam " +
                               std::to_string(std::max(0, static_cast<int>(std::ceil(left)))) +
                               " detik";
        }
    }
    auto fill = [](std::vector<Ref<Image>>& shades, float amount) {
        for (auto& s : shades)
            if (s) s->setFillAmount(amount);
    };
    fill(skillShades, skill && skill->isSkill ? 1.0f : 0.0f);
    fill(attackShades, attack && !attack->canAttack ? 1.0f : 0.0f);
    if (healing) {
        const float left = std::max(0.0f, healing->readyAt - time());
        // With readyAt 12, time 9 and cooldown 6, the shade is half full and the text reads 3. A
        // zero cooldown would divide by zero, hence the test.
        fill(healShades, healing->cooldown > 0 ? left / healing->cooldown : 0);
        if (healText)
            healText->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "";
    }
}

void HudStatus::reflect(FieldVisitor& v) {
    v.ref("stats", stats);
    v.ref("skill", skill);
    v.ref("attack", attack);
    v.ref("healing", healing);
    v.ref("reviveText", reviveText);
    v.refs("skillShades", skillShades);
    v.refs("attackShades", attackShades);
    v.refs("healShades", healShades);
    v.ref("healText", healText);
}

}  // namespace laga::content

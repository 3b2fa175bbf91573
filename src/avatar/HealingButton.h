#pragma once

#include "platform/core/Component.h"

namespace laga {

class StatsOffline;

/// The single-player control that heals: the on-screen "healing" button (H on the desktop)
/// calls the avatar's Healing, at most once every `cooldown` seconds.
class HealingButton : public Component {
    LAGA_COMPONENT(HealingButton)
public:
    Ref<StatsOffline> stats;  ///< the avatar's health, found on the same object if unset
    float cooldown = 10;      ///< seconds between heals
    float readyAt = 0;        ///< game time from which the next press heals

    void start() override;
    void update() override;
    void reflect(FieldVisitor& v) override;
};

}  // namespace laga

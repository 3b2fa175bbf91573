#pragma once

#include "platform/core/Component.h"

namespace laga {

class Stats;

/// On an online avatar's hit collider: names the Stats of the avatar that carries it, so that
/// the avatar it knocks down can credit the kill.
class KillCall : public Component {
    LAGA_COMPONENT(KillCall)
public:
    Ref<Stats> stats;  ///< the attacker's Stats

    /// Credits a kill to `stats`.
    void AddKill();
    void reflect(FieldVisitor& v) override { v.ref("stats", stats); }
    const MethodTable& methods() const override;
};

}  // namespace laga

#pragma once

#include "actions/MeleeCombo.h"

namespace laga {

/// The single-player melee combo: the on-screen "attack" button (fed by the desktop's left
/// mouse button too) plays the next step.
class Attack_Offline : public MeleeCombo {
    LAGA_COMPONENT(Attack_Offline)
public:
    void update() override;
    /// Sets the weapon collider's enabled flag (nothing in single-player play calls it).
    void ColliderHit(bool active);

    void reflect(FieldVisitor& v) override { reflectCombo(v); }
    const MethodTable& methods() const override;

protected:
    void playStep(int32_t combo) override;
};

}  // namespace laga

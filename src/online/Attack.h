#pragma once

#include "actions/MeleeCombo.h"

namespace laga {

namespace net {
class NetAvatar;
}

/// The online melee combo: the owning client alone reads the input and decides the steps;
/// every copy plays them and switches its weapon collider through "AttackNowRPC" and
/// "ColliderHit". The idle reset broadcasts the collider's switch-off every idle frame.
class Attack : public MeleeCombo {
    LAGA_COMPONENT(Attack)
public:
    Ref<net::NetAvatar> _avatar;  ///< gives the ownership flag

    void start() override;
    void update() override;
    /// Sets the weapon collider's enabled flag on this copy.
    void ColliderHit(bool active);

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;

protected:
    void playStep(int32_t combo) override;
};

}  // namespace laga

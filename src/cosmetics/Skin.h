#pragma once

#include "cosmetics/Loadout.h"

namespace laga {

namespace net {
class NetAvatar;
}

/// The online avatar's loadout: the owning client reads the stored indices at creation and its
/// four indices replicate to the remote copies, which read no profile and show item 0 until the
/// owner's arrive. Every copy puts both materials on each frame and switches a head or weapon
/// object when its index changed.
class Skin : public Loadout {
    LAGA_COMPONENT(Skin)
public:
    Ref<net::NetAvatar> _avatar;  ///< gives the ownership flag

    void start() override;
    void update() override;
    void reflect(FieldVisitor& v) override;
};

}  // namespace laga

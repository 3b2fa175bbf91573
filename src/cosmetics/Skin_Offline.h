#pragma once

#include "cosmetics/Loadout.h"

namespace laga {

/// The single-player avatar's loadout: reads the stored indices at creation, then each frame
/// puts both materials on and switches a head or weapon object when its index changed.
class Skin_Offline : public Loadout {
    LAGA_COMPONENT(Skin_Offline)
public:
    void start() override;
    void update() override;
    void reflect(FieldVisitor& v) override;
};

}  // namespace laga

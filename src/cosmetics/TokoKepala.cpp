/*
 * Sets up the shared skin shop for head decorations, giving it separate keys for ownership,
 * equipping and the starting item.
 */
#include "cosmetics/TokoKepala.h"

#include "foundation/ProfileKeys.h"

namespace laga {

TokoKepala::TokoKepala()
    : TokoSkin(TokoSlot{.ownedPrefix = keys::skin_kepala,
                        .equippedKey = keys::kepala,
                        .startKey = keys::skinTerpilihKepala,
                        .equipMessage = "Skin "}) {}

}  // namespace laga

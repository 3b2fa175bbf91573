/*
 * Sets up the shared skin shop for sarongs; unlike the other skin shops, its equip message begins
 * with "Sarung ".
 */
#include "cosmetics/Toko_Sarung.h"

#include "foundation/ProfileKeys.h"

namespace laga {

Toko_Sarung::Toko_Sarung()
    : TokoSkin(TokoSlot{.ownedPrefix = keys::skin_sarung,
                        .equippedKey = keys::sarung,
                        .startKey = keys::skinTerpilihSarung,
                        .equipMessage = "Sarung "}) {}

}  // namespace laga

/*
 * Sets up the shared skin shop for clothes with its own key names; the preview turns, since
 * `rotates` keeps its default.
 */
#include "cosmetics/TokoBaju.h"

#include "foundation/ProfileKeys.h"

namespace laga {

TokoBaju::TokoBaju()
    : TokoSkin(TokoSlot{.ownedPrefix = keys::skin_baju,
                        .equippedKey = keys::baju,
                        .startKey = keys::skinTerpilihBaju,
                        .equipMessage = "Skin "}) {}

}  // namespace laga

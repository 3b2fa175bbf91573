/*
 * Sets up the shared shop for weapons with a still preview, and publishes its protected browsing
 * and buying steps under weapon names that can be called by string.
 */
#include "cosmetics/TokoSenjata.h"

#include "foundation/ProfileKeys.h"

namespace laga {

TokoSenjata::TokoSenjata()
    : Toko(TokoSlot{.ownedPrefix = keys::senjata_,
                    .equippedKey = keys::senjata,
                    .startKey = keys::senjataTerpilih,
                    .equipMessage = "Senjata ",
                    .rotates = false}) {}

void TokoSenjata::reflect(FieldVisitor& v) {
    // These strings label the base class's preview and price lists, which `senjata` and
    // `hargaSenjata` merely refer to.
    reflectShop(v, "senjata", "hargaSenjata");
}

const MethodTable& TokoSenjata::methods() const {
    static const MethodTable table =
        MethodTable()
            .add("NextSenjata", &TokoSenjata::NextSenjata)
            .add("PreviousSenjata", &TokoSenjata::PreviousSenjata)
            .add("BeliAtauGunakanSenjata", &TokoSenjata::BeliAtauGunakanSenjata);
    return table;
}

}  // namespace laga

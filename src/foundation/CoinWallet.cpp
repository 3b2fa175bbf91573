/*
 * Loads a balance once, then treats that copy as the source for both the label and the store.
 */
#include "foundation/CoinWallet.h"

#include "foundation/ProfileKeys.h"
#include "foundation/Wallets.h"

namespace laga {

void CoinWallet::loadCoin() {
    coin = readInt(*this, keys::coin);
    if (CoinTXT) CoinTXT->text = counterText(coin);
}

void CoinWallet::AddCoin(int32_t value) {
    // Starts from the field, not the store, so an addition before loadCoin would overwrite the
    // stored balance.
    coin = saturatingAdd(coin, value);
    if (CoinTXT) CoinTXT->text = counterText(coin);
    writeInt(*this, keys::coin, coin);
}

void CoinWallet::reflectWallet(FieldVisitor& v) {
    v.ref("healthBarUI", healthBarUI);
    v.ref("killTotalTxt", killTotalTxt);
    v.ref("CoinTXT", CoinTXT);
    v.field("coin", coin);
}

}  // namespace laga

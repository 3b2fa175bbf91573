/*
 * Reads both counters at start and redraws the labels from those copies each update, so later
 * changes in the store don't show.
 */
#include "foundation/StatsMenu.h"

#include "foundation/ProfileKeys.h"
#include "foundation/Wallets.h"

namespace laga {

/// Coins a new player starts with.
constexpr int32_t kStartingCoins = 1000;

void StatsMenu::start() {
    kill = readInt(*this, keys::kill);
    // Tests for the key rather than a zero balance, so a player who spent everything gets no
    // second grant.
    if (ProfileStore* store = profileOf(*this); store && !store->hasKey(keys::coin)) {
        store->setInt(keys::coin, kStartingCoins);
        store->save();
    }
    // Read after the grant, so a new player gets 1000 here.
    coin = readInt(*this, keys::coin);
}

void StatsMenu::update() {
    if (KillTxt) KillTxt->text = counterText(kill);
    if (CoinTxt) CoinTxt->text = counterText(coin);
}

void StatsMenu::reflect(FieldVisitor& v) {
    v.ref("KillTxt", KillTxt);
    v.ref("CoinTxt", CoinTxt);
    v.field("kill", kill);
    v.field("coin", coin);
}

}  // namespace laga

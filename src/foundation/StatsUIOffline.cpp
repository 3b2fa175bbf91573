#include "foundation/StatsUIOffline.h"

#include "foundation/ProfileKeys.h"
#include "foundation/Wallets.h"

namespace laga {

void StatsUIOffline::start() {
    coin = readInt(*this, keys::coin);
    kill = readInt(*this, keys::killOffline);
    if (CoinTXT) CoinTXT->text = counterText(coin);
    if (killTotalTxt) killTotalTxt->text = counterText(kill);
}

void StatsUIOffline::AddCoin(int32_t value) {
    coin += value;
    if (CoinTXT) CoinTXT->text = counterText(coin);
    writeInt(*this, keys::coin, coin);
}

void StatsUIOffline::addKill() {
    kill += 1;
    if (killTotalTxt) killTotalTxt->text = counterText(kill);
    writeInt(*this, keys::killOffline, kill);
}

void StatsUIOffline::reflect(FieldVisitor& v) {
    v.ref("healthBarUI", healthBarUI);
    v.ref("killTotalTxt", killTotalTxt);
    v.ref("CoinTXT", CoinTXT);
    v.field("coin", coin);
    v.field("kill", kill);
}

const MethodTable& StatsUIOffline::methods() const {
    static const MethodTable table = MethodTable()
                                         .add("AddCoin", &StatsUIOffline::AddCoin)
                                         .add("addKill", &StatsUIOffline::addKill);
    return table;
}

}  // namespace laga

#include "foundation/StatsLocal.h"

#include "foundation/ProfileKeys.h"
#include "foundation/Wallets.h"

namespace laga {

void StatsLocal::start() {
    coin = readInt(*this, keys::coin);
    if (CoinTXT) CoinTXT->text = counterText(coin);
}

void StatsLocal::AddCoin(int32_t value) {
    coin += value;
    if (CoinTXT) CoinTXT->text = counterText(coin);
    writeInt(*this, keys::coin, coin);
}

void StatsLocal::reflect(FieldVisitor& v) {
    v.ref("healthBarUI", healthBarUI);
    v.ref("killTotalTxt", killTotalTxt);
    v.ref("CoinTXT", CoinTXT);
    v.field("coin", coin);
}

const MethodTable& StatsLocal::methods() const {
    static const MethodTable table = MethodTable().add("AddCoin", &StatsLocal::AddCoin);
    return table;
}

}  // namespace laga

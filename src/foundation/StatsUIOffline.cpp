/*
 * Adds a kill counter to the inherited wallet: start loads both values, then each addition updates
 * the copy, its label and the store.
 */
#include "foundation/StatsUIOffline.h"

#include "foundation/ProfileKeys.h"
#include "foundation/Wallets.h"

namespace laga {

void StatsUIOffline::start() {
    loadCoin();
    kill = readInt(*this, keys::killOffline);
    if (killTotalTxt) killTotalTxt->text = counterText(kill);
}

void StatsUIOffline::addKill() {
    // Counts on from the copy that start loaded; with kill still 0, a stored 40 would be replaced
    // by 1.
    kill = saturatingAdd(kill, 1);
    if (killTotalTxt) killTotalTxt->text = counterText(kill);
    writeInt(*this, keys::killOffline, kill);
}

void StatsUIOffline::reflect(FieldVisitor& v) {
    reflectWallet(v);
    v.field("kill", kill);
}

const MethodTable& StatsUIOffline::methods() const {
    static const MethodTable table = MethodTable()
                                         .add("AddCoin", &StatsUIOffline::AddCoin)
                                         .add("addKill", &StatsUIOffline::addKill);
    return table;
}

}  // namespace laga

/*
 * Builds the method table once, on first use, listing the inherited AddCoin.
 */
#include "foundation/StatsLocal.h"

namespace laga {

const MethodTable& StatsLocal::methods() const {
    static const MethodTable table = MethodTable().add("AddCoin", &StatsLocal::AddCoin);
    return table;
}

}  // namespace laga

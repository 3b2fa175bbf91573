/*
 * Hands the stored player name to the network client on waking; without a client it does nothing.
 */
#include "online/SetNameOnline.h"

#include "foundation/ProfileKeys.h"
#include "foundation/Wallets.h"
#include "platform/net/NetClient.h"

namespace laga {

void SetNameOnline::awake() {
    net::NetClient* net = client();
    if (!net) return;
    ProfileStore* store = profileOf(*this);
    net->setUserName(store ? store->getString(keys::username, "Guest") : "Guest");
}

}  // namespace laga

#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace laga {

/// What the heads-up wallets of both modes share: the health bar and kill count the avatar
/// fills, and the coin balance, read at creation and written through to "coin" (not saved).
class CoinWallet : public Component {
public:
    Ref<Image> healthBarUI;  ///< the player's health bar (health / 100), filled by the avatar
    Ref<Text> killTotalTxt;  ///< the kill count
    Ref<Text> CoinTXT;       ///< the coin balance
    int32_t coin = 0;        ///< this scene's copy of the balance, read at creation

    /// Adds `value` coins, shows the balance and writes it to "coin".
    void AddCoin(int32_t value);

protected:
    /// Reads the balance and shows it.
    void loadCoin();
    void reflectWallet(FieldVisitor& v);
};

}  // namespace laga

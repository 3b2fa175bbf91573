#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace laga {

/// The heads-up wallet of single-player play: coins and single-player kills, both written
/// through to the profile store (not saved), and the health bar the avatar fills.
class StatsUIOffline : public Component {
    LAGA_COMPONENT(StatsUIOffline)
public:
    Ref<Image> healthBarUI;  ///< the player's health bar (health / 100), filled by the avatar
    Ref<Text> killTotalTxt;  ///< the single-player kill count
    Ref<Text> CoinTXT;       ///< the coin balance
    int32_t coin = 0;        ///< this scene's copy of the balance, read at creation
    int32_t kill = 0;        ///< this scene's copy of the single-player kills, read at creation

    void start() override;
    /// Adds `value` coins, shows the balance and writes it to "coin".
    void AddCoin(int32_t value);
    /// Adds one kill, shows it and writes it to "killOffline".
    void addKill();

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

}  // namespace laga

#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace laga {

/// The heads-up wallet of online play: the coin balance, and the health bar and kill count
/// that the owning avatar writes each frame.
class StatsLocal : public Component {
    LAGA_COMPONENT(StatsLocal)
public:
    Ref<Image> healthBarUI;  ///< the local player's health bar (health / 100)
    Ref<Text> killTotalTxt;  ///< the local player's online kill count
    Ref<Text> CoinTXT;       ///< the coin balance
    int32_t coin = 0;        ///< this scene's copy of the balance, read at creation

    void start() override;
    /// Adds `value` coins, shows the balance and writes it to "coin" (not saved).
    void AddCoin(int32_t value);

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

}  // namespace laga

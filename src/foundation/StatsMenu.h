#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace laga {

/// The menu's display of the profile counters. On a first start it gives the player 1000
/// coins and saves the store at once.
class StatsMenu : public Component {
    LAGA_COMPONENT(StatsMenu)
public:
    Ref<Text> KillTxt;  ///< shows `kill`
    Ref<Text> CoinTxt;  ///< shows `coin`
    int32_t kill = 0;   ///< the online kill total, read at creation
    int32_t coin = 0;   ///< the balance; a paid rename lowers it

    void start() override;
    void update() override;
    void reflect(FieldVisitor& v) override;
};

}  // namespace laga

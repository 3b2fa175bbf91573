#pragma once

#include "foundation/CoinWallet.h"

namespace laga {

/// The heads-up wallet of single-player play: coins and single-player kills, both written
/// through to the profile store (not saved), and the health bar the avatar fills.
class StatsUIOffline : public CoinWallet {
    LAGA_COMPONENT(StatsUIOffline)
public:
    int32_t kill = 0;  ///< this scene's copy of the single-player kills, read at creation

    void start() override;
    /// Adds one kill, shows it and writes it to "killOffline".
    void addKill();

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

}  // namespace laga

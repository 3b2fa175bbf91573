#pragma once

#include "foundation/CoinWallet.h"

namespace laga {

/// The heads-up wallet of online play: the coin balance, and the health bar and kill count
/// that the owning avatar writes each frame.
class StatsLocal : public CoinWallet {
    LAGA_COMPONENT(StatsLocal)
public:
    void start() override { loadCoin(); }
    void reflect(FieldVisitor& v) override { reflectWallet(v); }
    const MethodTable& methods() const override;
};

}  // namespace laga

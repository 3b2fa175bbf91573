#pragma once

#include "platform/net/NetworkedComponent.h"

namespace laga {

/// Beside the multiplayer client: when its object wakes, hands the stored name (default
/// "Guest") to the layer as this player's user name. Later renames wait for the next wake.
class SetNameOnline : public net::NetworkedComponent {
    LAGA_COMPONENT(SetNameOnline)
public:
    void awake() override;
};

}  // namespace laga

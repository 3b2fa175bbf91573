#pragma once

#include "platform/core/Component.h"

namespace laga {

/// A marker with no fields and no behaviour, carried by leaderboard scene objects.
class LeaderboardSc : public Component {
    LAGA_COMPONENT(LeaderboardSc)
};

}  // namespace laga

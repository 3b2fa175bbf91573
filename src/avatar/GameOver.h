#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace laga {

/// Holds the knocked-down panel; the avatar's health shows and hides it.
class GameOver : public Component {
    LAGA_COMPONENT(GameOver)
public:
    Ref<GameObject> gameOverUI;  ///< the knocked-down panel; inactive except while knocked down

    void reflect(FieldVisitor& v) override { v.ref("gameOverUI", gameOverUI); }
};

}  // namespace laga

#pragma once

#include "platform/core/Component.h"

namespace laga {

/// Keeps the world-space panel on its object (name tag, health bar) turned the way the main
/// camera looks: the panel is turned as it is drawn, so a panel nobody draws (off screen,
/// headless) costs nothing per frame.
class UIkeKamera : public Component {
    LAGA_COMPONENT(UIkeKamera)
public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace laga

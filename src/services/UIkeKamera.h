#pragma once

#include "platform/core/Component.h"

namespace laga {

/// Keeps a world-space panel (name tag, health bar) turned the way the main camera looks.
class UIkeKamera : public Component {
    LAGA_COMPONENT(UIkeKamera)
public:
    void lateUpdate() override;
};

}  // namespace laga

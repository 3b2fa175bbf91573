#pragma once

#include "platform/core/Component.h"

namespace laga {

/// Sets the frame pacing once, at creation: vertical sync off, 120 frames per second.
class FPS : public Component {
    LAGA_COMPONENT(FPS)
public:
    /// Frames per second aimed for.
    static constexpr int kTargetFrameRate = 120;

    void start() override;
};

}  // namespace laga

#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace laga {

/// Shows the touch-screen overlay in Android mode and the desktop overlay in Windows mode,
/// chosen once at creation. With neither flag set both stay as the scene made them.
class ControllerUI : public Component {
    LAGA_COMPONENT(ControllerUI)
public:
    Ref<GameObject> ControlMobile;   ///< the touch-screen overlay
    Ref<GameObject> ControlDekstop;  ///< the desktop overlay (the name is spelled so)

    void start() override;
    void reflect(FieldVisitor& v) override;
};

}  // namespace laga

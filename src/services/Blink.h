#pragma once

#include "platform/core/Component.h"

namespace laga {

/// Hides its own object `blinkTime` seconds after it is shown (notices that vanish by
/// themselves). Every active frame starts a new timed hide; deactivating the object ends them
/// all, so each showing lasts a full `blinkTime`.
class Blink : public Component {
    LAGA_COMPONENT(Blink)
public:
    float blinkTime = 2;  ///< seconds from showing to hiding

    void update() override;
    void reflect(FieldVisitor& v) override;

private:
    Sequence HideAfter(float wait);
};

}  // namespace laga

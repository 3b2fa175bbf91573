#pragma once
// The full-screen panel of a shown interstitial: it reveals its close button after a delay.

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

namespace laga {

class InterstitialPanel : public Component {
    LAGA_COMPONENT(InterstitialPanel)
public:
    /// Seconds before `closeButton` appears.
    float closeDelay = 3;
    /// Hidden until `closeDelay` has passed; its click removes the panel.
    Ref<GameObject> closeButton;
    /// Seconds the panel has been up.
    float shownFor = 0;

    void update() override;
    void reflect(FieldVisitor& v) override;
};

}  // namespace laga

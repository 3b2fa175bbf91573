#pragma once
// Gamepad and touch-pad control of an open shop: the pad's buttons press the shop's widgets.

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

namespace laga::content {

/// Presses a shop panel's buttons from the on-screen controls that a gamepad feeds: the d-pad
/// left and right ("emot4", "emot2") browse, X ("skill1") buys or uses, Y ("skill2") goes to
/// the next shop and B ("skill3") back to the menu. (A is left out: the left mouse button
/// presses "attack" too.)
class ShopPad : public Component {
    LAGA_COMPONENT(ShopPad)
public:
    Ref<Button> previous;
    Ref<Button> next;
    Ref<Button> buyOrUse;
    Ref<Button> nextShop;
    Ref<Button> back;

    void onEnable() override;
    void update() override;
    void reflect(FieldVisitor& v) override;

private:
    float shownAt_ = -1;  // game time of the frame the panel opened: its press is not ours
};

}  // namespace laga::content

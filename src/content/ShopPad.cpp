/*
 * Lets a gamepad or touch pad work an open shop by turning control presses into clicks on the
 * shop's buttons, one click a frame at most. onEnable notes the game time and update skips that
 * same frame, so the press that opened the panel does not also act inside it.
 */
#include "content/ShopPad.h"

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "foundation/InputNames.h"

namespace laga::content {

void ShopPad::onEnable() {
    shownAt_ = time();
}

void ShopPad::update() {
    if (time() == shownAt_) return;
    const Input* input = scene().service<Input>();
    if (!input) return;
    const OnScreenControls& pad = input->controls();
    // One press a frame: a press may close this panel or open another.
    const std::pair<std::string_view, Ref<Button>*> bindings[] = {{kEmot4, &previous},
                                                                  {kEmot2, &next},
                                                                  {kSkill1, &buyOrUse},
                                                                  {kSkill2, &nextShop},
                                                                  {kSkill3, &back}};
    // Earlier rows win when two controls are pressed in one frame; a row whose button is gone is
    // passed over.
    for (const auto& [name, button] : bindings) {
        if (pad.pressed(name) && *button) {
            (*button)->click();
            return;
        }
    }
}

void ShopPad::reflect(FieldVisitor& v) {
    v.ref("previous", previous);
    v.ref("next", next);
    v.ref("buyOrUse", buyOrUse);
    v.ref("nextShop", nextShop);
    v.ref("back", back);
}

}  // namespace laga::content

#include "foundation/DesktopBindings.h"

#include "foundation/InputNames.h"
#include "platform/input/Input.h"

namespace laga {

void DesktopBindings::feed(Input& input) const {
    input.gamepad = gamepad;
    OnScreenControls& controls = input.controls();
    // The keyboard axes hold the stick only while a key is down, so a touch stick or a gamepad
    // keeps its own value otherwise.
    const float h = input.getAxis("Horizontal");
    const float v = input.getAxis("Vertical");
    static constexpr Key kMoveKeys[] = {Key::W,         Key::A,         Key::S,
                                        Key::D,         Key::UpArrow,   Key::DownArrow,
                                        Key::LeftArrow, Key::RightArrow};
    bool moving = false;
    bool released = false;
    for (Key k : kMoveKeys) {
        moving |= input.getKey(k);
        released |= input.getKeyUp(k);
    }
    if (moving || released) {
        controls.setAxis(kHorizontal, h);
        controls.setAxis(kVertical, v);
    }
    if (mouseAttacks && input.getMouseButtonDown(0)) controls.tap(kAttack);
    static constexpr Key kEmoteKeys[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4};
    static constexpr std::string_view kEmotes[] = {kEmot1, kEmot2, kEmot3, kEmot4};
    for (int i = 0; i < 4; ++i)
        if (input.getKeyDown(kEmoteKeys[i])) controls.tap(kEmotes[i]);
    if (input.getKeyDown(Key::H)) controls.tap(kHealing);
}

}  // namespace laga

#pragma once
// The desktop keys and the mouse feeding the on-screen controls, which the game reads in every
// mode: WASD or the arrows hold "Horizontal"/"Vertical", the left mouse button presses "attack",
// 1-4 press the emotes and H presses "healing". (Q, E and R the skills read directly.) A
// gamepad drives them through `gamepad`.

#include "foundation/InputNames.h"

namespace laga {

class Input;

struct DesktopBindings {
    /// The left mouse button presses "attack" (single-player play reads only the button).
    bool mouseAttacks = true;
    /// What a gamepad drives; handed to the input at every `feed`.
    GamepadMap gamepad = kGameGamepad;

    /// Call once per frame after the window's events and before the scene's tick.
    void feed(Input& input) const;
};

}  // namespace laga

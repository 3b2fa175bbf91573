#pragma once
// The engine's named axes, read with `Input::getAxis`. The names of the game's own buttons and
// axes (the on-screen controls) are the game's: foundation/InputNames.h.

#include <string_view>

namespace laga {

/// This frame's mouse motion, scaled by the mouse sensitivity.
inline constexpr std::string_view kMouseX = "Mouse X";
inline constexpr std::string_view kMouseY = "Mouse Y";
/// The keyboard's axes: D or the right arrow +1, A or the left arrow -1 (W/S, up/down).
inline constexpr std::string_view kHorizontal = "Horizontal";
inline constexpr std::string_view kVertical = "Vertical";

}  // namespace laga

#pragma once
// Names of the inputs the game reads: on-screen buttons and axes of the on-screen controls
// layer, and the engine's mouse axes. Use these constants instead of spelling the names.

#include <array>
#include <string_view>

namespace laga {

// ---- on-screen buttons (read as "pressed": went down this frame) ----
/// Next combo step.
inline constexpr std::string_view kAttack = "attack";
/// Skills 1 to 3.
inline constexpr std::string_view kSkill1 = "skill1";
inline constexpr std::string_view kSkill2 = "skill2";
inline constexpr std::string_view kSkill3 = "skill3";
/// Emotes 1 to 4.
inline constexpr std::string_view kEmot1 = "emot1";
inline constexpr std::string_view kEmot2 = "emot2";
inline constexpr std::string_view kEmot3 = "emot3";
inline constexpr std::string_view kEmot4 = "emot4";
/// Heal the online avatar.
inline constexpr std::string_view kHealing = "healing";

// ---- on-screen joystick axes ----
/// Movement relative to the camera, -1..1.
inline constexpr std::string_view kHorizontal = "Horizontal";
inline constexpr std::string_view kVertical = "Vertical";
/// Camera yaw and pitch from the on-screen camera pad.
inline constexpr std::string_view kX = "X";
inline constexpr std::string_view kY = "Y";

// ---- engine axes (Input::getAxis) ----
/// This frame's mouse motion, scaled by the mouse sensitivity.
inline constexpr std::string_view kMouseX = "Mouse X";
inline constexpr std::string_view kMouseY = "Mouse Y";

/// Every on-screen button name above.
inline constexpr std::array<std::string_view, 9> kOnScreenButtons = {
    kAttack, kSkill1, kSkill2, kSkill3, kEmot1, kEmot2, kEmot3, kEmot4, kHealing};
/// Every on-screen axis name above.
inline constexpr std::array<std::string_view, 4> kOnScreenAxes = {kHorizontal, kVertical, kX, kY};

}  // namespace laga

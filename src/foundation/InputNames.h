#pragma once
// Names of the inputs the game reads: on-screen buttons and axes of the on-screen controls
// layer (fed by touch, the desktop keys, a gamepad or a script), and the engine's axes. Use
// these constants instead of spelling the names.

#include <array>
#include <string_view>

#include "platform/input/EngineAxes.h"
#include "platform/input/Input.h"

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
// Movement relative to the camera, -1..1: kHorizontal and kVertical, named like the engine's
// keyboard axes (EngineAxes.h).
/// Camera yaw and pitch from the on-screen camera pad.
inline constexpr std::string_view kX = "X";
inline constexpr std::string_view kY = "Y";

/// Every on-screen button name above.
inline constexpr std::array<std::string_view, 9> kOnScreenButtons = {
    kAttack, kSkill1, kSkill2, kSkill3, kEmot1, kEmot2, kEmot3, kEmot4, kHealing};
/// Every on-screen axis name above.
inline constexpr std::array<std::string_view, 4> kOnScreenAxes = {kHorizontal, kVertical, kX, kY};

/// A gamepad drives the on-screen controls: the left stick moves, the right stick turns the
/// camera, the right trigger attacks.
inline constexpr GamepadMap kGameGamepad = {.leftStickX = kHorizontal,
                                            .leftStickY = kVertical,
                                            .rightStickX = kX,
                                            .rightStickY = kY,
                                            .rightTrigger = kAttack};

}  // namespace laga

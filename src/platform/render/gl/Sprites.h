#pragma once
// The sprites that `Image::sprite` names, drawn procedurally as vector shapes into an ImGui
// draw list: no picture files. Each fills the rectangle it is given, in the image's tint.

#include <array>
#include <string_view>

#include <imgui.h>

namespace laga::gl {

/// The sprite names drawn:
/// - "knock": stars circling over a knocked-down figure;
/// - "verified": a rosette with a tick (a checked account);
/// - "attack", "skill1", "skill2", "skill3", "healing", "emote": the action buttons' icons
///   (a blade, a swoosh trail, a burst, a ring, a cross, a smile).
inline constexpr std::array<std::string_view, 8> kSpriteNames = {
    "knock", "verified", "attack", "skill1", "skill2", "skill3", "healing", "emote"};

/// Draws sprite `name` into the rectangle `a`..`b` (screen points, y down) in `color`; `time`
/// (seconds) turns the animated ones. False, with nothing drawn, for an unknown name.
bool drawSprite(ImDrawList& dl, std::string_view name, ImVec2 a, ImVec2 b, ImU32 color, float time);

}  // namespace laga::gl

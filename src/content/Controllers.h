#pragma once
// The animation controllers of the characters.

#include <memory>

#include "platform/anim/AnimatorController.h"

namespace laga::content {

/// The player's fighter: Idle, Run, Attack1-3, skill1-3, emot1-4, knock; parameters "run",
/// "knock", "attack".
std::shared_ptr<const AnimatorController> avatarController();
/// An enemy fighter: as the avatar without emotes.
std::shared_ptr<const AnimatorController> fighterController();
/// An anomaly: Idle, Run, attack; parameter "run" (and "attack" for its hit collider).
std::shared_ptr<const AnimatorController> anomalyController();

}  // namespace laga::content

#pragma once
// Which pose the game's figures show in each animation state of its controllers.

#include "platform/render/FigurePose.h"

namespace laga {

/// The game's pose table, ignoring case: "Idle", "Run" (also "Walk", "Locomotion"),
/// "Attack1".."Attack3" ("Attack" alone is Attack1), "skill1".."skill3", "emot1".."emot4",
/// "knock" (also "Dead", "Death", "Die"), "Hit" (also "Hurt", "Damaged"). In any other state the
/// "knock" parameter lays the figure down and the "run" parameter runs; otherwise it idles.
const PoseTable& figurePoseTable();

}  // namespace laga

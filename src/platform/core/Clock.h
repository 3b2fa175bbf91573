#pragma once

namespace laga {

/// The game clock: scaled game time in seconds since the game started. Advanced once per frame
/// by `Scene::tick`; shared by the scenes that a game loads one after another.
struct GameClock {
    double time = 0;               ///< seconds since the game started
    float deltaTime = 0;           ///< seconds of the current frame
    float fixedDeltaTime = 0.02f;  ///< seconds of one physics step, usually 0.02
    long frameCount = 0;           ///< frames run so far

    [[nodiscard]] float timef() const { return static_cast<float>(time); }
};

}  // namespace laga

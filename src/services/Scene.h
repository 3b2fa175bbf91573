#pragma once
// Lives in laga::game so that the component keeps its name without clashing with the engine's
// laga::Scene; its type name for tools and buttons is "Scene".

#include <string>

#include "platform/core/Component.h"

namespace laga::game {

/// Menu-button operations that change scene, open a web address or quit, all through the
/// app's AppControl service.
class Scene : public Component {
    LAGA_COMPONENT(Scene)
public:
    /// The scene `Relog` loads.
    static constexpr std::string_view kRelogScene = "Game";

    /// Loads the scene "Game", replacing the current one (see the note in services/Scene.cpp).
    void Relog();
    /// Loads the scene called `scene`, replacing the current one, after this frame.
    void OpenScene(const std::string& scene);
    /// Opens `url` in the system's browser; anything but an http or https address is refused
    /// and logged by the app.
    void OpenUrl(const std::string& url);
    /// Quits the application after this frame.
    void Exit();

    const MethodTable& methods() const override;
};

}  // namespace laga::game

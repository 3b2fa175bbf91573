#pragma once
// What happened in a scene, for observers such as the headless runner: objects made and
// removed, animation states played, sounds started, effects played.

#include <functional>
#include <string>
#include <vector>

namespace laga {

class GameObject;

struct SceneEvent {
    std::string kind;    ///< "made", "removed", "anim", "sound", "fx", ...
    GameObject* object;  ///< the object concerned; valid during the call only
    std::string detail;  ///< the state, clip or effect name, when there is one
};

class SceneEvents {
public:
    using Listener = std::function<void(const SceneEvent&)>;
    void listen(Listener listener) { listeners_.push_back(std::move(listener)); }
    [[nodiscard]] bool hasListeners() const { return !listeners_.empty(); }
    void emit(const SceneEvent& event) const {
        for (const auto& l : listeners_) l(event);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace laga

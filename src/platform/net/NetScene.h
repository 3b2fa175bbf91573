#pragma once
// The scene's network system (internal to the layer): applies what arrived at frame step 2 and
// sends at step 9 through the game's NetClient, and hands identities to avatars being made.

#include <optional>
#include <string>

#include "platform/core/Scene.h"
#include "platform/net/NetTypes.h"

namespace laga::net {

class NetClient;

class NetScene : public SceneSystem {
public:
    static constexpr std::string_view kSystemName = "NetScene";
    explicit NetScene(Scene& scene);
    ~NetScene() override;
    void applyNetwork() override;
    void sendNetwork() override;

    /// The identity of the avatar copy being made right now (read by NetAvatar::awake).
    struct Spawn {
        NetClient* client = nullptr;
        UserId owner = 0;
        bool mine = false;
        std::string name;
    };
    std::optional<Spawn> spawning;
    [[nodiscard]] Scene& scene() const { return scene_; }
    [[nodiscard]] NetClient* client() const;

private:
    Scene& scene_;
};

}  // namespace laga::net

#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/net/NetworkedComponent.h"
#include "platform/ui/Text.h"

namespace laga {

/// The room's own object in the online village: makes the avatars of the room's users from
/// `avatarTemplate` (this client's own at a spawn point of its user id), leaves the room for the
/// menu, and on a lost connection shows `connectionPanel` with its reason and offers reconnecting.
class OnlineRoom : public net::NetworkedComponent {
    LAGA_COMPONENT(OnlineRoom)
public:
    std::string avatarTemplate = "OnlineAvatar";
    std::vector<Ref<Transform>> spawnPoints;  ///< one is chosen by the user id
    Ref<GameObject> connectionPanel;          ///< shown while the connection is lost
    Ref<Text> connectionText;                 ///< why, or what is being tried
    std::string menuScene = "Menu";
    std::string roomScene = "Online";

    void start() override;
    void onDestroy() override;
    /// Leaves the room and returns to the menu.
    void Leave();
    /// After a lost connection: joins a room again by play-now and reloads this scene there.
    void Reconnect();

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;

private:
    void showConnection(const std::string& text);
    uint64_t subscription_ = 0;
    bool reconnecting_ = false;
};

}  // namespace laga

#pragma once

#include <string>

#include "platform/net/NetTypes.h"
#include "platform/net/NetworkedComponent.h"
#include "platform/ui/Text.h"

namespace laga {

/// Room entry for the menu's buttons: play now (the first on-demand room with space), create a
/// room named after the player, or join a listed room. Once in a room it loads `roomScene`; a
/// failure is shown on `statusText`.
class RoomManager : public net::NetworkedComponent {
    LAGA_COMPONENT(RoomManager)
public:
    std::string roomScene = "Online";  ///< loaded when this client has joined a room
    Ref<Text> statusText;              ///< shows what the last request is doing or why it failed

    void start() override;
    void onDestroy() override;

    /// Play now: joins the first available on-demand room.
    void MainSekarang();
    /// Creates a room listed under the stored name (empty default), no invitation, no PIN,
    /// on-demand, joined at once, for 32 players.
    void CreateRoom();
    /// Joins a listed room, with its PIN when it has one.
    void JoinRoom(int32_t room, int32_t pin);
    /// Asks the server for its room list.
    void RefreshRooms();

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;

private:
    void show(const std::string& text);
    uint64_t subscription_ = 0;
};

/// The player-facing Indonesian text for a failed request or a lost room.
std::string reasonMessage(net::Reason reason);

}  // namespace laga

#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/net/NetworkedComponent.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace laga {

class RoomManager;

/// The menu's room list: one row per listed room (name, players / most, a lock for a PIN) with
/// its join button, refreshed every few seconds while shown; a PIN field for locked rooms; and
/// the server address for playing on another machine (stored for the next start).
class RoomBrowser : public net::NetworkedComponent {
    LAGA_COMPONENT(RoomBrowser)
public:
    std::vector<Ref<Text>> rows;               ///< one label per row
    std::vector<Ref<GameObject>> joinButtons;  ///< the row's join button, hidden when empty
    Ref<InputField> pinField;                  ///< the PIN typed for a locked room
    Ref<Text> emptyText;                       ///< shown when no room is listed
    Ref<RoomManager> manager;                  ///< joins the chosen room
    Ref<InputField> serverField;               ///< "HOST:PORT", empty for the game's own server
    Ref<Text> serverStatus;                    ///< whether the address was taken
    std::string settingsPath;                  ///< where the address is stored; empty: the default
    float refreshEvery = 3;                    ///< seconds between list requests while shown

    void start() override;
    void onDestroy() override;
    void update() override;
    /// Joins the room of row `row`, with the PIN field's number when the room has a PIN.
    void JoinRow(int32_t row);
    /// Asks for the list now.
    void Refresh();
    /// Checks the server field and stores it for the next start.
    void SaveServer();

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;

private:
    void fill();
    uint64_t subscription_ = 0;
    float nextRefresh_ = 0;
};

}  // namespace laga

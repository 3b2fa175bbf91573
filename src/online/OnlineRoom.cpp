/*
 * Runs the scene of a joined room. At its start it has the client make the avatars and subscribes
 * to network events, which from then on drive the connection panel and the scene changes;
 * onDestroy undoes both. Reconnect and the event handler share the reconnecting_ flag: a join that
 * follows it reloads the room scene, a failed attempt clears it.
 */
#include "online/OnlineRoom.h"

#include "online/RoomManager.h"
#include "platform/app/AppControl.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/net/NetClient.h"

namespace laga {

void OnlineRoom::start() {
    net::NetClient* net = client();
    if (!net) {
        showConnection("Main online tidak tersedia");
        return;
    }
    // Started without the menu (a headless client): play now from here.
    if (!net->inRoom()) net->joinFirstAvailable(true);
    Vec3 at{0, 0, 0};
    // With no spawn points, or when the chosen one is unset, the avatar starts at the origin.
    if (!spawnPoints.empty()) {
        const auto n = static_cast<int32_t>(spawnPoints.size());
        // The modulo keeps the index in range and gives a user the same point each time: id 7 with
        // 3 points gives index 1. An id of 0 gets a random point instead.
        const int32_t i = net->userId() ? static_cast<int32_t>(net->userId() % spawnPoints.size())
                                        : random().range(0, n);
        if (const auto& p = spawnPoints[i]) at = p->position();
    }
    net->attachAvatars(scene(), avatarTemplate, at);
    // The handler captures this, so it must be unsubscribed before the component is gone;
    // onDestroy does so with the stored id.
    subscription_ = subscribe([this](const net::NetEvent& e) {
        AppControl* app = scene().service<AppControl>();
        switch (e.type) {
            case net::NetEventType::Reconnecting:
                showConnection("Koneksi terputus, menyambung ulang...");
                break;
            case net::NetEventType::Reconnected:
                if (connectionPanel) connectionPanel->setActive(false);
                break;
            case net::NetEventType::Disconnected:
                showConnection(reasonMessage(e.reason));
                break;
            case net::NetEventType::RoomLeft:
                // A kick has its own scene. Reason::Left shows nothing, because Leave loads the
                // menu itself; other reasons end up on the panel.
                if (e.reason == net::Reason::Kicked) {
                    if (app) app->loadScene("KickPage");
                } else if (e.reason != net::Reason::Left) {
                    showConnection(reasonMessage(e.reason));
                }
                break;
            case net::NetEventType::RoomJoined:
                // Reacts only to a join that Reconnect asked for. The join requested in start,
                // when the scene was opened outside a room, must not load the scene again.
                if (reconnecting_ && app) app->loadScene(roomScene);
                break;
            case net::NetEventType::RoomJoinFailed:
            case net::NetEventType::ConnectFailed:
                // Cleared so that a later join by another route does not reload the scene.
                reconnecting_ = false;
                showConnection(reasonMessage(e.reason));
                break;
            default:
                break;
        }
    });
}

void OnlineRoom::onDestroy() {
    if (net::NetClient* net = scene().service<net::NetClient>()) {
        // An id of 0 means start found no client and never subscribed.
        if (subscription_) net->unsubscribe(subscription_);
        net->detachAvatars(scene());
    }
    subscription_ = 0;
}

void OnlineRoom::Leave() {
    // The menu is loaded even without a client or a room, so the player can get out of this scene
    // in either case.
    if (net::NetClient* net = client(); net && net->inRoom()) net->leaveRoom();
    if (AppControl* app = scene().service<AppControl>()) app->loadScene(menuScene);
}

void OnlineRoom::Reconnect() {
    net::NetClient* net = client();
    if (!net) return;
    // Set before the request, so that a RoomJoined arriving at any point after it finds the flag
    // up.
    reconnecting_ = true;
    showConnection("Menyambung ulang...");
    net->joinFirstAvailable(true);
}

void OnlineRoom::showConnection(const std::string& text) {
    log().info("room: " + text);
    if (connectionText) connectionText->text = text;
    if (connectionPanel) connectionPanel->setActive(true);
}

void OnlineRoom::reflect(FieldVisitor& v) {
    v.field("avatarTemplate", avatarTemplate);
    v.refs("spawnPoints", spawnPoints);
    v.ref("connectionPanel", connectionPanel);
    v.ref("connectionText", connectionText);
    v.field("menuScene", menuScene);
    v.field("roomScene", roomScene);
}

const MethodTable& OnlineRoom::methods() const {
    static const MethodTable table =
        MethodTable().add("Leave", &OnlineRoom::Leave).add("Reconnect", &OnlineRoom::Reconnect);
    return table;
}

}  // namespace laga

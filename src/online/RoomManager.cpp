/*
 * Sends the menu's room requests and reacts to their outcome. The request methods only put up a
 * progress text and ask the client; the result arrives as an event in the handler that start
 * subscribes, which loads the room scene or shows why entry failed. reasonMessage supplies the
 * wording here and also for OnlineRoom's connection panel.
 */
#include "online/RoomManager.h"

#include "foundation/ProfileKeys.h"
#include "foundation/Wallets.h"
#include "platform/app/AppControl.h"
#include "platform/core/Scene.h"
#include "platform/net/NetClient.h"

namespace laga {

// TooManyRooms and ServerFull share one text on purpose of the switch, and a reason without a case
// gets the general entry failure, so a new Reason needs a case only when the player should read
// something more exact.
std::string reasonMessage(net::Reason reason) {
    using net::Reason;
    switch (reason) {
        case Reason::Unreachable:
            return "Server tidak dapat dihubungi";
        case Reason::Disconnected:
            return "Koneksi terputus";
        case Reason::RoomFull:
            return "Kampung sudah penuh";
        case Reason::WrongPin:
            return "PIN salah";
        case Reason::LockedOut:
            return "Terlalu banyak PIN salah, coba lagi nanti";
        case Reason::NoSuchRoom:
            return "Kampung tidak ditemukan";
        case Reason::TooManyRooms:
            return "Server penuh, coba lagi nanti";
        case Reason::ServerFull:
            return "Server penuh, coba lagi nanti";
        case Reason::BadName:
            return "Nama tidak bisa dipakai online";
        case Reason::Kicked:
            return "Kamu dikeluarkan dari kampung";
        case Reason::ServerClosing:
            return "Server sedang ditutup";
        case Reason::Busy:
            return "Tunggu sebentar...";
        default:
            return "Gagal masuk kampung";
    }
}

void RoomManager::start() {
    net::NetClient* net = client();
    // Without a client nothing is subscribed and subscription_ stays 0, which onDestroy tests.
    if (!net) return;
    subscription_ = subscribe([this](const net::NetEvent& e) {
        switch (e.type) {
            // Joins end here whichever method asked for them, including those RoomBrowser passes
            // to JoinRoom, so the request methods need not load the scene.
            case net::NetEventType::RoomJoined:
                show("Masuk kampung...");
                if (auto* app = scene().service<AppControl>()) app->loadScene(roomScene);
                break;
            case net::NetEventType::RoomJoinFailed:
            case net::NetEventType::ConnectFailed:
                show(reasonMessage(e.reason));
                // The player reads the Indonesian text, while the log gets the network layer's own
                // wording.
                log().warning(std::string("room entry failed: ") + net::reasonText(e.reason));
                break;
            default:
                break;
        }
    });
}

void RoomManager::onDestroy() {
    if (subscription_)
        if (net::NetClient* net = scene().service<net::NetClient>())
            net->unsubscribe(subscription_);
    subscription_ = 0;
}

void RoomManager::MainSekarang() {
    net::NetClient* net = client();
    // show returns void, so this reports and leaves in one statement.
    if (!net) return show("Main online tidak tersedia");
    // The progress text goes up before the request, so it cannot overwrite a failure that is
    // reported during the call. CreateRoom and JoinRoom keep the same order.
    show("Mencari kampung...");
    net->joinFirstAvailable(true);
}

void RoomManager::CreateRoom() {
    net::NetClient* net = client();
    if (!net) return show("Main online tidak tersedia");
    ProfileStore* store = profileOf(*this);
    net::RoomOptions options;
    // Without a store or a stored name the room is created with an empty name; RoomBrowser has a
    // placeholder, "(tanpa nama)", for such rooms.
    options.displayName = store ? store->getString(keys::username, "") : "";
    options.inviteOnly = false;
    options.pin = 0;
    options.onDemand = true;
    // The join is asked for in the options, so no joinRoom call follows; the handler in start
    // waits for RoomJoined as it does for the other requests.
    options.joinAtOnce = true;
    options.maxUsers = 32;
    show("Membuat kampung...");
    net->createRoom(options);
}

void RoomManager::JoinRoom(int32_t room, int32_t pin) {
    net::NetClient* net = client();
    // Ids of 0 or less are ignored without a status text. The signed parameter is cast to RoomId
    // only after this test.
    if (!net || room <= 0) return;
    show("Masuk kampung...");
    net->joinRoom(static_cast<net::RoomId>(room), pin);
}

void RoomManager::RefreshRooms() {
    // The answer is not handled in this class: RoomBrowser listens for the RoomList event and
    // redraws its rows.
    if (net::NetClient* net = client()) net->requestRoomList();
}

void RoomManager::show(const std::string& text) {
    if (statusText) statusText->text = text;
}

void RoomManager::reflect(FieldVisitor& v) {
    v.field("roomScene", roomScene);
    v.ref("statusText", statusText);
}

const MethodTable& RoomManager::methods() const {
    static const MethodTable table = MethodTable()
                                         .add("MainSekarang", &RoomManager::MainSekarang)
                                         .add("CreateRoom", &RoomManager::CreateRoom)
                                         .add("JoinRoom", &RoomManager::JoinRoom)
                                         .add("RefreshRooms", &RoomManager::RefreshRooms);
    return table;
}

}  // namespace laga

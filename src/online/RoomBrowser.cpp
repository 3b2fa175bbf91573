/*
 * Shows the client's room list in a fixed set of menu rows and looks after the stored server
 * address. A timer in update requests the list; the answer comes later as a RoomList event, whose
 * handler calls fill to rewrite the rows. JoinRow looks its row up in the same client list and
 * leaves the joining to RoomManager. The address takes a separate path: start loads it into the
 * field, SaveServer checks it and writes it back.
 */
#include "online/RoomBrowser.h"

#include <charconv>

#include "online/RoomManager.h"
#include "platform/app/UserSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/net/NetClient.h"

namespace laga {

void RoomBrowser::start() {
    net::NetClient* net = client();
    if (!net) return;
    subscription_ = subscribe([this](const net::NetEvent& e) {
        if (e.type == net::NetEventType::RoomList) fill();
    });
    if (serverField) {
        std::string error;
        serverField->setText(loadUserSettings(settingsPath.empty()
                                                  ? defaultSettingsPath()
                                                  : std::filesystem::path(settingsPath),
                                              &error)
                                 .server);
    }
    // Draws the list the client already holds, so the rows are set before the first answer
    // arrives.
    fill();
}

void RoomBrowser::onDestroy() {
    if (subscription_)
        if (net::NetClient* net = scene().service<net::NetClient>())
            net->unsubscribe(subscription_);
    subscription_ = 0;
}

void RoomBrowser::update() {
    // nextRefresh_ starts at 0, so the first update requests at once. With refreshEvery at 3, a
    // request at time 10 puts the next one at 13.
    if (time() < nextRefresh_) return;
    nextRefresh_ = time() + refreshEvery;
    Refresh();
}

void RoomBrowser::Refresh() {
    if (net::NetClient* net = client(); net && !net->inRoom()) net->requestRoomList();
}

// Walks the rows, not the rooms: rooms beyond the last row are not shown, and spare rows are
// blanked with their buttons hidden. With 5 rows and 2 rooms, rows 0 and 1 are filled and 2 to 4
// emptied. A missing client counts as an empty list.
void RoomBrowser::fill() {
    const net::NetClient* net = scene().service<net::NetClient>();
    const auto* rooms = net ? &net->roomList() : nullptr;
    const std::size_t n = rooms ? rooms->size() : 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool used = i < n;
        if (rows[i]) {
            if (used) {
                const net::RoomInfo& r = (*rooms)[i];
                rows[i]->text =
                    (r.displayName.empty() ? std::string("(tanpa nama)") : r.displayName) + "   " +
                    std::to_string(r.users) + " / " + std::to_string(r.maxUsers) +
                    (r.hasPin ? "   [PIN]" : "");
            } else {
                rows[i]->text = "";
            }
        }
        // joinButtons may be shorter than rows, hence its own bounds check.
        if (i < joinButtons.size() && joinButtons[i]) joinButtons[i]->setActive(used);
    }
    if (emptyText) emptyText->text = n == 0 ? "Belum ada kampung. Buat satu!" : "";
}

void RoomBrowser::JoinRow(int32_t row) {
    const net::NetClient* net = client();
    // The sign is tested before the cast below, where a negative row would turn into a huge index.
    if (!net || !manager || row < 0 || row >= static_cast<int32_t>(net->roomList().size())) return;
    const net::RoomInfo& r = net->roomList()[static_cast<std::size_t>(row)];
    int32_t pin = 0;
    if (r.hasPin && pinField) {
        const std::string& t = pinField->text();
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), pin);
        // The whole text must be one positive number: an empty field or one too large for int32_t
        // gives an error, "12a" stops before the end, and 0 is refused because it is the value
        // passed for a room without a PIN.
        if (ec != std::errc() || end != t.data() + t.size() || pin <= 0) {
            if (manager->statusText) manager->statusText->text = "Masukkan PIN kampung (angka)";
            return;
        }
    }
    manager->JoinRoom(static_cast<int32_t>(r.id), pin);
}

void RoomBrowser::SaveServer() {
    if (!serverField) return;
    const std::string address = serverField->text();
    net::ClientConfig probe;
    std::string error;
    // An empty address skips the check, as it selects the game's own server. probe only takes the
    // parsed result and is then dropped; the text itself is what gets stored.
    if (!address.empty() && !net::parseServerAddress(address, probe, &error)) {
        if (serverStatus) serverStatus->text = "Alamat tidak sah (contoh: 192.168.1.5:7777)";
        log().warning("server address refused: " + error);
        return;
    }
    const auto path =
        settingsPath.empty() ? defaultSettingsPath() : std::filesystem::path(settingsPath);
    // The stored settings are loaded first and only the server is changed, so that saving keeps
    // the other values.
    UserSettings settings = loadUserSettings(path, &error);
    settings.server = address;
    if (!saveUserSettings(path, settings, &error)) {
        if (serverStatus) serverStatus->text = "Gagal menyimpan alamat";
        log().warning("server address not saved: " + error);
        return;
    }
    // The running client is not touched, which is why both messages say the address takes effect
    // when the game is next opened.
    if (serverStatus)
        serverStatus->text = address.empty() ? "Server di game ini (berlaku saat dibuka lagi)"
                                             : "Tersimpan (berlaku saat game dibuka lagi)";
}

void RoomBrowser::reflect(FieldVisitor& v) {
    v.refs("rows", rows);
    v.refs("joinButtons", joinButtons);
    v.ref("pinField", pinField);
    v.ref("emptyText", emptyText);
    v.ref("manager", manager);
    v.ref("serverField", serverField);
    v.ref("serverStatus", serverStatus);
    v.field("settingsPath", settingsPath);
    v.field("refreshEvery", refreshEvery);
}

const MethodTable& RoomBrowser::methods() const {
    static const MethodTable table = MethodTable()
                                         .add("JoinRow", &RoomBrowser::JoinRow)
                                         .add("Refresh", &RoomBrowser::Refresh)
                                         .add("SaveServer", &RoomBrowser::SaveServer);
    return table;
}

}  // namespace laga

/*
 * Builds the online play panel: quick play, room creation, a room list with join buttons, a PIN
 * field and a server address. Two components do the work behind it. RoomManager, on an object of
 * its own, takes the play and create buttons, while RoomBrowser, on the panel, takes refresh, join
 * and save and holds a reference to the manager. The widgets are created here and handed to those
 * two as references, so they must exist before the panel is used.
 */
#include "content/Scenes.h"
#include "content/UiBuild.h"
#include "online/RoomBrowser.h"
#include "online/RoomManager.h"
#include "online/SetNameOnline.h"

namespace laga::content {

// Returns the panel closed; opening it is up to the caller. The RoomManager object is created
// outside the panel, so closing the panel leaves it active.
GameObject& buildOnlineMenu(Scene& scene, GameObject& ui) {
    // Beside the multiplayer client: the stored name becomes the user name in rooms.
    GameObject& entry = scene.createObject("RoomManager");
    entry.addComponent<SetNameOnline>();
    auto& manager = entry.addComponent<RoomManager>();

    GameObject& panelObj =
        widget(scene, ui, "OnlinePanel", Place{.anchor = {0.62f, 0.5f}, .size = {640, 560}});
    panelObj.addComponent<Panel>().color = Color{0.12f, 0.08f, 0.05f, 0.92f};
    text(scene, panelObj, "Title",
         Place{.anchor = {0.5f, 1}, .offset = {0, -32}, .size = {600, 44}}, "Main Online", 32);
    button(scene, panelObj, "MainSekarang",
           Place{.anchor = {0.5f, 1}, .offset = {-160, -90}, .size = {280, 50}}, "Main Sekarang")
        .onClick.addMethodCall(manager, "MainSekarang");
    button(scene, panelObj, "BuatKampung",
           Place{.anchor = {0.5f, 1}, .offset = {160, -90}, .size = {280, 50}}, "Buat Kampung")
        .onClick.addMethodCall(manager, "CreateRoom");
    manager.statusText = text(scene, panelObj, "Status",
                              Place{.anchor = {0.5f, 1}, .offset = {0, -132}, .size = {600, 28}},
                              "", 18, TextAlignment::MiddleCenter, Color{1, 0.85f, 0.4f, 1})
                             .refAs<Text>();

    // The room browser.
    auto& browser = panelObj.addComponent<RoomBrowser>();
    // The browser sits on the panel itself and so is inactive while the panel is closed, unlike
    // the manager it points to.
    browser.manager = manager.refAs<RoomManager>();
    text(scene, panelObj, "ListTitle",
         Place{.anchor = {0, 1}, .offset = {30, -165}, .size = {300, 28}, .pivot = {0, 0.5f}},
         "Daftar Kampung", 20, TextAlignment::MiddleLeft);
    button(scene, panelObj, "Segarkan",
           Place{.anchor = {1, 1}, .offset = {-90, -165}, .size = {130, 32}}, "Segarkan")
        .onClick.addMethodCall(browser, "Refresh");
    constexpr int kRows = 6;
    for (int i = 0; i < kRows; ++i) {
        // Rows go down from the panel's top edge: row 0 at -205, row 5 at -405. With a height of
        // 34 and a step of 40 there are 6 units between them. More rows would run towards the PIN
        // line, which lies at -450 on this panel 560 high.
        const float y = -205.0f - 40.0f * static_cast<float>(i);
        // rows and joinButtons grow together, one entry each per pass, so the same index means the
        // same room line in both.
        browser.rows.push_back(
            text(scene, panelObj, "Room" + std::to_string(i),
                 Place{.anchor = {0, 1}, .offset = {30, y}, .size = {440, 34}, .pivot = {0, 0.5f}},
                 "", 19, TextAlignment::MiddleLeft)
                .refAs<Text>());
        Button& join =
            button(scene, panelObj, "Join" + std::to_string(i),
                   Place{.anchor = {1, 1}, .offset = {-90, y}, .size = {130, 34}}, "Gabung");
        // The row number is stored with the click action, so each button reports its own line:
        // "Join3" calls JoinRow with 3. It names a place in the list, not a particular room.
        join.onClick.addMethodCall(browser, "JoinRow", {Value(int32_t{i})});
        // Hidden at first, since a row without a room has nothing to join.
        join.gameObject().setActive(false);
        browser.joinButtons.push_back(join.gameObject().ref());
    }
    // Lies across the list area, at -260 between rows 1 (-245) and 2 (-285), and starts blank.
    browser.emptyText = text(scene, panelObj, "Empty",
                             Place{.anchor = {0.5f, 1}, .offset = {0, -260}, .size = {500, 30}}, "",
                             18, TextAlignment::MiddleCenter, Color{1, 1, 1, 0.7f})
                            .refAs<Text>();
    text(scene, panelObj, "PinLabel",
         Place{.anchor = {0, 0}, .offset = {30, 110}, .size = {200, 34}, .pivot = {0, 0.5f}},
         "PIN kampung", 18, TextAlignment::MiddleLeft);
    // The field is shared by the whole list; there is no PIN field per row.
    browser.pinField = inputField(scene, panelObj, "Pin",
                                  Place{.anchor = {0, 0}, .offset = {310, 110}, .size = {200, 34}},
                                  "hanya jika dikunci", 9)
                           .refAs<InputField>();
    // Playing on another machine: its address, kept for the next start.
    text(scene, panelObj, "ServerLabel",
         Place{.anchor = {0, 0}, .offset = {30, 64}, .size = {200, 34}, .pivot = {0, 0.5f}},
         "Server", 18, TextAlignment::MiddleLeft);
    InputField& server = inputField(scene, panelObj, "ServerAddress",
                                    Place{.anchor = {0, 0}, .offset = {310, 64}, .size = {200, 34}},
                                    "kosong: di game ini", 64);
    // The browser reads the address from this field; the save button only calls SaveServer and
    // passes no text.
    browser.serverField = server.refAs<InputField>();
    button(scene, panelObj, "SimpanServer",
           Place{.anchor = {1, 0}, .offset = {-90, 64}, .size = {130, 34}}, "Simpan")
        .onClick.addMethodCall(browser, "SaveServer");
    browser.serverStatus = text(scene, panelObj, "ServerStatus",
                                Place{.anchor = {0.5f, 0}, .offset = {0, 30}, .size = {600, 26}},
                                "", 16, TextAlignment::MiddleCenter, Color{1, 1, 1, 0.75f})
                               .refAs<Text>();
    // Held as a Ref and checked on the click, in case the panel no longer exists by then.
    Ref<GameObject> self = panelObj.ref();
    button(scene, panelObj, "Tutup",
           Place{.anchor = {1, 1}, .offset = {-40, -32}, .size = {50, 40}}, "X")
        .onClick.addListener([self] {
            if (self) self->setActive(false);
        });
    panelObj.setActive(false);
    return panelObj;
}

}  // namespace laga::content

/*
 * Builds the multiplayer room: the village with its navigation mesh, the OnlineRoom component with
 * its spawn points, and the HUD over it. The room is created before the HUD because the HUD's
 * buttons call it and the HUD gives it the connection panel and text. Panels that open and close
 * are driven by components on separate objects, which stay active while their panel is hidden.
 * Spawn positions come from a function of fixed arithmetic, so each call gives the same list in
 * the same order.
 */
#include "avatar/GameOver.h"
#include "content/Looks.h"
#include "content/Overlays.h"
#include "content/Scenes.h"
#include "content/Templates.h"
#include "content/UiBuild.h"
#include "content/VillageLayout.h"
#include "foundation/ControllerUI.h"
#include "foundation/GameLayers.h"
#include "foundation/StatsLocal.h"
#include "online/KillFeed.h"
#include "online/OnlineRoom.h"
#include "online/RoomBoard.h"
#include "online/SetNameOnline.h"
#include "platform/input/OnScreenWidgets.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace laga::content {

// Returns 32 points on the ground. The first 16 run along x = 0 from z = -26 to 25, in steps of
// 3.4; the other 16 cross from x = -25 towards 25 while z falls from 3 to -2, close to the line of
// the village's cross path.
std::vector<Vec3> onlineSpawnPoints() {
    std::vector<Vec3> out;
    // Sixteen along the main path and sixteen along the cross path, never in the same spot.
    for (int i = 0; i < 16; ++i) out.push_back({0, 0, -26.0f + 3.4f * static_cast<float>(i)});
    for (int i = 0; i < 16; ++i) {
        // The half step puts each point in the middle of its sixteenth, so t runs from 0.03125 to
        // 0.96875 and the ends of the path stay free.
        const float t = (static_cast<float>(i) + 0.5f) / 16.0f;
        const float x = -25.0f + 50.0f * t;
        // Points 7 and 8 lie next to the main path, at x = -1.56 and 1.56, and are pushed 2.5
        // along z. Point 7 moves from z 0.66 to 3.16; its nearest neighbour on the main path is
        // then about 2.1 away instead of 1.65.
        out.push_back({x, 0, 3.0f - 5.0f * t + (i >= 7 && i <= 8 ? 2.5f : 0.0f)});
    }
    return out;
}

namespace {

// The control string serves as the object's name and as the control the on-screen button drives,
// so it has to match the name the input side uses.
void touchButton(Scene& scene, GameObject& parent, std::string control, const Place& place,
                 std::string label) {
    // control is copied here and moved only in the last statement; moving it earlier would leave
    // the OnScreenButton with an empty name.
    Button& b =
        button(scene, parent, control, place, std::move(label), Color{0.15f, 0.12f, 0.1f, 0.55f});
    b.gameObject().addComponent<OnScreenButton>().control = std::move(control);
}

void buildRoomHud(Scene& scene, OnlineRoom& room) {
    GameObject& hud = canvas(scene, "HUD", RenderMode::ScreenSpace, nullptr, 10);
    // StatsLocal sits on the HUD root, and walletBox receives it along with the parent for its
    // widgets.
    auto& wallet = hud.addComponent<StatsLocal>();
    walletBox(scene, hud, wallet);

    // Knocked down: the panel the owned avatar shows and hides.
    GameObject& knocked = widget(scene, hud, "KnockedDownPanel", Place{.size = {560, 150}});
    knocked.addComponent<Panel>().color = Color{0.25f, 0.02f, 0.02f, 0.8f};
    text(scene, knocked, "Title", Place{.anchor = {0.5f, 0.65f}, .size = {520, 60}},
         "KAMU PINGSAN!", 40);
    text(scene, knocked, "Hint", Place{.anchor = {0.5f, 0.25f}, .size = {520, 40}},
         "Bangkit dalam 30 detik", 22);
    knocked.setActive(false);
    // GameOver lives beside the panel, not on it, so it is still active when the panel is off and
    // can be asked to show it.
    scene.createObject("GameOver", &hud).addComponent<GameOver>().gameOverUI = knocked.ref();

    const Overlays overlays = buildControlOverlays(scene, hud);
    auto& controls = scene.createObject("ControllerUI", &hud).addComponent<ControllerUI>();
    controls.ControlMobile = overlays.mobile->ref();
    controls.ControlDekstop = overlays.desktop->ref();
    // Placed under the mobile overlay, so these buttons show and hide with it; the key hint below
    // belongs to the desktop overlay in the same way.
    touchButton(scene, *overlays.mobile, "scoreboard",
                Place{.anchor = {0.5f, 1}, .offset = {-60, -40}, .size = {110, 44}}, "Skor");
    touchButton(scene, *overlays.mobile, "chat",
                Place{.anchor = {0.5f, 1}, .offset = {60, -40}, .size = {110, 44}}, "Chat");
    text(scene, *overlays.desktop, "RoomKeys",
         Place{.anchor = {0, 0}, .offset = {20, 56}, .size = {520, 30}, .pivot = {0, 0}},
         "Tab skor  |  Enter chat", 18, TextAlignment::MiddleLeft, Color{1, 1, 1, 0.85f});

    // Kill feed, top right.
    auto& feed = scene.createObject("KillFeed", &hud).addComponent<KillFeed>();
    feed.feedText =
        text(scene, hud, "KillFeedText",
             Place{.anchor = {1, 1}, .offset = {-20, -20}, .size = {420, 140}, .pivot = {1, 1}}, "",
             20, TextAlignment::UpperRight, Color{1, 0.9f, 0.6f, 1})
            .refAs<Text>();

    // Scoreboard, held.
    GameObject& board = widget(scene, hud, "ScoreboardPanel", Place{.size = {460, 520}});
    board.addComponent<Panel>().color = Color{0, 0, 0, 0.75f};
    text(scene, board, "Title", Place{.anchor = {0.5f, 1}, .offset = {0, -30}, .size = {420, 40}},
         "Papan Skor", 28);
    auto& score = scene.createObject("Scoreboard", &hud).addComponent<Scoreboard>();
    // The pivot at the top edge makes the text hang down from 60 to 500 on a panel 520 high, which
    // leaves 20 free at the bottom.
    score.rows =
        text(scene, board, "Rows",
             Place{.anchor = {0.5f, 1}, .offset = {0, -60}, .size = {400, 440}, .pivot = {0.5f, 1}},
             "", 20, TextAlignment::UpperLeft)
            .refAs<Text>();
    // The Scoreboard component is on another object than this panel, so switching the panel off
    // doesn't switch off the code that has to bring it back.
    score.panel = board.ref();
    board.setActive(false);

    // Chat, bottom left above the key hints.
    GameObject& chat =
        widget(scene, hud, "ChatPanel",
               Place{.anchor = {0, 0}, .offset = {20, 100}, .size = {460, 230}, .pivot = {0, 0}});
    // With the pivot in the lower left corner the panel covers heights 100 to 330. The desktop key
    // hint ends at 86, so raising that hint by more than 14 makes them overlap.
    chat.addComponent<Panel>().color = Color{0, 0, 0, 0.45f};
    auto& chatter = scene.createObject("Chat", &hud).addComponent<ChatPanel>();
    chatter.chatText =
        text(scene, chat, "Lines",
             Place{.anchor = {0, 1}, .offset = {10, -8}, .size = {440, 170}, .pivot = {0, 1}}, "",
             17, TextAlignment::UpperLeft)
            .refAs<Text>();
    chatter.input = inputField(scene, chat, "ChatInput",
                               Place{.anchor = {0.5f, 0}, .offset = {-40, 26}, .size = {360, 36}},
                               "Tulis pesan...", 120)
                        .refAs<InputField>();
    button(scene, chat, "Kirim", Place{.anchor = {1, 0}, .offset = {-45, 26}, .size = {70, 36}},
           "Kirim")
        .onClick.addMethodCall(chatter, "Send");
    // Unlike the scoreboard, the chat panel isn't switched off here and starts visible.
    chatter.panel = chat.ref();

    // Leave, top centre.
    button(scene, hud, "Keluar", Place{.anchor = {0.5f, 1}, .offset = {0, -30}, .size = {140, 40}},
           "Keluar")
        .onClick.addMethodCall(room, "Leave");

    // A lost connection: its reason and a way back in.
    GameObject& lost = widget(scene, hud, "ConnectionPanel", Place{.size = {560, 200}});
    lost.addComponent<Panel>().color = Color{0.05f, 0.05f, 0.1f, 0.9f};
    room.connectionText =
        text(scene, lost, "Message", Place{.anchor = {0.5f, 0.7f}, .size = {520, 50}}, "", 26)
            .refAs<Text>();
    button(scene, lost, "Sambung", Place{.anchor = {0.3f, 0.25f}, .size = {200, 50}},
           "Sambung lagi")
        .onClick.addMethodCall(room, "Reconnect");
    // Calls the same Leave as the button at the top of the HUD, so both ways out behave alike.
    button(scene, lost, "KeMenu", Place{.anchor = {0.7f, 0.25f}, .size = {200, 50}}, "Ke menu")
        .onClick.addMethodCall(room, "Leave");
    // Hidden until needed; the room holds the panel and its message text, which starts empty.
    lost.setActive(false);
    room.connectionPanel = lost.ref();
}

}  // namespace

void buildOnlineScene(Scene& scene) {
    buildPlatform(scene);
    applyOnlineLayerRules(PhysicsWorld::of(scene));
    addVillageEnvironment(scene);
    addVillage(scene);
    // Comes after addVillage, which registers the solid boxes as obstacles. A box added after this
    // call would be missing from the mesh built here.
    NavWorld::of(scene).build();

    GameObject& roomObj = scene.createObject("Room");
    roomObj.addComponent<SetNameOnline>();
    auto& room = roomObj.addComponent<OnlineRoom>();
    room.avatarTemplate = std::string(kOnlineAvatar);
    GameObject& points = scene.createObject("SpawnPoints");
    int i = 0;
    for (const Vec3& p : onlineSpawnPoints()) {
        // Named PlayerSpawn0 to PlayerSpawn31 and stored in the same order, so an index into
        // spawnPoints matches the number in the name.
        GameObject& o = scene.createObject("PlayerSpawn" + std::to_string(i++), &points);
        o.transform().setPosition(p);
        room.spawnPoints.push_back(o.transformRef());
    }
    // Last, because it binds buttons to the room and fills the room's connection fields.
    buildRoomHud(scene, room);
}

}  // namespace laga::content

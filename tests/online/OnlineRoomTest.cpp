// Players in one room of a real room server, each client with its own Online village, clock,
// profile and input, fighting with the real avatar template and physics.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "content/GameContent.h"
#include "content/Scenes.h"
#include "cosmetics/Skin.h"
#include "foundation/Platform.h"
#include "foundation/ProfileKeys.h"
#include "foundation/StatsLocal.h"
#include "online/Animation_Controller.h"
#include "online/Attack.h"
#include "online/KillCall.h"
#include "online/KillFeed.h"
#include "online/RoomBoard.h"
#include "online/RoomManager.h"
#include "online/Skill.h"
#include "online/Stats.h"
#include "online/TP_Controller.h"
#include "platform/app/AppControl.h"
#include "platform/net/NetAvatar.h"
#include "platform/net/NetClient.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "server/RoomServer.h"
#include "support/GameFixture.h"

namespace laga {
namespace {

using net::NetClient;
using net::UserId;

/// Records the scenes the game asks for instead of loading them.
struct RecordingApp : AppControl {
    std::vector<std::string> loads;
    LaunchOptions options{.android = true, .windows = false};  // the touch controls fight
    void loadScene(std::string_view name) override { loads.emplace_back(name); }
    void quit() override {}
    bool openUrl(std::string_view) override { return true; }
    [[nodiscard]] NetworkReachability reachability() const override {
        return NetworkReachability::ReachableViaLocalArea;
    }
    [[nodiscard]] const LaunchOptions& launch() const override { return options; }
    [[nodiscard]] bool loaded(std::string_view name) const {
        return std::find(loads.begin(), loads.end(), name) != loads.end();
    }
};

struct Client {
    /// A client in the Online village, or in the menu with `menu`.
    Client(uint16_t port, const std::string& name, bool menu = false)
        : net(net::ClientConfig{.host = "127.0.0.1", .port = port, .connectTimeout = 3.0f}) {
        registerGameContent(game.content);
        if (!name.empty()) game.store.setString(keys::username, name);
        game.services.provide<NetClient>(&net);
        game.services.provide<AppControl>(&app);
        game.scene->build([&] {
            if (menu)
                content::buildMenuScene(*game.scene);
            else
                content::buildOnlineScene(*game.scene);
        });
    }
    void frame() { game.step(1.0f / 120.0f); }

    template <class T = Stats>
    T* of(UserId user) const {
        net::NetAvatar* a = net.avatarOf(user);
        return a ? a->gameObject().getComponentInChildren<T>() : nullptr;
    }
    template <class T = Stats>
    T* mine() const {
        return of<T>(net.userId());
    }
    [[nodiscard]] int copies() const {
        return static_cast<int>(game.scene->findAll<Stats>().size());
    }

    NetClient net;  // outlives the scene
    RecordingApp app;
    test::GameFixture game;
};

class OnlineRoom : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::resetForNewProcess();
        Platform::Android = true;  // the on-screen buttons fight
        // The clients run game time faster than the wall clock, so they send more per second than a
        // real player; the server's flood limit is raised to match.
        server = std::make_unique<server::RoomServer>(
            server::ServerConfig{.port = 0, .messageRate = 1e6, .messageBurst = 1e6});
        std::string error;
        ASSERT_TRUE(server->start(&error)) << error;
    }
    void TearDown() override {
        clients.clear();
        server->stop();
        Platform::resetForNewProcess();
    }

    /// `n` clients named after `names`, all in one room, every copy made everywhere.
    void join(std::vector<std::string> names) {
        for (auto& n : names) {
            clients.push_back(std::make_unique<Client>(server->port(), n));
            Client& c = *clients.back();
            ASSERT_TRUE(until([&] { return c.net.inRoom(); })) << n;
        }
        ASSERT_TRUE(until([&] {
            for (auto& c : clients)
                if (c->copies() != static_cast<int>(clients.size())) return false;
            for (auto& c : clients)
                for (auto& o : clients)
                    if (!c->of(o->net.userId()) || !c->of(o->net.userId())->registered())
                        return false;
            return true;
        }));
    }
    bool until(const std::function<bool()>& done, double realSeconds = 30) {
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (std::chrono::steady_clock::now() < end) {
            for (auto& c : clients) c->frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            for (auto& c : clients) c->frame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    void seconds(float s) { frames(static_cast<int>(s * 120)); }
    UserId id(int i) const { return clients[i]->net.userId(); }

    /// Puts client `a`'s avatar right behind client `v`'s, facing it, and waits until every
    /// client shows them so.
    void faceOff(int a, int v) {
        Client& att = *clients[a];
        Client& vic = *clients[v];
        const Vec3 at = vic.mine()->transform().position();
        auto* rb = att.mine()->gameObject().getComponent<Rigidbody>();
        rb->movePosition(at + Vec3{0, 0, -1.0f});
        rb->moveRotation(Quat::identity());
        // Within a hand's breadth everywhere: the weapon's reach is far longer.
        ASSERT_TRUE(until([&] {
            for (auto& c : clients) {
                Vec3 d = c->of(id(a))->transform().position() - (at + Vec3{0, 0, -1.0f});
                d.y = 0;
                if (d.length() > 0.15f) return false;
            }
            return true;
        }));
        seconds(0.3f);
    }
    /// One accepted press of the attacker's "attack" that starts a fresh combo, then time for
    /// every client's broadcasts to land.
    void blow(int attacker) {
        seconds(1.6f);  // past the combo's reset: every press plays Attack1 and swings anew
        clients[attacker]->game.input.controls().tap("attack");
        seconds(0.4f);
    }
    /// Hit effects played on client `c` so far.
    std::size_t hitEffects(int c) const {
        std::size_t n = 0;
        for (const auto& e : clients[c]->game.events("fx"))
            if (e.rfind("HitFx", 0) == 0) ++n;
        return n;
    }
    float healthOn(int client, int avatar) const { return clients[client]->of(id(avatar))->health; }

    std::unique_ptr<server::RoomServer> server;
    std::vector<std::unique_ptr<Client>> clients;
};

TEST_F(OnlineRoom, EveryClientThatSeesABlowChargesItsDamage) {
    struct Case {
        int players;
        float afterOneBlow;
    };
    for (const Case c : {Case{2, 94}, Case{3, 91}}) {
        SCOPED_TRACE(c.players);
        clients.clear();
        SetUp();  // a fresh server: the last case's users would still hold their places
        std::vector<std::string> names = {"Budi", "Sari", "Joko"};
        names.resize(c.players);
        join(names);
        faceOff(0, 1);
        blow(0);
        ASSERT_TRUE(until([&] {
            for (int i = 0; i < c.players; ++i)
                if (healthOn(i, 1) != c.afterOneBlow) return false;
            return true;
        })) << healthOn(0, 1)
            << " " << healthOn(1, 1);
        seconds(0.5f);
        for (int i = 0; i < c.players; ++i) EXPECT_EQ(healthOn(i, 1), c.afterOneBlow);
        EXPECT_EQ(healthOn(0, 0), 100);  // the attacker's own weapon never hurts it
    }
}

TEST_F(OnlineRoom, KnockDownCreditsTheAttackerAndReviveRestoresEveryCopy) {
    clients.clear();
    join({"Budi", "Sari"});
    faceOff(0, 1);
    const int coinsBefore = clients[0]->game.scene->findInstance<StatsLocal>()->coin;
    for (int i = 0; i < 16; ++i) blow(0);
    ASSERT_TRUE(until([&] { return healthOn(0, 1) == 4 && healthOn(1, 1) == 4; }));
    // Android mode: the cursor stays free throughout, knock-down and revive included.
    const Input& victimInput = clients[1]->game.input;
    const auto fxBefore = hitEffects(1);
    blow(0);  // the 17th: the first client's "Hit" takes 4 to 1, the second's knocks down
    ASSERT_TRUE(until([&] { return clients[1]->mine()->isKnock && healthOn(0, 1) == 0; }));
    const double knockedAt = clients[1]->game.clock.time;
    seconds(0.5f);
    Stats& victim = *clients[1]->mine();
    EXPECT_EQ(victim.health, 0);
    EXPECT_FALSE(victim.gameObject().getComponent<Animation_Controller>()->enabled());
    EXPECT_TRUE(victim.knockIcon->activeSelf());
    EXPECT_EQ(victimInput.cursorLock(), CursorLock::None);
    EXPECT_TRUE(victimInput.cursorVisible());
    // Of the two "DamagedFX" only the one before the knocking "Hit" played an effect.
    EXPECT_EQ(hitEffects(1), fxBefore + 1);

    // The attacker's kill count rose on every copy; coins and "kill" only on its own client.
    for (auto& c : clients) EXPECT_EQ(c->of(id(0))->kill, 1);
    EXPECT_EQ(clients[0]->game.scene->findInstance<StatsLocal>()->coin, coinsBefore + 50);
    EXPECT_EQ(clients[0]->game.store.getInt(keys::coin, 0), coinsBefore + 50);
    EXPECT_EQ(clients[0]->game.store.getInt(keys::kill, 0), 1);
    EXPECT_EQ(clients[1]->game.store.getInt(keys::coin, 0), 0);
    EXPECT_EQ(clients[1]->game.store.getInt(keys::kill, 0), 0);
    // Both see the line in the kill feed.
    for (auto& c : clients)
        EXPECT_NE(c->game.scene->findInstance<KillFeed>()->lines().find("Budi menjatuhkan Sari"),
                  std::string::npos);

    // Blows while down change nothing anywhere.
    const auto fxDown = hitEffects(1);
    blow(0);
    seconds(0.5f);
    EXPECT_EQ(hitEffects(1), fxDown);
    for (auto& c : clients) {
        EXPECT_EQ(c->of(id(1))->health, 0);
        EXPECT_EQ(c->of(id(0))->kill, 1);
    }

    // A heal while down gives 30 and keeps the knock-down.
    clients[1]->game.input.controls().tap("healing");
    ASSERT_TRUE(until([&] { return healthOn(0, 1) == 30 && healthOn(1, 1) == 30; }));
    EXPECT_TRUE(clients[1]->mine()->isKnock);
    EXPECT_TRUE(clients[0]->of(id(1))->isKnock);

    // 30 s after the knock-down the victim stands at 100 on every copy.
    seconds(static_cast<float>(29.5 - (clients[1]->game.clock.time - knockedAt)));
    EXPECT_TRUE(clients[1]->mine()->isKnock);
    EXPECT_TRUE(clients[0]->of(id(1))->isKnock);
    ASSERT_TRUE(until([&] { return !clients[1]->mine()->isKnock; }));
    EXPECT_LT(clients[1]->game.clock.time - knockedAt, 30.05);
    EXPECT_EQ(healthOn(1, 1), 100);
    ASSERT_TRUE(until([&] { return !clients[0]->of(id(1))->isKnock && healthOn(0, 1) == 100; }));
    frames(2);
    EXPECT_EQ(victimInput.cursorLock(), CursorLock::None);
}

TEST_F(OnlineRoom, ColliderWithoutKillCallCreditsNobody) {
    join({"Budi", "Sari"});
    faceOff(0, 1);
    // The attacker's weapon on every client loses its KillCall.
    for (auto& c : clients) {
        auto* weapon = c->of(id(0))->gameObject().findChild("WeaponHit");
        weapon->getComponent<KillCall>()->stats = {};
    }
    for (int i = 0; i < 17; ++i) blow(0);
    ASSERT_TRUE(until([&] { return clients[1]->mine()->isKnock; }));
    seconds(0.5f);
    for (auto& c : clients) EXPECT_EQ(c->of(id(0))->kill, 0);
    EXPECT_EQ(clients[0]->game.store.getInt(keys::coin, 0), 0);
}

TEST_F(OnlineRoom, HealAtNinetyReachesEveryCopyAndItsEffectLastsEightSeconds) {
    join({"Budi", "Sari"});
    faceOff(0, 1);
    for (int i = 0; i < 2; ++i) blow(0);  // 100 - 2 × 6 = 88
    ASSERT_TRUE(until([&] { return healthOn(0, 1) == 88 && healthOn(1, 1) == 88; }));
    clients[1]->game.input.controls().tap("healing");
    ASSERT_TRUE(until([&] { return healthOn(0, 1) == 100 && healthOn(1, 1) == 100; }));
    for (auto& c : clients) EXPECT_TRUE(c->of(id(1))->healingFx->activeSelf());
    seconds(7.0f);
    for (auto& c : clients) EXPECT_TRUE(c->of(id(1))->healingFx->activeSelf());
    seconds(1.5f);
    for (auto& c : clients) EXPECT_FALSE(c->of(id(1))->healingFx->activeSelf());
}

TEST_F(OnlineRoom, NamesLabelsTagsAndTheCameraBelongToTheirOwners) {
    join({"Budi", "Sari", ""});
    ASSERT_TRUE(until([&] {
        for (auto& c : clients)
            if (c->of(id(0))->playerName != "Budi" || c->of(id(1))->playerName != "Sari")
                return false;
        return true;
    }));
    for (int i = 0; i < 3; ++i) {
        Client& c = *clients[i];
        for (int j = 0; j < 3; ++j) {
            Stats& s = *c.of(id(j));
            SCOPED_TRACE(std::to_string(i) + " sees " + std::to_string(j));
            // Nobody sees their own name label; everyone sees the others' and every kill label.
            EXPECT_EQ(s.nameText->gameObject().activeInHierarchy(), i != j);
            EXPECT_TRUE(s.killText->gameObject().activeInHierarchy());
            EXPECT_EQ(s.gameObject().tag(), i == j ? "Player" : "Enemy");
            EXPECT_EQ(s.gameObject().findChild("FollowCamera")->activeSelf(), i == j);
        }
    }
    EXPECT_EQ(clients[0]->mine()->gameObject().name(), "Player [Budi]");
    // Without a stored name the layer got "Guest", the avatar's name is empty and GetName keeps
    // looking for one.
    EXPECT_EQ(clients[2]->net.userName(), "Guest");
    EXPECT_EQ(clients[2]->mine()->gameObject().name(), "Player []");
    EXPECT_EQ(clients[2]->mine()->playerName, "");
    clients[2]->game.store.setString(keys::username, "Wati");
    seconds(5.5f);
    ASSERT_TRUE(until([&] { return clients[0]->of(id(2))->playerName == "Wati"; }));
    // The scoreboard lists every player with their kills.
    const std::string board = clients[0]->game.scene->findInstance<Scoreboard>()->lines();
    for (const char* n : {"Budi  0", "Sari  0", "Wati  0"})
        EXPECT_NE(board.find(n), std::string::npos) << board;
}

TEST_F(OnlineRoom, ModeratorVerifiesOnEveryCopyAndKicksToTheKickPage) {
    join({"Budi", "Sari"});
    const net::RoomId room = clients[0]->net.roomId();
    ASSERT_EQ(server->setVerified(room, id(1), true), server::AdminResult::Done);
    ASSERT_TRUE(until([&] {
        return clients[0]->of(id(1))->verifiedIcon->activeSelf() &&
               clients[1]->mine()->verifiedIcon->activeSelf();
    }));
    EXPECT_FALSE(clients[0]->mine()->verifiedIcon->activeSelf());

    // A player's own client writing "Kick" or "verified" on another avatar sends nothing.
    clients[0]->of(id(1))->Kick = true;
    clients[0]->of(id(0))->verified = true;
    seconds(1);
    EXPECT_FALSE(clients[1]->app.loaded("KickPage"));
    EXPECT_FALSE(clients[1]->of(id(0))->verifiedIcon->activeSelf());

    ASSERT_EQ(server->kick(room, id(1)), server::AdminResult::Done);
    ASSERT_TRUE(until([&] { return clients[1]->app.loaded("KickPage"); }));
    EXPECT_FALSE(clients[0]->app.loaded("KickPage"));
}

TEST_F(OnlineRoom, ChatShowsTheJoinEntryAndLinesFromOthers) {
    join({"Budi", "Sari"});
    ASSERT_TRUE(clients[1]->net.sendChat("halo semua"));
    ASSERT_TRUE(until([&] {
        return clients[0]->game.scene->findInstance<ChatPanel>()->lines().find(
                   "Sari: halo semua") != std::string::npos;
    }));
    const std::string mine = clients[0]->game.scene->findInstance<ChatPanel>()->lines();
    EXPECT_NE(mine.find("Budi: bergabung ke kampung"), std::string::npos) << mine;
    // Another user's arrival adds no entry of its own.
    EXPECT_EQ(mine.find("Sari: bergabung"), std::string::npos) << mine;
}

TEST_F(OnlineRoom, RemoteCopiesPlayWhatTheOwnerStarts) {
    join({"Budi", "Sari"});
    Client& owner = *clients[0];
    Client& other = *clients[1];
    owner.game.input.controls().tap("skill2");
    ASSERT_TRUE(until([&] {
        const auto states = other.game.events("anim");
        return std::find(states.begin(), states.end(), "skill2") != states.end();
    }));
    // The copy arms its skill collider with the skill's tag and plays its sound, but only the
    // owner holds its movement still.
    const Skill& copy = *other.of<Skill>(id(0));
    EXPECT_EQ(copy.colliderSkill->targetCollider->gameObject().tag(), "skill2");
    EXPECT_FALSE(copy.isSkill);
    EXPECT_EQ(other.of<TP_Controller>(id(0))->moveSpeed, 5);
    EXPECT_TRUE(owner.mine<Skill>()->isSkill);
    EXPECT_EQ(owner.mine<TP_Controller>()->moveSpeed, 0);
    const auto sounds = other.game.events("sound");
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "skill2"), sounds.end());

    seconds(1);
    owner.game.input.controls().tap("emot3");
    ASSERT_TRUE(until([&] {
        const auto states = other.game.events("anim");
        return std::find(states.begin(), states.end(), "emot3") != states.end();
    }));
    // Only the owner reads the buttons: the other client's own avatar did nothing.
    EXPECT_EQ(other.mine<Skill>()->isSkill, false);
}

TEST_F(OnlineRoom, ALostConnectionIsShownUntilItComesBack) {
    join({"Budi", "Sari"});
    Client& budi = *clients[0];
    GameObject* panel = budi.game.scene->findByName("ConnectionPanel");
    ASSERT_FALSE(panel->activeSelf());
    budi.net.simulateConnectionLoss(0.5f);
    ASSERT_TRUE(until([&] { return panel->activeSelf(); }));
    EXPECT_EQ(budi.game.scene->findByName("Message")->getComponent<Text>()->text,
              "Koneksi terputus, menyambung ulang...");
    ASSERT_TRUE(until([&] { return !panel->activeSelf(); }));
    EXPECT_TRUE(budi.net.inRoom());
    EXPECT_FALSE(budi.app.loaded("Menu"));
}

TEST_F(OnlineRoom, AnyWayOutOfTheVillageLeavesTheRoom) {
    join({"Budi", "Sari"});
    Client& budi = *clients[0];
    const UserId gone = id(0);
    auto replaceScene = [&](const char* name, void (*builder)(Scene&)) {
        budi.game.scene = std::make_unique<Scene>(
            name, SceneContext{budi.game.services, budi.game.log, budi.game.clock, budi.game.random,
                               &budi.game.content});
        budi.game.scene->build([&] { builder(*budi.game.scene); });
    };
    // The village again (as after "Sambung lagi"): still in the room, seen by the others.
    replaceScene("Online", content::buildOnlineScene);
    ASSERT_TRUE(until([&] { return budi.mine() != nullptr; }));
    seconds(0.5f);
    EXPECT_TRUE(budi.net.inRoom());
    EXPECT_TRUE(clients[1]->of(gone));
    // The pause menu's "Kembali ke Menu": the menu replaces the village, and nothing else.
    replaceScene("Menu", content::buildMenuScene);
    ASSERT_TRUE(until([&] { return !clients[1]->of(gone); })) << "Sari still sees Budi";
    // The server tells the others before Budi's own client hears that it has left.
    EXPECT_TRUE(until([&] { return !budi.net.inRoom(); }));
    EXPECT_TRUE(budi.net.connected()) << "the menu still lists and joins rooms";
    ASSERT_TRUE(until([&] {
        const auto rooms = server->snapshot().rooms;
        return rooms.size() == 1 && rooms[0].users.size() == 1 && !rooms[0].users[0].frozen;
    }));
}

TEST_F(OnlineRoom, EachCopyWearsItsOwnersLoadout) {
    // Budi wears head decoration 2 and weapon 1; Sari's own profile says otherwise.
    clients.push_back(std::make_unique<Client>(server->port(), "Budi"));
    clients[0]->game.store.setInt(keys::kepala, 2);
    clients[0]->game.store.setInt(keys::senjata, 1);
    clients[0]->game.store.setInt(keys::sarung, 1);
    ASSERT_TRUE(until([&] { return clients[0]->net.inRoom(); }));
    clients.push_back(std::make_unique<Client>(server->port(), "Sari"));
    clients[1]->game.store.setInt(keys::kepala, 3);
    ASSERT_TRUE(until([&] { return clients[1]->net.inRoom() && clients[1]->of<Skin>(id(0)); }));
    ASSERT_TRUE(until([&] {
        const Skin* s = clients[1]->of<Skin>(id(0));
        return s->hiasanKepala == 2 && s->senjata == 1 && s->sarungIndex == 1 &&
               s->lastHiasanKepala == 2 && s->lastSenjata == 1;
    }));
    const Skin& copy = *clients[1]->of<Skin>(id(0));
    for (std::size_t i = 0; i < copy.hiasanKepalaS.size(); ++i)
        EXPECT_EQ(copy.hiasanKepalaS[i]->activeSelf(), i == 2) << i;
    for (std::size_t i = 0; i < copy.senjataS.size(); ++i)
        EXPECT_EQ(copy.senjataS[i]->activeSelf(), i == 1) << i;
    ASSERT_TRUE(copy.sarung && copy.sarung->material());
    EXPECT_EQ(copy.sarung->material(), copy.sarungMaterials[1]);
    // Sari's own avatar wears her profile's, on both clients.
    ASSERT_TRUE(until([&] { return clients[0]->of<Skin>(id(1))->hiasanKepala == 3; }));
    EXPECT_EQ(clients[1]->mine<Skin>()->hiasanKepala, 3);
}

TEST_F(OnlineRoom, MenuEntersRoomsAndTheBrowserListsThem) {
    // A first run: no name stored. The layer gets "Guest"; a created room is listed unnamed.
    clients.push_back(std::make_unique<Client>(server->port(), "", true));
    Client& guest = *clients.back();
    frames(2);
    EXPECT_EQ(guest.net.userName(), "Guest");
    guest.game.scene->findInstance<RoomManager>()->CreateRoom();
    ASSERT_TRUE(until([&] { return guest.app.loaded("Online"); }));
    ASSERT_TRUE(until([&] { return server->snapshot().rooms.size() == 1; }));
    EXPECT_EQ(server->snapshot().rooms[0].info.displayName, "");
    EXPECT_EQ(server->snapshot().rooms[0].info.maxUsers, 32);

    // Another player opens the browser and sees it; play now puts them in that room.
    clients.push_back(std::make_unique<Client>(server->port(), "Sari", true));
    Client& sari = *clients.back();
    sari.game.scene->findByName("OnlinePanel")->setActive(true);
    ASSERT_TRUE(until([&] {
        auto* row = sari.game.scene->findByName("Room0");
        return row && row->getComponent<Text>()->text == "(tanpa nama)   1 / 32";
    }));
    EXPECT_TRUE(sari.game.scene->findByName("Join0")->activeSelf());
    EXPECT_FALSE(sari.game.scene->findByName("Join1")->activeSelf());
    sari.game.scene->findInstance<RoomManager>()->MainSekarang();
    ASSERT_TRUE(until([&] { return sari.app.loaded("Online"); }));
    EXPECT_EQ(sari.net.roomId(), guest.net.roomId());
}

}  // namespace
}  // namespace laga

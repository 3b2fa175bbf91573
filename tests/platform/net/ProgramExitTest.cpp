// Players whose game ends: the real room server and the real game program as players start
// them, watched from a client that stays in the room. A game that ends normally leaves at once;
// a game that dies keeps its place for a reconnection.

#include <signal.h>

#include <algorithm>
#include <optional>

#include "NetFixture.h"
#include "platform/store/GameProcess.h"
#include "support/TempFolder.h"

namespace laga::test {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point in(double seconds) {
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

class ProgramExit : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<GameProcess>(
            LAGA_SERVER_BINARY, std::vector<std::string>{"--port", "0", "--http-port", "0"});
        const std::string marker = "listening on udp 127.0.0.1:";
        ASSERT_TRUE(server->readUntilLine(marker, in(30))) << server->errors();
        for (const auto& l : server->lines())
            if (const auto at = l.text.find(marker); at != std::string::npos)
                port = static_cast<uint16_t>(std::stoi(l.text.substr(at + marker.size())));
        ASSERT_NE(port, 0);
        stayer = std::make_unique<Player>(port, "Tetap");
        stayer->client.joinFirstAvailable(true);
        ASSERT_TRUE(until([&] { return stayer->client.inRoom(); }, 20));
    }
    void TearDown() override {
        stayer.reset();
        if (server) {
            server->signal(SIGTERM);
            server->wait();
        }
    }

    /// `laga sim` in the online village as `name`, playing now in the staying client's room
    /// for `seconds` of wall time.
    std::unique_ptr<GameProcess> startGame(const std::string& name, int seconds) {
        return std::make_unique<GameProcess>(std::vector<std::string>{
            "sim", "--scene", "Online", "--connect", "127.0.0.1:" + std::to_string(port), "--name",
            name, "--profile", (folder / (name + ".db")).string(), "--seconds",
            std::to_string(seconds), "--dump", (folder / (name + ".json")).string()});
    }
    /// Runs the staying client's frames, and reads what the programs write, until `done` holds
    /// or `seconds` pass.
    bool until(const std::function<bool()>& done, double seconds) {
        const auto end = in(seconds);
        while (Clock::now() < end) {
            stayer->frame();
            if (done()) return true;
            server->readUntil(in(0.002));
            if (game) game->readUntil(in(0.002));
        }
        return done();
    }
    /// The id of the staying client's room mate `name`, once it is in the room.
    std::optional<UserId> mate(const std::string& name) {
        for (const RoomUser& u : stayer->client.users())
            if (u.name == name) return u.id;
        return std::nullopt;
    }
    bool saw(NetEventType type, UserId user) const {
        return std::any_of(stayer->events.begin(), stayer->events.end(),
                           [&](const NetEvent& e) { return e.type == type && e.user == user; });
    }
    /// Asks for the room list until it gives the room `users` players, within `seconds`.
    bool listedWith(int users, double seconds) {
        const RoomId room = stayer->client.roomId();
        auto next = Clock::now();
        return until(
            [&] {
                if (Clock::now() >= next) {
                    stayer->client.requestRoomList();
                    next = in(0.25);
                }
                for (const RoomInfo& r : stayer->client.roomList())
                    if (r.id == room && r.users == users) return true;
                return false;
            },
            seconds);
    }
    /// Starts `name`'s game and waits until the staying client sees it in the room.
    UserId joined(const std::string& name, int seconds) {
        game = startGame(name, seconds);
        std::optional<UserId> id;
        EXPECT_TRUE(until([&] { return (id = mate(name)).has_value(); }, 60))
            << name << " never came into the room: " << game->errors();
        EXPECT_TRUE(listedWith(2, 20));
        return id.value_or(0);
    }

    TempFolder folder{"laga-exit"};
    test::ScopedEnv settings{"LAGA_SETTINGS", (folder / "settings.json").string()};
    std::unique_ptr<GameProcess> server;
    std::unique_ptr<GameProcess> game;
    uint16_t port = 0;
    std::unique_ptr<Player> stayer;
};

TEST_F(ProgramExit, AGameThatEndsNormallyLeavesTheRoomAtOnce) {
    const UserId id = joined("Pergi", 6);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(until([&] { return game->ended(); }, 90));
    EXPECT_EQ(game->wait(), 0) << game->errors();
    // Gone for the others well before a dropped player's place (20 s) would run out, and never
    // shown as a fighter waiting for a reconnection.
    ASSERT_TRUE(until([&] { return saw(NetEventType::UserLeft, id); }, 12));
    EXPECT_FALSE(saw(NetEventType::UserFrozen, id));
    EXPECT_FALSE(mate("Pergi"));
    EXPECT_TRUE(listedWith(1, 10)) << "the room list still counts the player who left";
    for (const auto& l : server->lines())
        EXPECT_EQ(l.text.find("dropped; place kept"), std::string::npos) << l.text;
}

TEST_F(ProgramExit, AGameThatIsKilledKeepsItsPlaceForAReconnection) {
    const UserId id = joined("Jatuh", 120);
    ASSERT_NE(id, 0u);
    game->signal(SIGKILL);
    ASSERT_TRUE(until([&] { return game->ended(); }, 30));
    EXPECT_EQ(game->wait(), 128 + SIGKILL);
    // The server notices the silence and keeps the place: the others see the fighter wait.
    ASSERT_TRUE(until([&] { return saw(NetEventType::UserFrozen, id); }, 30));
    EXPECT_FALSE(saw(NetEventType::UserLeft, id));
    EXPECT_TRUE(mate("Jatuh"));
    EXPECT_TRUE(listedWith(2, 10));
}

}  // namespace
}  // namespace laga::test

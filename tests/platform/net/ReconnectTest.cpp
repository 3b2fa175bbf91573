// A dropped client may come back to its place within the window, and not after it.

#include "NetFixture.h"

namespace laga::test {
namespace {

class ReconnectTest : public NetTest {
protected:
    void SetUp() override {
        server::ServerConfig c;
        c.peerTimeout = 1;      // the server notices a silent client after about a second
        c.reconnectWindow = 6;  // and keeps its place this long
        startServer(c);
    }
};

TEST_F(ReconnectTest, WithinTheWindowTheSameAvatarAndValuesComeBackAndOthersSawAFreeze) {
    Player& a = add("Ana");
    Player& b = add("Budi");
    joinAll();
    const UserId id = a.client.userId();
    a.mine()->kill = 4;
    frames(12);
    Stats* ownBefore = a.mine();
    Stats* copyOnB = b.of(id);
    ASSERT_EQ(copyOnB->kill, 4);

    // Long enough for the server to notice the silence on a loaded machine, well inside the
    // window: a client back before the server noticed resumes without anyone seeing a freeze.
    a.client.simulateConnectionLoss(3.5f);
    ASSERT_TRUE(until([&] { return b.client.avatarOf(id) && b.client.avatarOf(id)->frozen(); }));
    ASSERT_TRUE(until([&] { return a.saw(NetEventType::Reconnected); }));
    EXPECT_EQ(a.client.userId(), id);
    EXPECT_TRUE(a.client.inRoom());
    EXPECT_EQ(a.mine(), ownBefore);  // the very same copy, still owned
    EXPECT_TRUE(a.client.avatarOf(id)->isMine());
    ASSERT_TRUE(until([&] { return !b.client.avatarOf(id)->frozen(); }));
    // Others never saw the user leave and come back.
    EXPECT_FALSE(b.saw(NetEventType::UserLeft));
    EXPECT_EQ(b.of(id), copyOnB);
    // And the link works again both ways.
    a.mine()->kill = 5;
    ASSERT_TRUE(until([&] { return copyOnB->kill == 5; }));
    b.of(id)->broadcast("Hit", 2);
    ASSERT_TRUE(until([&] { return !a.mine()->calls.empty(); }));
}

TEST_F(ReconnectTest, AfterTheWindowTheUserIsGoneForEveryone) {
    Player& a = add("Ana");
    Player& b = add("Budi");
    joinAll();
    const UserId id = a.client.userId();
    a.client.simulateConnectionLoss(10.0f);  // longer than noticing the drop plus the window
    ASSERT_TRUE(until([&] { return b.saw(NetEventType::UserLeft); }, 20));
    EXPECT_EQ(b.avatarCount(), 1);
    ASSERT_TRUE(until([&] { return a.saw(NetEventType::RoomLeft); }, 20));
    EXPECT_EQ(a.reasonOf(NetEventType::RoomLeft), Reason::Disconnected);
    EXPECT_FALSE(a.client.inRoom());
    EXPECT_EQ(a.avatarCount(), 0);
    EXPECT_NE(a.client.userId(), id);
}

TEST_F(ReconnectTest, AClientThatClosesItsConnectionLeavesAtOnceAndKeepsNoPlace) {
    // Closed on purpose or by a game that ends (its client goes with it). The goodbye often
    // arrives in the same datagram as the Leave message, which the transport then drops.
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "the client is destroyed" : "disconnect()");
        players.clear();
        Player& a = add("Ana");
        Player& b = add("Budi");
        joinAll();
        const UserId id = a.client.userId();
        frames(3);
        if (destroyed)
            players.erase(players.begin());
        else
            a.client.disconnect();
        ASSERT_TRUE(until([&] { return b.saw(NetEventType::UserLeft); }));
        EXPECT_FALSE(b.saw(NetEventType::UserFrozen)) << "shown waiting for a reconnection";
        EXPECT_FALSE(b.client.avatarOf(id));
        ASSERT_TRUE(until([&] {
            const auto rooms = server->snapshot().rooms;
            return rooms.size() == 1 && rooms[0].info.users == 1;
        }));
    }
}

}  // namespace
}  // namespace laga::test

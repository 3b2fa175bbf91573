// Room rules: capacity, play-now, PINs and their lockout, listings, closing empty rooms.

#include "NetFixture.h"

namespace laga::test {
namespace {

// Thirty-three players join one after another, so it is known who meets the full room: players 0
// to 31 share the first one and player 32 must be given another.
TEST_F(NetTest, PlayNowFillsARoomToThirtyTwoThenOpensAnother) {
    for (int i = 0; i < 33; ++i) add("P" + std::to_string(i));
    for (int i = 0; i < 33; ++i) {
        players[i]->client.joinFirstAvailable(true);
        // Each join finishes before the next starts. Joins in flight together could arrive in
        // another order, and the last player need not be the one left over.
        ASSERT_TRUE(until([&] { return players[i]->client.inRoom(); }));
    }
    const RoomId first = players[0]->client.roomId();
    for (int i = 1; i < 32; ++i) EXPECT_EQ(players[i]->client.roomId(), first);
    EXPECT_NE(players[32]->client.roomId(), first);
    ASSERT_TRUE(until([&] { return players[0]->client.users().size() == 32; }));
    EXPECT_EQ(players[0]->avatarCount(), 32);

    // Joining the full room by id is refused with its reason; the user stays where they are.
    Player& last = *players[32];
    // Noted before the request, to show that the refusal leaves the player in the room they
    // already had.
    const RoomId own = last.client.roomId();
    last.client.joinRoom(first);
    ASSERT_TRUE(until([&] { return last.saw(NetEventType::RoomJoinFailed); }));
    EXPECT_EQ(last.reasonOf(NetEventType::RoomJoinFailed), Reason::RoomFull);
    EXPECT_EQ(last.client.roomId(), own);
}

// The host's room has space but is not on demand. Ana asks for on-demand rooms only, so she gets a
// different one; Budi accepts either kind and lands with the host.
TEST_F(NetTest, PlayNowOnDemandOnlySkipsOtherRooms) {
    Player& host = add("Host");
    RoomOptions fixed;
    fixed.displayName = "Tetap";
    fixed.onDemand = false;
    host.client.createRoom(fixed);
    ASSERT_TRUE(until([&] { return host.client.inRoom(); }));
    Player& a = add("Ana");
    a.client.joinFirstAvailable(true);
    ASSERT_TRUE(until([&] { return a.client.inRoom(); }));
    EXPECT_NE(a.client.roomId(), host.client.roomId());
    Player& b = add("Budi");
    b.client.joinFirstAvailable(false);
    ASSERT_TRUE(until([&] { return b.client.inRoom(); }));
    EXPECT_EQ(b.client.roomId(), host.client.roomId());
}

TEST_F(NetTest, PinRoomsAskForTheirPinListWithoutItAndLockOutGuessers) {
    Player& host = add("Host");
    RoomOptions opts;
    opts.displayName = "Rahasia";
    opts.pin = 4321;
    opts.maxUsers = 4;
    host.client.createRoom(opts);
    ASSERT_TRUE(until([&] { return host.client.inRoom(); }));
    const RoomId room = host.client.roomId();

    Player& guest = add("Tamu");
    guest.client.requestRoomList();
    ASSERT_TRUE(until([&] { return guest.saw(NetEventType::RoomList); }));
    // The guest has not joined anything yet, so the host's room is the only one. The assert also
    // guards the index on the next line.
    ASSERT_EQ(guest.client.roomList().size(), 1u);
    const RoomInfo& listed = guest.client.roomList()[0];
    EXPECT_TRUE(listed.hasPin);
    EXPECT_EQ(listed.displayName, "Rahasia");
    EXPECT_EQ(listed.maxUsers, 4);
    EXPECT_EQ(listed.users, 1);
    // Nor does the HTTP listing carry it (checked in the HTTP test); play-now never joins it.
    guest.client.joinFirstAvailable(false);
    ASSERT_TRUE(until([&] { return guest.client.inRoom(); }));
    EXPECT_NE(guest.client.roomId(), room);

    // Tries one PIN and returns the reason for the refusal, or None when the guest got in. Old
    // events are cleared first, because a failure left from an earlier try would end the wait at
    // once.
    auto tryPin = [&](int32_t pin) {
        guest.events.clear();
        guest.client.joinRoom(room, pin);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a lambda that
        // returns a Reason cannot do.
        EXPECT_TRUE(until([&] {
            return guest.saw(NetEventType::RoomJoinFailed) ||
                   (guest.client.roomId() == room && guest.saw(NetEventType::RoomJoined));
        }));
        return guest.saw(NetEventType::RoomJoinFailed)
                   ? guest.reasonOf(NetEventType::RoomJoinFailed)
                   : Reason::None;
    };
    EXPECT_EQ(tryPin(4321), Reason::None);
    // The guest has to be outside again before guessing, or the tries below would come from
    // someone already in the room.
    guest.client.leaveRoom();
    ASSERT_TRUE(until([&] { return !guest.client.inRoom(); }));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tryPin(1111), Reason::WrongPin) << i;
    // Five wrong tries from this address: even the right PIN is refused for a while.
    EXPECT_EQ(tryPin(4321), Reason::LockedOut);
}

TEST_F(NetTest, EmptyRoomsCloseAndNamesAreChecked) {
    Player& a = add("Ana");
    a.client.joinFirstAvailable(true);
    ASSERT_TRUE(until([&] { return a.client.inRoom(); }));
    a.client.leaveRoom();
    ASSERT_TRUE(until([&] { return !a.client.inRoom(); }));
    // The room closes on the server in its own time, so the snapshot is polled rather than read
    // once.
    ASSERT_TRUE(until([&] { return server->snapshot().rooms.empty(); }));

    // Twenty-five characters, well over the limit. The bad name comes back as a failed join with
    // its own reason.
    Player& b = add("Nama yang terlalu panjang");
    b.client.joinFirstAvailable(true);
    ASSERT_TRUE(until([&] { return b.saw(NetEventType::RoomJoinFailed); }));
    EXPECT_EQ(b.reasonOf(NetEventType::RoomJoinFailed), Reason::BadName);
    // 15 UTF-16 units is the limit: an emoji counts two.
    EXPECT_TRUE(validUserName("abcdefghijklmno"));
    // Sixteen letters, one too many. The next name also comes to 16: fourteen letters plus two
    // units for the emoji.
    EXPECT_FALSE(validUserName("abcdefghijklmnop"));
    EXPECT_FALSE(validUserName("abcdefghijklmn\xF0\x9F\x98\x80"));
    // C0 AF is an overlong encoding, which UTF-8 forbids, so the name fails although it is short.
    EXPECT_FALSE(validUserName("bad\xC0\xAF"));
    EXPECT_TRUE(validChatLine(std::string(320, 'a')));
    EXPECT_FALSE(validChatLine(std::string(321, 'a')));
    EXPECT_FALSE(a.client.sendChat("not in a room"));
}

TEST_F(NetTest, ChatReachesEveryoneInTheRoomInOrder) {
    Player& a = add("Ana");
    Player& b = add("Budi");
    joinAll();
    EXPECT_TRUE(a.client.sendChat("halo"));
    EXPECT_TRUE(a.client.sendChat("apa kabar"));
    // Two lines were sent but three are awaited, so the log is expected to hold some other line as
    // well. The checks below therefore count from the end.
    ASSERT_TRUE(until([&] { return b.client.chatLog().size() >= 3; }));
    const auto& log = b.client.chatLog();
    EXPECT_EQ(log[log.size() - 2].text, "halo");
    EXPECT_EQ(log.back().text, "apa kabar");
    EXPECT_EQ(log.back().senderName, "Ana");
    EXPECT_FALSE(log.back().system);
}

TEST_F(NetTest, AnUnreachableServerIsReported) {
    auto p = std::make_unique<Player>(1, "Ana");  // nothing listens on port 1
    // Taken before the pointer moves into the list. It stays valid, because moving a unique_ptr
    // leaves the Player where it is on the heap.
    Player& lone = *p;
    players.push_back(std::move(p));
    lone.client.joinFirstAvailable(true);
    ASSERT_TRUE(until([&] { return lone.saw(NetEventType::ConnectFailed); }, 6));
    EXPECT_EQ(lone.reasonOf(NetEventType::ConnectFailed), Reason::Unreachable);
    EXPECT_FALSE(lone.client.inRoom());
}

TEST_F(NetTest, ClosingTheServerTellsTheClients) {
    Player& a = add("Ana");
    joinAll();
    server->stop();
    ASSERT_TRUE(until([&] { return a.saw(NetEventType::RoomLeft); }));
    EXPECT_EQ(a.reasonOf(NetEventType::RoomLeft), Reason::ServerClosing);
    ASSERT_TRUE(until([&] { return a.saw(NetEventType::Disconnected); }));
    // Checked after Disconnected has arrived: a server that closes on purpose must not set the
    // client trying to get its place back.
    EXPECT_FALSE(a.saw(NetEventType::Reconnecting));
}

}  // namespace
}  // namespace laga::test

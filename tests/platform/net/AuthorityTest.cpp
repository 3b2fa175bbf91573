// The server is the only judge of identity and of what may be said: what a hostile client
// sends outside the allow-list is dropped, counted by reason, and never seen by others.

#include "NetFixture.h"
#include "RawClient.h"

namespace laga::test {
namespace {

// Pits one RawClient against a normal Player in the same room. The raw client is not among the
// players of NetTest, so until and frames never drive it: a test has to call pump itself or
// nothing it queued goes out.
class AuthorityTest : public NetTest {
protected:
    /// An honest victim with an avatar and a hostile client in its room.
    void SetUp() override {
        // The order matters: the server must run before anyone connects, and the victim joins
        // first, alone, so that the raw client's JoinFirst finds that room. The two messages only
        // wait in the link until pump has seen the connection.
        NetTest::SetUp();
        victim = &add("Korban");
        joinAll();
        raw = std::make_unique<RawClient>(server->port());
        raw->message(msg::Hello{msg::kProtocolVersion, "Jahat", std::nullopt});
        raw->message(msg::JoinFirst{true});
        // The condition pumps the raw client because until runs only the players' frames. It waits
        // for both views: the raw client knows the victim's slot, and the victim has both avatars.
        ASSERT_TRUE(until([&] {
            raw->pump();
            return raw->inRoom && raw->slots.count(victim->client.userId()) &&
                   victim->avatarCount() == 2;
        }));
        // The wait above has proved the key is there; on an absent user, operator[] would insert
        // slot 0 and the attacks would aim at the wrong avatar.
        target = raw->slots[victim->client.userId()];
        frames(5);
    }
    void TearDown() override {
        raw.reset();
        NetTest::TearDown();
    }
    /// Runs frames while the raw client keeps sending what it has queued.
    void settle() {
        // 25 rounds with 4 ms pauses give at least 100 ms of real time for a message to reach the
        // server and, if it were relayed, the victim.
        for (int i = 0; i < 25; ++i) {
            raw->pump();
            victim->frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    }
    Player* victim = nullptr;
    std::unique_ptr<RawClient> raw;
    uint8_t target = 0;
};

// Encodes a message that only a server sends. RawClient::message accepts client messages alone, so
// these bytes have to go through rawMessage.
std::vector<uint8_t> encoded(const msg::ServerMessage& m) {
    std::vector<uint8_t> b;
    wire::Writer w(b);
    msg::encode(w, m, gameRemoteTable());
    return b;
}

TEST_F(AuthorityTest, AttacksAreDroppedCountedAndUnseen) {
    const RemoteTable& t = gameRemoteTable();
    const uint16_t hit = *t.methodId("Stats", "Hit");
    const uint16_t healing = *t.methodId("Stats", "Healing");
    const uint16_t collider = *t.methodId("Attack", "ColliderHit");
    const uint16_t kick = *t.fieldId("Stats", "Kick");
    const uint16_t verified = *t.fieldId("Stats", "verified");
    const uint16_t health = *t.fieldId("Stats", "health");
    // Components of the victim's avatar, in slot order: Stats, Attack, TargetLook.
    const uint8_t stats = 0, attack = 1;
    // Hides the Attack component of the fixture inside this test. The reason is the key under
    // which the server counts the drop.
    struct Attack {
        const char* what;
        const char* reason;
        std::function<void()> send;
    };
    const Attack attacks[] = {
        {"speaks as the victim (a relayed message with a sender)", "malformed_message",
         [&] {
             raw->rawMessage(
                 encoded(msg::MethodCalled{target, {target, stats, hit, {int32_t{9}}}}));
         }},
        {"unknown method id", "malformed_message",
         [&] {
             raw->rawMessage({9, target, stats, 0x7F, 0, 0, 0, 0});
         }},
        {"wrong argument type (bool 7)", "malformed_message",
         [&] {
             // The cast keeps the low byte of the id, so this hand-built message names the right
             // method only while the id is below 256.
             raw->rawMessage({9, target, attack, static_cast<uint8_t>(collider), 7});
         }},
        {"wrong argument count", "malformed_message",
         [&] {
             raw->rawMessage({9, target, stats, static_cast<uint8_t>(hit), 1, 0, 0, 0, 1});
         }},
        {"method on the wrong component", "wrong_component",
         [&] {
             // Sent through message, so the encoding itself is well formed and the drop must come
             // from a later check: Hit belongs to Stats but is addressed to the Attack slot.
             raw->message(msg::CallMethod{target, attack, hit, {int32_t{9}}});
         }},
        {"owner-only method on another's avatar", "not_owner",
         [&] {
             raw->message(msg::CallMethod{target, stats, healing, {}});
         }},
        {"Kick written by a player", "server_only_field",
         [&] {
             // The value is true because the field starts as false; a write that got through would
             // show in the checks below.
             raw->message(msg::WriteField{target, stats, kick, true});
         }},
        {"verified written by a player", "server_only_field",
         [&] {
             raw->message(msg::WriteField{target, stats, verified, true});
         }},
        {"field of the wrong component", "wrong_component",
         [&] {
             raw->message(msg::WriteField{target, attack, health, 1.0f});
         }},
        {"oversized chat line", "malformed_message",
         [&] {
             std::vector<uint8_t> b = {7};
             wire::Writer w(b);
             w.str(std::string(400, 'x'));
             raw->rawMessage(b);
         }},
        {"transform of a foreign avatar", "foreign_pose",
         [&] {
             // The entry names the victim's slot instead of the sender's own. Passing it to pump
             // forces a datagram out even when no message is waiting.
             PoseEntry p;
             p.slot = target;
             p.position = {50, 0, 50};
             raw->pump(std::span<const PoseEntry>(&p, 1));
         }},
        {"oversized datagram", "oversize", [&] { raw->datagram(std::vector<uint8_t>(24000, 2)); }},
        {"malformed datagram", "malformed_datagram",
         [&] {
             raw->datagram({0xFF, 1, 2});
         }},
    };
    Stats* mine = victim->mine();
    const Vec3 where = victim->client.avatarOf(victim->client.userId())->transform().position();
    for (const Attack& a : attacks) {
        // Several rows share a reason, so the count is compared with its value just before the
        // send. The second malformed_message row, for example, already starts from at least 1.
        const uint64_t before = drops(a.reason);
        a.send();
        settle();
        EXPECT_TRUE(until([&] { return drops(a.reason) > before; }, 2)) << a.what;
        // These checks follow settle, so a leaked message has had time to arrive. The call list is
        // not cleared between rows: one leak fails the later rows too.
        EXPECT_TRUE(mine->calls.empty()) << a.what;
        EXPECT_FALSE(mine->Kick) << a.what;
        EXPECT_FALSE(mine->verified) << a.what;
        EXPECT_EQ(mine->health, 100) << a.what;
        EXPECT_FALSE(victim->saw(NetEventType::RoomLeft)) << a.what;
    }
    EXPECT_EQ(victim->client.avatarOf(victim->client.userId())->transform().position(), where);
    // The hostile client is still served: what it may say still goes through.
    raw->message(msg::CallMethod{target, stats, hit, {int32_t{3}}});
    // The call has to leave here, because the wait below does not pump the raw client. It comes
    // after the loop since a hit of 3 lowers health to 97, which the loop's check for 100 would
    // reject.
    settle();
    ASSERT_TRUE(until([&] { return !mine->calls.empty(); }));
    EXPECT_EQ(mine->calls.back(), "Hit 3");
}

TEST_F(AuthorityTest, AFloodingClientIsThrottledAndTheOthersStillHearEachOther) {
    Player& friendly = add("Teman");
    // joinAll would not work here: it waits for as many avatars as there are players, 2, while the
    // raw client brings the room to 3.
    friendly.client.joinFirstAvailable(true);
    ASSERT_TRUE(until([&] { return friendly.avatarCount() == 3 && victim->avatarCount() == 3; }));
    const uint16_t hit = *gameRemoteTable().methodId("Stats", "Hit");
    // 20,000 calls in a burst: far beyond the per-user bucket.
    for (int i = 0; i < 20000; ++i) raw->message(msg::CallMethod{target, 0, hit, {int32_t{0}}});
    for (int i = 0; i < 200; ++i) raw->pump();
    friendly.of(victim->client.userId())->broadcast("Hit", 1);
    ASSERT_TRUE(until(
        [&] {
            // Keeps the flood going while the friendly call is on its way. The whole list is
            // searched because flood calls may land after "Hit 1".
            raw->pump();
            for (const auto& c : victim->mine()->calls)
                if (c == "Hit 1") return true;
            return false;
        },
        10));
    EXPECT_TRUE(until([&] { return drops("rate_limited") > 0; }, 3));
    // The list includes the friendly hit, so passing means at most 19,998 flood calls had run on
    // the victim.
    EXPECT_LT(victim->mine()->calls.size(), 20000u);
}

}  // namespace
}  // namespace laga::test

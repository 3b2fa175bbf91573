// The server's HTTP side through a real HTTP client, with real game clients in its rooms.

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/net/NetFixture.h"
#include "server/HttpFront.h"

namespace laga::test {
namespace {

class HttpFrontTest : public NetTest {
protected:
    void SetUp() override {
        // The base fixture comes first because it provides the server that the HTTP side is built
        // on.
        NetTest::SetUp();
        http = std::make_unique<server::HttpFront>(*server, "rahasia-moderator");
        std::string error;
        // Port 0 lets the system choose a free port, so the client below can only be made after
        // start() has succeeded and port() is known.
        ASSERT_TRUE(http->start("127.0.0.1", 0, &error)) << error;
        web = std::make_unique<httplib::Client>("127.0.0.1", http->port());
    }
    void TearDown() override {
        // Stopped before the base fixture is taken down, since the HTTP side works on that
        // fixture's server.
        http->stop();
        NetTest::TearDown();
    }
    httplib::Result post(const std::string& path, const std::string& token) {
        httplib::Headers h;
        // An empty token sends no Authorization header at all, which is a different case from
        // sending a wrong one.
        if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
        return web->Post(path.c_str(), h, "", "text/plain");
    }
    std::unique_ptr<server::HttpFront> http;
    std::unique_ptr<httplib::Client> web;
};

TEST_F(HttpFrontTest, HealthMetricsAndThePublicListing) {
    Player& a = add("Ana");
    RoomOptions withPin;
    withPin.displayName = "Kunci";
    withPin.pin = 987654;
    a.client.createRoom(withPin);
    ASSERT_TRUE(until([&] { return a.client.inRoom(); }));
    Player& b = add("Budi");
    RoomOptions hidden;
    hidden.displayName = "Undangan";
    hidden.inviteOnly = true;
    b.client.createRoom(hidden);
    ASSERT_TRUE(until([&] { return b.client.inRoom(); }));
    // Gives the server some frames to bring its listing and counters up to date with both rooms.
    frames(10);

    auto health = web->Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);

    auto rooms = web->Get("/rooms");
    ASSERT_TRUE(rooms);
    auto list = nlohmann::json::parse(rooms->body);
    ASSERT_EQ(list.size(), 1u);  // the invite-only room is not listed
    EXPECT_EQ(list[0]["name"], "Kunci");
    EXPECT_EQ(list[0]["hasPin"], true);
    EXPECT_EQ(list[0]["users"], 1);
    EXPECT_EQ(rooms->body.find("987654"), std::string::npos);
    // Looks for a key ending in a lowercase "pin"; "hasPin" has a capital P and so does not match.
    EXPECT_EQ(rooms->body.find("pin\""), std::string::npos);

    auto metrics = web->Get("/metrics");
    ASSERT_TRUE(metrics);
    // The metrics count both rooms and both users, although the public listing shows only one
    // room.
    for (const char* line : {"# TYPE laga_rooms gauge", "laga_rooms 2", "laga_users 2",
                             "# TYPE laga_datagrams_in_total counter", "laga_tick_seconds_count"})
        EXPECT_NE(metrics->body.find(line), std::string::npos) << line;
}

TEST_F(HttpFrontTest, ModeratorRoutesNeedTheTokenAndChangeNothingWithoutIt) {
    Player& a = add("Ana");
    Player& b = add("Budi");
    joinAll();
    const std::string base = "/admin/rooms/" + std::to_string(a.client.roomId()) + "/users/" +
                             std::to_string(b.client.userId());
    // Besides a missing and a wrong token, these try the right one with extra letters and with a
    // different capital, so a comparison by prefix or without regard to case would be noticed.
    for (const char* token : {"", "salah", "rahasia-moderator-x", "Rahasia-moderator"}) {
        for (const char* action : {"/kick", "/verify", "/unverify"}) {
            auto r = post(base + action, token);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->status, 401) << action << " with \"" << token << "\"";
        }
        // Unlike post(), this sends the header even for the empty token, as "Bearer " with nothing
        // after it.
        auto list = web->Get("/admin/rooms", {{"Authorization", std::string("Bearer ") + token}});
        EXPECT_EQ(list->status, 401);
    }
    // A kick or badge that had wrongly gone through would need some frames to reach the clients,
    // so the checks wait for them.
    frames(15);
    EXPECT_TRUE(b.client.inRoom());
    EXPECT_FALSE(b.mine()->verified);
    EXPECT_FALSE(a.of(b.client.userId())->verified);

    // With the right token the answer is 404 and not 401: the request gets past the token check
    // and fails on a room that does not exist.
    auto missing = post("/admin/rooms/999/users/1/kick", "rahasia-moderator");
    EXPECT_EQ(missing->status, 404);
}

TEST_F(HttpFrontTest, VerifyShowsOnEveryCopyAndKickSendsTheUserOut) {
    Player& a = add("Ana");
    Player& b = add("Budi");
    joinAll();
    const std::string base = "/admin/rooms/" + std::to_string(a.client.roomId()) + "/users/" +
                             std::to_string(b.client.userId());
    auto v = post(base + "/verify", "rahasia-moderator");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->status, 200);
    // Both the user's own copy and the one held by the other player must change.
    ASSERT_TRUE(until([&] { return b.mine()->verified && a.of(b.client.userId())->verified; }));
    // A late joiner sees the badge too; the server keeps the value.
    Player& c = add("Citra");
    c.client.joinFirstAvailable(true);
    // The newcomer has no copy of Budi at first, so the pointer is tested before the badge is
    // read.
    ASSERT_TRUE(
        until([&] { return c.of(b.client.userId()) && c.of(b.client.userId())->verified; }));
    // The moderator's listing shows it too (it is refreshed a few times a second).
    EXPECT_TRUE(until(
        [&] {
            auto listing =
                web->Get("/admin/rooms", {{"Authorization", "Bearer rahasia-moderator"}});
            return listing && listing->body.find("\"verified\":true") != std::string::npos;
        },
        3));

    auto k = post(base + "/kick", "rahasia-moderator");
    ASSERT_TRUE(k);
    EXPECT_EQ(k->status, 200);
    ASSERT_TRUE(until([&] { return b.saw(NetEventType::RoomLeft); }));
    EXPECT_EQ(b.reasonOf(NetEventType::RoomLeft), Reason::Kicked);
    EXPECT_FALSE(b.client.inRoom());
    // Three users less the one kicked leaves two avatars on each remaining client.
    ASSERT_TRUE(until([&] { return a.avatarCount() == 2 && c.avatarCount() == 2; }));
}

}  // namespace
}  // namespace laga::test

// With no server address, the game starts a room server inside itself and plays on it.

#include "platform/net/NetFixture.h"
#include "server/EmbeddedServer.h"

namespace laga::test {
namespace {

TEST_F(NetTest, WithoutAnAddressTwoClientsMeetOnTheServerInsideTheGame) {
    auto starter = server::embeddedServerStarter();
    ClientConfig local{.host = ""};
    // Both players are given the same starter, so the room they share below shows that it led them
    // to one server and did not make one for each.
    local.localServer = starter;
    players.push_back(std::make_unique<Player>(local, "Ana"));
    players.push_back(std::make_unique<Player>(local, "Budi"));
    joinAll();
    EXPECT_EQ(players[0]->client.roomId(), players[1]->client.roomId());
    EXPECT_NE(starter(), server->port());  // not the fixture's server: one made on demand
}

TEST(ServerAddress, ParsesHostAndPortAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        uint16_t port;
    };
    // Brackets around an IPv6 address are removed from the host. Ports 0 and 70000 fall outside 1
    // to 65535, and "12x" is refused whole instead of being read as 12.
    const Case cases[] = {
        {"192.168.1.20:7777", true, "192.168.1.20", 7777},
        {"kampung.lan:9000", true, "kampung.lan", 9000},
        {"[::1]:7000", true, "::1", 7000},
        {"kampung.lan", false, "", 0},
        {"kampung.lan:0", false, "", 0},
        {"kampung.lan:70000", false, "", 0},
        {":7777", false, "", 0},
        {"a b:1", false, "", 0},
        {"host:12x", false, "", 0},
    };
    for (const Case& c : cases) {
        ClientConfig config;
        std::string error;
        EXPECT_EQ(parseServerAddress(c.text, config, &error), c.ok) << c.text;
        // Host and port are compared only for accepted text; refused text must leave an
        // explanation in its place.
        if (c.ok) {
            EXPECT_EQ(config.host, c.host);
            EXPECT_EQ(config.port, c.port);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
}  // namespace laga::test

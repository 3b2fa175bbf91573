#pragma once
// Real clients over loopback ENet against a real room server in this process. Each player has
// its own scene, clock and NetClient, like a separate game; `until` runs every player's frames
// (1/120 s of game time each) until a condition holds.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/net/NetAvatar.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetworkedComponent.h"
#include "server/RoomServer.h"
#include "support/SceneFixture.h"

namespace laga::test {

using namespace laga::net;

/// The avatar parts the tests look at: kinds and members as the allow-list lists them.
class Stats : public NetworkedComponent {
    LAGA_COMPONENT(Stats)
public:
    float health = 100;
    bool verified = false;
    std::string playerName;
    bool isKnock = false;
    bool Kick = false;
    int32_t kill = 0;
    std::vector<std::string> calls;
    long callFrame = -1;  // frame of the last call

    void Hit(int32_t damage) {
        calls.push_back("Hit " + std::to_string(damage));
        callFrame = clock().frameCount;
        health -= static_cast<float>(damage);
    }
    void DamagedFX(int32_t index) { calls.push_back("DamagedFX " + std::to_string(index)); }
    void Healing() { calls.push_back("Healing"); }
    void AddKillOnline() {
        calls.push_back("AddKillOnline");
        ++kill;
    }
    const MethodTable& methods() const override {
        static const MethodTable t = MethodTable()
                                         .add("Hit", &Stats::Hit)
                                         .add("DamagedFX", &Stats::DamagedFX)
                                         .add("Healing", &Stats::Healing)
                                         .add("AddKillOnline", &Stats::AddKillOnline);
        return t;
    }
    void reflect(FieldVisitor& v) override {
        v.synced("health", health);
        v.synced("verified", verified);
        v.synced("playerName", playerName);
        v.synced("isKnock", isKnock);
        v.synced("Kick", Kick);
        v.synced("kill", kill);
    }
};

class Attack : public NetworkedComponent {
    LAGA_COMPONENT(Attack)
public:
    int colliderCalls = 0;
    bool colliderOn = false;
    void ColliderHit(bool active) {
        ++colliderCalls;
        colliderOn = active;
    }
    void AttackNowRPC(int32_t) {}
    const MethodTable& methods() const override {
        static const MethodTable t = MethodTable()
                                         .add("ColliderHit", &Attack::ColliderHit)
                                         .add("AttackNowRPC", &Attack::AttackNowRPC);
        return t;
    }
};

class TargetLook : public NetworkedComponent {
    LAGA_COMPONENT(TargetLook)
public:
    Vec3 syncedPosition;
    Quat syncedRotation;
    int received = 0;
    void SyncTransform(Vec3 pos, Quat rot) {
        syncedPosition = pos;
        syncedRotation = rot;
        ++received;
    }
    const MethodTable& methods() const override {
        static const MethodTable t = MethodTable().add("SyncTransform", &TargetLook::SyncTransform);
        return t;
    }
};

inline GameObject& buildAvatar(Scene& scene) {
    GameObject& root = scene.createObject("Avatar");
    root.addComponent<NetAvatar>();
    root.addComponent<Stats>();
    root.addComponent<Attack>();
    GameObject& look = scene.createObject("Look", &root);
    look.addComponent<TargetLook>();
    return root;
}

struct Player {
    Player(uint16_t port, std::string name)
        : Player(ClientConfig{.host = "127.0.0.1", .port = port, .connectTimeout = 3.0f},
                 std::move(name)) {}
    Player(ClientConfig config, std::string name) : client(std::move(config)) {
        game.services.provide<NetClient>(&client);
        game.content.addTemplate("Avatar", buildAvatar);
        client.setUserName(std::move(name));
        client.subscribe([this](const NetEvent& e) { events.push_back(e); });
        client.attachAvatars(*game.scene, "Avatar", Vec3{1, 0, 2});
    }
    void frame() { game.frame(); }
    [[nodiscard]] bool saw(NetEventType type) const {
        for (const auto& e : events)
            if (e.type == type) return true;
        return false;
    }
    [[nodiscard]] Reason reasonOf(NetEventType type) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->type == type) return it->reason;
        return Reason::None;
    }
    [[nodiscard]] int avatarCount() const {
        return static_cast<int>(game.scene->findAll<NetAvatar>().size());
    }
    /// The copy of `user`'s avatar on this client, or null.
    template <class T = Stats>
    T* of(UserId user) const {
        NetAvatar* a = client.avatarOf(user);
        return a ? a->gameObject().getComponentInChildren<T>() : nullptr;
    }
    template <class T = Stats>
    T* mine() const {
        return of<T>(client.userId());
    }

    NetClient client;  // outlives the scene that uses it
    SceneFixture game;
    std::vector<NetEvent> events;
};

class NetTest : public ::testing::Test {
protected:
    void SetUp() override { startServer({}); }
    void TearDown() override {
        players.clear();
        if (server) server->stop();
    }
    void startServer(server::ServerConfig config) {
        if (server) server->stop();
        config.port = 0;
        server = std::make_unique<server::RoomServer>(config);
        std::string error;
        ASSERT_TRUE(server->start(&error)) << error;
    }
    Player& add(std::string name) {
        players.push_back(std::make_unique<Player>(server->port(), std::move(name)));
        return *players.back();
    }
    /// Runs frames of every player until `done` holds or `seconds` of real time pass. The
    /// default is generous: a sanitizer build on a loaded machine is slow, and a wait that holds
    /// ends as soon as its condition does.
    bool until(const std::function<bool()>& done, double seconds = 20, int pauseMs = 1) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            for (auto& p : players) p->frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        }
        return done();
    }
    /// Runs `n` frames of every player, `pauseMs` of real time apart.
    void frames(int n, int pauseMs = 8) {
        for (int i = 0; i < n; ++i) {
            for (auto& p : players) p->frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        }
    }
    /// Puts every player into one room by play-now, one after the other.
    void joinAll() {
        for (auto& p : players) {
            p->client.joinFirstAvailable(true);
            ASSERT_TRUE(until([&] { return p->client.inRoom(); })) << p->client.userName();
        }
        ASSERT_TRUE(until([&] {
            for (auto& p : players)
                if (p->avatarCount() != static_cast<int>(players.size())) return false;
            return true;
        }));
    }
    uint64_t drops(const std::string& reason) const {
        auto m = server->snapshot().metrics.drops;
        auto it = m.find(reason);
        return it == m.end() ? 0 : it->second;
    }

    std::unique_ptr<server::RoomServer> server;
    std::vector<std::unique_ptr<Player>> players;
};

}  // namespace laga::test

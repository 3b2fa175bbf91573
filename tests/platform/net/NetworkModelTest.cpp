// The network model as the game relies on it, with real clients through a real server.

#include "NetFixture.h"

namespace laga::test {
namespace {

TEST_F(NetTest, AvatarsAppearOnEveryClientAndGoWhenTheirUserLeaves) {
    Player& a = add("Ana");
    Player& b = add("Budi");
    joinAll();
    for (Player* p : {&a, &b}) {
        ASSERT_EQ(p->avatarCount(), 2);
        EXPECT_TRUE(p->client.avatarOf(p->client.userId())->isMine());
        Player* other = p == &a ? &b : &a;
        NetAvatar* copy = p->client.avatarOf(other->client.userId());
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->isMine());
        EXPECT_EQ(copy->ownerName(), other->client.userName());
        EXPECT_FALSE(copy->gameObject().getComponent<Stats>()->isMine());
    }
    // The joining user's own chat log shows the local entry after their name; others' don't.
    ASSERT_FALSE(b.client.chatLog().empty());
    EXPECT_EQ(b.client.chatLog().back().text, "bergabung ke kampung");
    EXPECT_EQ(b.client.chatLog().back().senderName, "Budi");
    EXPECT_EQ(a.client.chatLog().size(), 1u);

    b.client.leaveRoom();
    ASSERT_TRUE(until([&] { return a.avatarCount() == 1 && !b.client.inRoom(); }));
    EXPECT_EQ(b.avatarCount(), 0);
    EXPECT_EQ(b.reasonOf(NetEventType::RoomLeft), Reason::Left);
    EXPECT_EQ(b.client.chatLog().back().text, "keluar kampung");
    EXPECT_EQ(b.client.chatLog().back().sender, 0u);
    EXPECT_TRUE(a.saw(NetEventType::UserLeft));
}

TEST_F(NetTest, SystemEntriesStayOutOfTheLogWhenSwitchedOff) {
    Player& a = add("Ana");
    a.client.setLogSystemMessages(false);
    joinAll();
    a.client.leaveRoom();
    ASSERT_TRUE(until([&] { return !a.client.inRoom(); }));
    EXPECT_TRUE(a.client.chatLog().empty());
}

TEST_F(NetTest, BroadcastRunsOnTheSenderInTheSendingFrameAndOnOthersOnArrival) {
    Player& a = add("Ana");
    Player& b = add("Budi");
    joinAll();
    Stats* victimOnA = a.of(b.client.userId());
    const long frame = a.game.clock.frameCount;
    victimOnA->broadcast("Hit", 3);
    EXPECT_EQ(victimOnA->calls, std::vector<std::string>{"Hit 3"});
    EXPECT_EQ(victimOnA->callFrame, frame);
    EXPECT_EQ(victimOnA->health, 97);
    Stats* victimOnB = b.mine();
    ASSERT_TRUE(until([&] { return !victimOnB->calls.empty(); }));
    EXPECT_EQ(victimOnB->calls, std::vector<std::string>{"Hit 3"});
    // Only once on the sender: its own copy is not called again by the echo.
    frames(10);
    EXPECT_EQ(victimOnA->calls.size(), 1u);
}

TEST_F(NetTest, UnregisteredComponentsSendNothingAndRunNothing) {
    Player& a = add("Ana");
    Player& b = add("Budi");
    joinAll();
    // A copy of the template made by the game itself, not for a room user: never registered.
    GameObject* stray = a.game.scene->instantiate("Avatar", Vec3{});
    auto* strayStats = stray->getComponent<Stats>();
    EXPECT_FALSE(strayStats->registered());
    EXPECT_FALSE(strayStats->broadcastArgs("Healing", {}));
    EXPECT_TRUE(strayStats->calls.empty());
    frames(10);
    for (Player* p : {&a, &b})
        for (Stats* s : p->game.scene->findAll<Stats>()) EXPECT_TRUE(s->calls.empty());
}

TEST_F(NetTest, InvokeOthersSkipsTheSenderAndPosesArriveQuantised) {
    Player& a = add("Ana");
    Player& b = add("Budi");
    Player& c = add("Citra");
    joinAll();
    auto* look = a.mine<TargetLook>();
    const Vec3 pos{3.25f, 1.5f, -7.125f};
    const Quat rot = Quat::angleAxis(40, Vec3{0, 1, 0});
    look->invokeOthers("SyncTransform", pos, rot);
    EXPECT_EQ(look->received, 0);
    for (Player* p : {&b, &c}) {
        auto* copy = p->of<TargetLook>(a.client.userId());
        ASSERT_TRUE(until([&] { return copy->received > 0; }));
        EXPECT_NEAR(copy->syncedPosition.x, pos.x, 0.006f);
        EXPECT_NEAR(copy->syncedPosition.z, pos.z, 0.006f);
        EXPECT_NEAR(std::fabs(copy->syncedRotation.y), std::fabs(rot.y), 0.003f);
    }
    frames(5);
    EXPECT_EQ(look->received, 0);
}

TEST_F(NetTest, RefusedCallsAreLoggedAndSendNothing) {
    Player& a = add("Ana");
    Player& b = add("Budi");
    joinAll();
    Stats* mineA = a.mine();
    struct Case {
        const char* what;
        std::function<bool()> call;
    };
    const Case cases[] = {
        {"not in the allow-list", [&] { return mineA->broadcastArgs("Revive", {}); }},
        {"wrong argument kind",
         [&] {
             const Value args[] = {2.5f};
             return mineA->broadcastArgs("Hit", args);
         }},
        {"invoke-others of a broadcast method",
         [&] { return mineA->invokeOthersArgs("Healing", {}); }},
        {"owner-only from a remote copy",
         [&] { return a.of(b.client.userId())->broadcastArgs("Healing", {}); }},
    };
    for (const Case& c : cases) EXPECT_FALSE(c.call()) << c.what;
    EXPECT_TRUE(mineA->calls.empty());
    frames(10);
    EXPECT_TRUE(b.of(a.client.userId())->calls.empty());
    EXPECT_TRUE(b.mine()->calls.empty());
}

TEST_F(NetTest, FieldsAreSentAtMostEveryTwentiethOfASecondAndTheLastWriterWins) {
    Player& a = add("Ana");
    Player& b = add("Budi");
    joinAll();
    Stats* owner = a.mine();
    Stats* copy = b.of(a.client.userId());
    ASSERT_TRUE(until([&] { return copy->kill == 0 && copy->health == 100; }));
    frames(10);
    // The owner changes `kill` every frame for 0.25 s of game time; the copy sees a value
    // every 0.05 s or so, never one per frame, and ends with the last.
    std::set<int32_t> seen;
    for (int i = 1; i <= 30; ++i) {
        owner->kill = i;
        a.frame();
        b.frame();
        seen.insert(copy->kill);
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    ASSERT_TRUE(until([&] { return copy->kill == 30; }));
    seen.erase(0);
    EXPECT_GE(seen.size(), 4u);
    EXPECT_LE(seen.size(), 7u);

    // Any copy may write; the remote copy's write reaches the owner, and then the owner's
    // later write wins everywhere.
    copy->health = 40;
    ASSERT_TRUE(until([&] { return owner->health == 40; }));
    frames(8);
    owner->health = 55;
    ASSERT_TRUE(until([&] { return copy->health == 55; }));
    frames(8);
    EXPECT_EQ(owner->health, 55);

    // Disabled components are not compared.
    owner->setEnabled(false);
    owner->kill = 99;
    frames(15);
    EXPECT_EQ(copy->kill, 30);
}

TEST_F(NetTest, LateJoinersGetEveryAvatarWithItsCurrentValues) {
    Player& a = add("Ana");
    a.client.joinFirstAvailable(true);
    ASSERT_TRUE(until([&] { return a.avatarCount() == 1; }));
    a.mine()->playerName = "Ana";
    a.mine()->kill = 7;
    a.mine()->health = 61;
    frames(10);
    Player& b = add("Budi");
    b.client.joinFirstAvailable(true);
    ASSERT_TRUE(until([&] { return b.avatarCount() == 2 && a.avatarCount() == 2; }));
    Stats* copy = b.of(a.client.userId());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->playerName, "Ana");
    EXPECT_EQ(copy->kill, 7);
    EXPECT_EQ(copy->health, 61);
    // The late joiner's copy does not send back the values it was given.
    frames(10);
    EXPECT_EQ(a.mine()->kill, 7);
}

TEST_F(NetTest, RemoteCopiesFollowTheOwnersRootSmoothly) {
    Player& a = add("Ana");
    Player& b = add("Budi");
    joinAll();
    NetAvatar* copy = b.client.avatarOf(a.client.userId());
    Transform& root = a.client.avatarOf(a.client.userId())->transform();
    // The owner walks along x at 3 m/s; the copy trails about 0.1 s behind, in small steps.
    float lastX = copy->transform().position().x;
    float biggestStep = 0;
    for (int i = 0; i < 90; ++i) {
        root.setPosition(Vec3{3.0f * i / 120.0f, 0, 5});
        a.frame();
        b.frame();
        const float x = copy->transform().position().x;
        if (i > 40) biggestStep = std::max(biggestStep, std::fabs(x - lastX));
        lastX = x;
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    EXPECT_NEAR(copy->transform().position().z, 5.0f, 0.02f);
    EXPECT_GT(lastX, 1.2f);
    EXPECT_LT(lastX, 2.25f);
    EXPECT_LT(biggestStep, 0.15f);
}

}  // namespace
}  // namespace laga::test

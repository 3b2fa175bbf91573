/*
 * Drives NavMeshAgent through small scenes of slabs and walls, and checks the path it takes, its
 * speed, its stops and how it reacts to outside changes. A test sets up geometry and agents, calls
 * setDestination, then steps frames with run or runUntil and reads the transform back. runUntil
 * gives -1 when time runs out, so a positive result means the agent arrived. Most distances ignore
 * height, since the agents walk on a flat top at y = 0. FieldWriter, near the end, sets the same
 * state through reflect instead of the methods.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "NavTestSupport.h"

namespace laga::test {
namespace {

/// A 20 x 20 slab split by a wall 8 long (x in -4..4) and 0.5 thick (z in -0.25..0.25).
struct WallFixture : NavFixture {
    WallFixture() {
        ground(20);
        nav.addBox({0, 1, 0}, {8, 2, 0.5f});
    }
    // The margin widens the footprint on all sides, so a point that only grazes the wall counts as
    // inside too.
    static bool inWallFootprint(Vec3 p, float margin) {
        return std::abs(p.x) < 4 + margin && std::abs(p.z) < 0.25f + margin;
    }
};

TEST(NavMeshAgent, WalksAroundAWallAndArrives) {
    WallFixture w;
    NavMeshAgent& a = w.agent({0, 0.5f, -5});
    const Vec3 goal{0, 0, 5};
    ASSERT_TRUE(a.setDestination(goal));
    // Placed on the mesh at once, feet on the ground, with a path that has to go round the wall.
    EXPECT_NEAR(a.transform().position().y, 0, 0.05f);
    EXPECT_TRUE(a.hasPath());
    // The straight line is 10 long and goes through the wall. Round its end, each slanted leg is
    // at least hypot(4, 4.75), about 6.2, and the end itself adds 0.5, so a real detour is at
    // least 12.9.
    EXPECT_GT(a.remainingDistance(), 12.0f);

    bool enteredWall = false;
    // The wall check runs after every frame, not just at the end, so a short cut through the wall
    // is caught even though the agent arrives.
    const float took = w.runUntil(
        8, [&] { return flatDistance(a.transform().position(), goal) < 0.2f; },
        [&] { enteredWall |= WallFixture::inWallFootprint(a.transform().position(), 0.1f); });
    EXPECT_GT(took, 0) << "still " << flatDistance(a.transform().position(), goal) << " away";
    EXPECT_FALSE(enteredWall);
    // It faces the way it walked (north, around the wall's end).
    EXPECT_GT((a.transform().rotation() * Vec3::forward()).z, 0.5f);
    w.run(1);
    EXPECT_LT(a.remainingDistance(), 0.2f);
    EXPECT_LT(a.velocity().length(), 0.1f);
}

TEST(NavWorld, FindPathGoesRoundTheWallAndIsEmptyOffTheMesh) {
    WallFixture w;
    ASSERT_TRUE(w.nav.build());
    const std::vector<Vec3> corners = w.nav.findPath({0, 0, -5}, {0, 0, 5});
    // A way round needs a start, at least one bend and a goal. Two points would be a straight line
    // through the wall.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(flatDistance(corners.back(), {0, 0, 5}), 0.1f);
    // The way bends past one end of the wall; no leg crosses it.
    EXPECT_TRUE(std::any_of(corners.begin(), corners.end(),
                            [](Vec3 p) { return std::abs(p.x) > 4 && std::abs(p.z) < 1; }));
    EXPECT_TRUE(w.nav.findPath({0, 0, -5}, {60, 0, 5}).empty()) << "the goal is off the mesh";
}

TEST(NavMeshAgent, ChaserReAimingEachFrameGetsOutOfADeadEnd) {
    // Inside a U of walls open to the south, chasing a target that sways north of it.
    NavFixture n;
    n.ground(40);
    n.nav.addBox({0, 1, 4}, {12, 2, 0.5f});
    n.nav.addBox({-6, 1, 0}, {0.5f, 2, 8});
    n.nav.addBox({6, 1, 0}, {0.5f, 2, 8});
    NavMeshAgent& a = n.agent({0, 0, 0});
    a.speed = 8;
    Vec3 target{0, 0, 10};
    // The way out leads south, away from the target, then up one side: roughly 24 units, or 3
    // seconds at speed 8. An agent that merely steered towards the target would stay pressed
    // against the north wall until the 10 seconds ran out.
    const float took = n.runUntil(
        10, [&] { return flatDistance(a.transform().position(), target) < 0.5f; },
        [&] {
            // The target sways between x = -2 and 2, so the shorter way round can change sides
            // while the agent is still inside. Asking for a new path each frame must not keep it
            // from making headway.
            target.x = 2 * std::sin(n.f.clock.timef());
            EXPECT_TRUE(a.setDestination(target));
        });
    EXPECT_GT(took, 0) << "stuck at " << a.transform().position().x << ", "
                       << a.transform().position().z;
}

TEST(NavMeshAgent, StoppedAgentHoldsItsPathAndResumes) {
    WallFixture w;
    NavMeshAgent& a = w.agent({-6, 0, -5});
    const Vec3 goal{6, 0, 5};
    ASSERT_TRUE(a.setDestination(goal));
    w.run(0.5f);
    a.setStopped(true);
    w.run(0.5f);  // brakes
    // Taken after the half second of braking, so the slide to a halt does not count as drift in
    // the next check.
    const Vec3 held = a.transform().position();
    w.run(1);
    EXPECT_LT(distance(a.transform().position(), held), 1e-3f);
    EXPECT_TRUE(a.isStopped());
    EXPECT_TRUE(a.hasPath());
    EXPECT_LT(flatDistance(a.destination(), goal), 0.1f);

    // No new setDestination call is made, so arriving shows that the old path survived the stop.
    a.setStopped(false);
    EXPECT_GT(w.runUntil(8, [&] { return flatDistance(a.transform().position(), goal) < 0.2f; }),
              0);
}

TEST(NavMeshAgent, ZeroVelocityHaltsAtOnce) {
    NavFixture n;
    n.ground(40);
    NavMeshAgent& a = n.agent({0, 0, -15});
    a.speed = 10;
    ASSERT_TRUE(a.setDestination({0, 0, 15}));
    n.run(1);
    // Makes sure the agent is really moving fast; otherwise the zero velocity checked below would
    // prove nothing.
    ASSERT_GT(a.velocity().length(), 9.0f);

    // What a chaser does when it gives up: stop, and zero the velocity.
    a.setStopped(true);
    // setStopped alone leaves the agent to brake over some frames. Zeroing the velocity makes it
    // stand still before another frame runs.
    a.setVelocity({});
    EXPECT_EQ(a.velocity(), Vec3{});
    const Vec3 at = a.transform().position();
    n.run(0.5f);
    EXPECT_LT(distance(a.transform().position(), at), 1e-3f);

    // Not stopped, it sets off again from rest.
    a.setStopped(false);
    a.setVelocity({});
    // One frame from rest may add less than 1 unit per second, so the old speed of about 10 must
    // not come back at once.
    n.f.frame(kNavDt);
    EXPECT_LT(a.velocity().length(), 1.0f);
}

TEST(NavMeshAgent, KeepsToItsSpeed) {
    for (float speed : {3.5f, 5.0f, 8.0f, 12.0f}) {
        SCOPED_TRACE(speed);
        NavFixture n;
        n.ground(60);
        NavMeshAgent& a = n.agent({-25, 0, -25});
        a.speed = speed;
        // The goal is about 70 units away. Even at speed 12 the 3.5 seconds cover 42, so slowing
        // down near the goal cannot spoil the measurement.
        ASSERT_TRUE(a.setDestination({25, 0, 25}));
        n.run(0.5f);  // up to speed
        float slowest = 1e9f, fastest = 0;
        for (int second = 0; second < 3; ++second) {
            const Vec3 from = a.transform().position();
            n.run(1);
            // Measures the ground covered in one second, not the reported velocity, so both a
            // stutter and a burst of speed show up.
            const float covered = distance(from, a.transform().position());
            slowest = std::min(slowest, covered);
            fastest = std::max(fastest, covered);
        }
        EXPECT_LE(fastest, speed * 1.02f);
        EXPECT_GE(slowest, speed * 0.9f);
    }
}

TEST(NavMeshAgent, SpeedChangesTakeEffectAtOnce) {
    NavFixture n;
    n.ground(60);
    NavMeshAgent& a = n.agent({-25, 0, 0});
    a.speed = 12;
    ASSERT_TRUE(a.setDestination({25, 0, 0}));
    n.run(1);
    a.speed = 3;
    n.run(1);  // brakes to the new speed
    const Vec3 from = a.transform().position();
    n.run(1);
    EXPECT_NEAR(distance(from, a.transform().position()), 3.0f, 0.15f);
}

TEST(NavMeshAgent, StopsWithinItsStoppingDistance) {
    NavFixture n;
    n.ground(30);
    NavMeshAgent& a = n.agent({0, 0, -10});
    a.stoppingDistance = 2;
    ASSERT_TRUE(a.setDestination({0, 0, 5}));
    n.run(8);
    const float left = flatDistance(a.transform().position(), {0, 0, 5});
    EXPECT_LE(left, 2.0f);
    EXPECT_GE(left, 1.3f);  // it brakes once inside, not at the goal
    EXPECT_LT(a.velocity().length(), 0.05f);
}

TEST(NavMeshAgent, DestinationsSnapOntoTheMesh) {
    WallFixture w;
    NavMeshAgent& a = w.agent({0, 0, -5});
    // Inside the wall, and just past the slab's edge: both land on the nearest walkable point.
    for (Vec3 asked : {Vec3{2, 1, 0}, Vec3{0, 0, 11}}) {
        SCOPED_TRACE(asked.z);
        ASSERT_TRUE(a.setDestination(asked));
        const Vec3 snapped = a.destination();
        EXPECT_NEAR(snapped.y, 0, 0.05f);
        // The point past the edge has to move at least 1 unit, from z = 11 to 10. The bound of 1.7
        // leaves room for a mesh that ends a little short of the slab's edge.
        EXPECT_LT(flatDistance(snapped, asked), 1.7f);
        EXPECT_FALSE(WallFixture::inWallFootprint(snapped, 0.1f));
        EXPECT_LE(std::max(std::abs(snapped.x), std::abs(snapped.z)), 10.0f);
        EXPECT_GT(
            w.runUntil(8, [&] { return flatDistance(a.transform().position(), snapped) < 0.2f; }),
            0);
    }
    // Far from any mesh: refused, and the last destination stands.
    const Vec3 last = a.destination();
    EXPECT_FALSE(a.setDestination({40, 0, 40}));
    EXPECT_EQ(a.destination(), last);
}

TEST(NavMeshAgent, AgentsPassWithoutOverlapping) {
    NavFixture n;
    n.ground(30);
    NavMeshAgent& a = n.agent({0, 0, -6}, "A");
    // The 0.1 offset in x keeps the two from meeting exactly head-on, though their ways still
    // overlap and each has to give way.
    NavMeshAgent& b = n.agent({0.1f, 0, 6}, "B");
    ASSERT_TRUE(a.setDestination({0, 0, 6}));
    ASSERT_TRUE(b.setDestination({0.1f, 0, -6}));
    float closest = 1e9f;
    const float took = n.runUntil(
        10,
        [&] {
            return flatDistance(a.transform().position(), {0, 0, 6}) < 0.3f &&
                   flatDistance(b.transform().position(), {0.1f, 0, -6}) < 0.3f;
        },
        [&] {
            closest =
                std::min(closest, flatDistance(a.transform().position(), b.transform().position()));
        });
    EXPECT_GT(took, 0);
    EXPECT_GE(closest, 0.6f);  // two radii of 0.4, allowing some give
}

TEST(NavMeshAgent, WarpMovesAtOnceAndKeepsTheDestination) {
    WallFixture w;
    NavMeshAgent& a = w.agent({-6, 0, -5});
    const Vec3 goal{6, 0, 5};
    ASSERT_TRUE(a.setDestination(goal));
    w.run(0.5f);
    // No frame runs between the warp and the position check, so the transform itself must move
    // during the call.
    ASSERT_TRUE(a.warp({6, 0, 2}));
    EXPECT_LT(flatDistance(a.transform().position(), {6, 0, 2}), 0.05f);
    EXPECT_LT(w.runUntil(3, [&] { return flatDistance(a.transform().position(), goal) < 0.2f; }),
              1.5f);
    // Moving the object by hand takes the agent along too.
    a.transform().setPosition({-6, 0, 5});
    // This frame would pull the object back to its old place if the agent ignored the move made by
    // hand. The 0.2 allows for the step it may walk meanwhile.
    w.f.frame(kNavDt);
    EXPECT_LT(flatDistance(a.transform().position(), {-6, 0, 5}), 0.2f);
    EXPECT_FALSE(a.warp({50, 0, 50}));
}

TEST(NavMeshAgent, DisabledAgentsStandStillAndRemovedOnesLeaveTheCrowd) {
    NavFixture n;
    n.ground(40);
    NavMeshAgent& a = n.agent({-10, 0, 0}, "A");
    NavMeshAgent& b = n.agent({-10, 0, 3}, "B");
    ASSERT_TRUE(a.setDestination({10, 0, 0}));
    ASSERT_TRUE(b.setDestination({10, 0, 3}));
    n.run(0.5f);

    a.setEnabled(false);
    const Vec3 at = a.transform().position();
    n.run(0.5f);
    EXPECT_EQ(a.transform().position(), at);
    // A disabled agent refuses a new destination but keeps the old one: it walks on to it once
    // enabled again.
    EXPECT_FALSE(a.setDestination({10, 0, 0}));

    // The other agent leaves while this one is disabled, so rejoining has to work in a crowd that
    // has changed. b is not used after this line, because its object goes away.
    n.f.scene->destroy(b.gameObject());
    n.run(0.2f);
    a.setEnabled(true);  // rejoins where it stood and walks on
    EXPECT_GT(n.runUntil(8,
                         [&] {
                             return flatDistance(a.transform().position(), {10, 0, 0}) < 0.2f;
                         }),
              0);
}

}  // namespace
}  // namespace laga::test

namespace laga::test {
namespace {

/// Writes one Vec3 or bool field by name, as tools do; lists every field it sees.
struct FieldWriter : FieldVisitor {
    FieldWriter(std::string_view n, Vec3 v, bool f = false) : name(n), vec(v), flag(f) {}
    std::string_view name;
    Vec3 vec;
    bool flag;
    std::vector<std::string> seen;
    void field(std::string_view n, bool& v) override {
        seen.emplace_back(n);
        if (n == name) v = flag;
    }
    // Floats are listed but never written, so a walk over the fields hands them back unchanged.
    void field(std::string_view n, float&) override { seen.emplace_back(n); }
    void field(std::string_view n, Vec3& v) override {
        seen.emplace_back(n);
        if (n == name) v = vec;
    }
};

TEST(NavMeshAgent, ToolsSetDestinationAndStopFlagThroughItsFields) {
    NavFixture n;
    n.ground(20);
    NavMeshAgent& a = n.agent({0, 0, -5});
    FieldWriter go("destination", {0, 0, 5});
    // Writing the field has to act like calling setDestination: the path is there straight after
    // reflect, before a frame runs.
    a.reflect(go);
    for (const char* field : {"speed", "isStopped", "velocity", "destination"})
        EXPECT_NE(std::find(go.seen.begin(), go.seen.end(), field), go.seen.end()) << field;
    EXPECT_TRUE(a.hasPath());
    EXPECT_LT(flatDistance(a.destination(), {0, 0, 5}), 0.05f);

    // Gets the agent moving, so the zero velocity written next has something to cancel.
    n.run(0.5f);
    FieldWriter halt("velocity", {});
    a.reflect(halt);
    EXPECT_EQ(a.velocity(), Vec3{});
    FieldWriter stop("isStopped", {}, true);
    a.reflect(stop);
    EXPECT_TRUE(a.isStopped());
}

}  // namespace
}  // namespace laga::test

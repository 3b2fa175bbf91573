/*
 * Checks NavWorld itself: when it builds the mesh, what counts as walkable, and how agents fare
 * when the mesh is absent, out of reach or rebuilt. Boxes and triangles are only collected when
 * added; a call to build, or the first frame with an agent, turns them into a mesh. Several tests
 * also count the recorded log lines, because a problem has to be reported once and a good build
 * has to stay silent.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "NavTestSupport.h"

namespace laga::test {
namespace {

TEST(NavWorld, GeometryWithoutAWalkableFloorFailsCleanly) {
    struct Case {
        const char* name;
        void (*add)(NavWorld&);
        const char* says;
    };
    const Case cases[] = {
        {"nothing", [](NavWorld&) {}, "no level geometry was added"},
        {"a post too thin to stand on",
         [](NavWorld& nav) {
             // The post's top is only 0.3 x 0.3 and there is no ground around it, so geometry
             // exists but gives an agent nowhere to stand.
             nav.addBox({0, 1, 0}, {0.3f, 2, 0.3f});
         },
         "no walkable surface"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavFixture n;
        c.add(n.nav);
        NavMeshAgent& a = n.agent({0, 0, 0});
        EXPECT_FALSE(n.nav.build());
        EXPECT_FALSE(n.nav.built());
        // Has to stop the test when the log is empty, since calling back() on an empty list is
        // undefined.
        ASSERT_FALSE(n.f.recorder->lines.empty());
        EXPECT_EQ(n.f.recorder->lines.back().level, LogLevel::Error);
        EXPECT_NE(n.f.recorder->lines.back().text.find(c.says), std::string::npos)
            << n.f.recorder->lines.back().text;
        EXPECT_FALSE(a.setDestination({1, 0, 1}));
        n.run(0.2f);
        EXPECT_EQ(n.f.recorder->lines.size(), 1u);  // said once, not every frame
        EXPECT_EQ(a.transform().position(), Vec3{});
        EXPECT_FALSE(a.isOnNavMesh());
    }
}

TEST(NavWorld, BuildsLazilyFromTrianglesWithTheFirstAgentStep) {
    NavFixture n;
    // A 20 x 20 floor as two triangles facing up.
    const std::array<Vec3, 4> corners = {Vec3{-10, 0, -10}, Vec3{-10, 0, 10}, Vec3{10, 0, 10},
                                         Vec3{10, 0, -10}};
    // The corner order decides which way a triangle faces. For 0, 1, 2 the edges (0, 0, 20) and
    // (20, 0, 20) have the cross product (0, 400, 0), which points up; the reverse order would
    // point down.
    const std::array<uint32_t, 6> indices = {0, 1, 2, 0, 2, 3};
    n.nav.addTriangles(corners, indices);
    NavMeshAgent& a = n.agent({2, 1, 3});
    EXPECT_FALSE(n.nav.built());
    n.f.frame(kNavDt);
    EXPECT_TRUE(n.nav.built());
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_NEAR(a.transform().position().y, 0, 0.05f);
    EXPECT_TRUE(n.f.recorder->lines.empty());
}

TEST(NavWorld, NothingInsideASolidBoxIsWalkable) {
    NavFixture n;
    n.ground(20);
    n.nav.addBox({0, 2.5f, 0}, {3, 5, 3});  // a house too tall for its roof to be in reach
    ASSERT_TRUE(n.nav.build());
    const std::optional<Vec3> p = n.nav.nearestPoint({0, 0, 0});
    ASSERT_TRUE(p.has_value());
    // The house covers x and z from -1.5 to 1.5, so a point lies outside once the larger of |x|
    // and |z| reaches 1.5.
    EXPECT_GE(std::max(std::abs(p->x), std::abs(p->z)), 1.5f);
    // Turned boxes too: a 45-degree house leaves its middle empty.
    NavFixture m;
    m.ground(20);
    m.nav.addBox({0, 2.5f, 0}, {3, 5, 3}, Quat::euler(0, 45, 0));
    ASSERT_TRUE(m.nav.build());
    const std::optional<Vec3> q = m.nav.nearestPoint({0, 0, 0});
    ASSERT_TRUE(q.has_value());
    // Turned by 45 degrees, the square's sides lie along |x| + |z| = 1.5 * sqrt(2), about 2.12, so
    // the sum takes the place of the maximum.
    EXPECT_GE(std::abs(q->x) + std::abs(q->z), 1.5f * std::sqrt(2.0f));
}

TEST(NavWorld, GeometryAddedLaterRebuildsAndAgentsKeepTheirWay) {
    NavFixture n;
    n.ground(30);
    NavMeshAgent& a = n.agent({0, 0, -8});
    const Vec3 goal{0, 0, 8};
    ASSERT_TRUE(a.setDestination(goal));
    n.run(0.5f);
    n.nav.addBox({0, 1, 0}, {10, 2, 0.5f});  // a fence put up across its way
    bool crossed = false;
    const float took = n.runUntil(
        10, [&] { return flatDistance(a.transform().position(), goal) < 0.2f; },
        [&] {
            const Vec3 p = a.transform().position();
            // The fence spans 5 to each side in x and 0.25 in z; 0.1 is added to both. No new
            // destination is set after it goes up, so the agent must find the way round by itself.
            crossed |= std::abs(p.x) < 5.1f && std::abs(p.z) < 0.35f;
        });
    EXPECT_GT(took, 0);
    EXPECT_FALSE(crossed);
}

TEST(NavWorld, AgentAwayFromTheMeshWaitsUntilMovedOntoIt) {
    NavFixture n;
    n.ground(20);
    NavMeshAgent& a = n.agent({40, 0, 40});
    n.run(0.5f);
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.setDestination({0, 0, 0}));
    EXPECT_EQ(a.transform().position(), (Vec3{40, 0, 40}));
    // One warning has to cover both the half second of frames and the refused destination.
    ASSERT_EQ(n.f.recorder->lines.size(), 1u);
    EXPECT_EQ(n.f.recorder->lines[0].level, LogLevel::Warning);

    a.transform().setPosition({3, 0.5f, 3});
    n.f.frame(kNavDt);
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_TRUE(a.setDestination({0, 0, 0}));
}

TEST(NavWorld, SameInputsGiveTheSamePositions) {
    auto play = [] {
        NavFixture n;
        n.ground(30);
        n.nav.addBox({0, 1, 0}, {8, 2, 0.5f});
        n.nav.addBox({5, 1, 5}, {2, 2, 2}, Quat::euler(0, 30, 0));
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 6; ++i) {
            // Starts run from x = -6 to 4 and goals from 6 to -4, so the ways cross and the agents
            // have to avoid each other, which puts the crowd steering under test as well.
            agents.push_back(&n.agent({-6.0f + 2.0f * static_cast<float>(i), 0, -8}));
            agents.back()->speed = 3.5f + static_cast<float>(i);
            agents.back()->setDestination({6.0f - 2.0f * static_cast<float>(i), 0, 8});
        }
        n.run(3);
        std::vector<Vec3> out;
        // Copies the positions out, because the agents are gone once the fixture ends with this
        // call.
        for (auto* a : agents) out.push_back(a->transform().position());
        return out;
    };
    // Compares exactly, with no tolerance: two separate worlds fed the same steps must agree to
    // the last bit of rounding.
    EXPECT_EQ(play(), play());
}

}  // namespace
}  // namespace laga::test

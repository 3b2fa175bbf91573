/*
 * Checks the vector, quaternion and random number helpers through known results. The rotation
 * tests turn the forward and up vectors or compare angles, so they fix the sign and angle
 * conventions other code relies on, along with edge cases such as zero vectors and factors above
 * 1. The random tests fix the bounds of a range and that equal seeds give equal draws.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace laga {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, PitchAndYawTurnForwardAsTheSceneConvention) {
    // (sin y · cos p, -sin p, cos y · cos p)
    for (auto [p, y] : {std::pair{20.f, 0.f}, {0.f, 90.f}, {-10.f, 45.f}, {60.f, -135.f}}) {
        // A positive pitch looks down: 20 degrees gives a y of -sin 20, about -0.34. A yaw of 90
        // turns forward to +x.
        const float pr = p * kDegToRad, yr = y * kDegToRad;
        expectNear(Quat::euler(p, y) * Vec3::forward(),
                   {std::sin(yr) * std::cos(pr), -std::sin(pr), std::cos(yr) * std::cos(pr)});
    }
}

TEST(Math, LookRotationFacesTheDirectionWithUpKept) {
    const Quat q = Quat::lookRotation({1, 0, 1});
    expectNear(q * Vec3::forward(), Vec3{1, 0, 1}.normalized());
    expectNear(q * Vec3::up(), Vec3::up());
    // A zero direction has no facing and gives the identity.
    EXPECT_EQ(Quat::lookRotation({}), Quat::identity());
    // Straight down is parallel to up, so up cannot be kept and only the facing is checked.
    expectNear(Quat::lookRotation({0, -1, 0}) * Vec3::forward(), {0, -1, 0});
}

TEST(Math, EulerAnglesRoundTrip) {
    const Vec3 e = Quat::euler(30, 200, 10).eulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    // Yaw comes back as 200, not as the equal angle -160.
    EXPECT_NEAR(e.y, 200, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
}

TEST(Math, NlerpTakesTheShortArcAndClampsFactor) {
    const Quat a = Quat::identity(), b = Quat::euler(0, 90);
    EXPECT_NEAR(angleBetween(nlerp(a, b, 0.5f), Quat::euler(0, 45)), 0, 1e-2);
    EXPECT_EQ(nlerp(a, b, 2), b.normalized());
    // The negated quaternion is the same rotation. Blending without flipping its sign would take
    // the long way round and miss 45 degrees.
    const Quat negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_NEAR(angleBetween(nlerp(a, negB, 0.5f), Quat::euler(0, 45)), 0, 1e-2);
}

TEST(Math, NormaliseTreatsTinyVectorsAsZero) {
    EXPECT_EQ((Vec3{0.000001f, 0, 0}.normalized()), Vec3{});
    EXPECT_EQ((Vec3{3, 0, 4}.normalized()), (Vec3{0.6f, 0, 0.8f}));
}

TEST(Random, RangeIsInclusiveLowExclusiveHigh) {
    Random r(7);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[r.range(1, 4)];
    EXPECT_EQ(seen.size(), 3u);
    for (auto [v, n] : seen) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 3);
        // 3000 draws over three values average 1000 each; 850 leaves room for chance.
        EXPECT_GT(n, 850);
    }
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r.range(1, 2), 1);
    // An empty range returns its lower bound.
    EXPECT_EQ(r.range(5, 5), 5);
}

TEST(Random, SameSeedSameDraws) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(0, 9000), b.range(0, 9000));
}

}  // namespace
}  // namespace laga

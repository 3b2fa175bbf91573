/*
 * Runs bodies through fixed steps and compares where they end up with values worked out by hand.
 * Velocities and impulses act on the body at once, while forces, moveRotation and movePosition
 * wait for the next step, so the order of calls and steps matters in these tests. A step lasts
 * 0.02 seconds, which makes 50 steps one second.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace laga::test {
namespace {

// The tolerance applies to each axis separately, not to the distance between the two points.
void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A flat 20 x 20 triangle mesh at y = 0.
void meshGround(PhysicsFixture& f) {
    // Two triangles share the diagonal from corner 0 to corner 2. Both are wound so that their
    // right-hand normal points up, along +y.
    f.object("Ground", {0, 0, 0})
        .addComponent<MeshCollider>(MeshCollider::Settings{
            .vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
            .indices = {0, 2, 1, 0, 3, 2},
            .layer = kSceneryLayer});
}

TEST(Rigidbody, aCharacterFallsOntoTheGroundAndRestsWithoutSliding) {
    for (bool mesh : {false, true}) {
        SCOPED_TRACE(mesh ? "mesh ground" : "box ground");
        PhysicsFixture f;
        if (mesh)
            meshGround(f);
        else
            f.ground();
        Rigidbody& body = f.character("Hero", {1, 3, 2});
        // Two seconds to fall and settle. The second run of the same length then allows a drift of
        // only 0.005, which would show up slow sliding that the first check is too loose to catch.
        f.step(100);
        expectNear(body.position(), {1, 0, 2}, 0.05f);
        EXPECT_LT(body.velocity().length(), 0.05f);
        const Vec3 rested = body.position();
        f.step(100);
        expectNear(body.position(), rested, 0.005f);
    }
}

TEST(Rigidbody, setVelocityMovesTheBody) {
    PhysicsFixture f;
    f.ground();
    Rigidbody& walker = f.character("Walker", {0, 0, 0});
    GameObject& drifter = f.object("Drifter", {0, 5, 0});
    drifter.addComponent<SphereCollider>();
    auto& drift = drifter.addComponent<Rigidbody>(Rigidbody::Settings{.useGravity = false});
    // Set once and never again: without gravity or drag it must last all 55 steps. That is 1.1
    // seconds, so the drifter ends 1.1 along x and 3.3 along z.
    drift.setVelocity({1, 0, 3});
    f.step(5);
    for (int i = 0; i < 50; ++i) {  // a second of walking, the velocity set every frame
        // The current vertical speed is passed back in, so that steering along x does not cancel
        // what gravity and the ground do to y.
        walker.setVelocity({2, walker.velocity().y, 0});
        f.step();
    }
    EXPECT_NEAR(walker.position().x, 2, 0.15f);
    EXPECT_NEAR(walker.position().y, 0, 0.05f);
    expectNear(drift.velocity(), {1, 0, 3}, 1e-4f);
    expectNear(drifter.transform().position(), {1.1f, 5, 3.3f}, 0.01f);
}

TEST(Rigidbody, freezeRotationKeepsACapsuleUprightWhenItLandsOnAnEdge) {
    for (bool freeze : {true, false}) {
        SCOPED_TRACE(freeze ? "frozen" : "free");
        PhysicsFixture f;
        f.box("Ledge", {-5, -0.5f, 0}, {.size = {10, 1, 10}});  // its edge runs along x = 0
        // The capsule's axis is a quarter of a unit past the edge, so it lands off centre and the
        // contact tips it over unless rotation is frozen.
        GameObject& o = f.object("Capsule", {0.25f, 2, 0});
        o.addComponent<CapsuleCollider>();
        o.addComponent<Rigidbody>(Rigidbody::Settings{.freezeRotation = freeze});
        f.step(60);
        const float tilt = angleBetween(o.transform().rotation(), Quat::identity());
        if (freeze)
            EXPECT_LT(tilt, 0.5f);
        else
            EXPECT_GT(tilt, 10.0f);
    }
}

TEST(Rigidbody, moveRotationTurnsTheBodyAtTheNextStep) {
    PhysicsFixture f;
    f.ground();
    Rigidbody& body = f.character("Hero", {0, 0, 0});
    f.step(10);
    const Quat target = Quat::euler(0, 90);
    body.moveRotation(target);
    // Until a step runs, the body still reports its old rotation.
    EXPECT_LT(angleBetween(body.rotation(), Quat::identity()), 0.01f);
    f.step();
    EXPECT_LT(angleBetween(body.rotation(), target), 0.05f);
    // More steps show that the turn is made once and then held: the body neither springs back nor
    // keeps spinning.
    f.step(20);
    EXPECT_LT(angleBetween(body.rotation(), target), 0.05f);
}

TEST(Rigidbody, forcesImpulsesAndDragChangeTheVelocity) {
    PhysicsFixture f;
    GameObject& o = f.object("Ball", {0, 0, 0});
    o.addComponent<SphereCollider>();
    auto& ball = o.addComponent<Rigidbody>(Rigidbody::Settings{.mass = 2, .useGravity = false});
    ball.addForce({4, 0, 0}, ForceMode::Impulse);
    expectNear(ball.velocity(), {2, 0, 0}, 1e-5f);  // at once, impulse / mass
    ball.addForce({0, 0, 10});                      // newtons, for the next step only
    f.step();
    expectNear(ball.velocity(), {2, 0, 10.0f / 2 * 0.02f}, 1e-5f);
    // The force was used up by the step before. Had it stayed, z would now be 0.2 instead of 0.1.
    f.step();
    expectNear(ball.velocity(), {2, 0, 0.1f}, 1e-5f);

    // Drag divides the velocity by 1 + drag * step, here 1 + 1 * 0.02 = 1.02.
    ball.drag = 1;
    f.step();
    expectNear(ball.velocity(), Vec3{2, 0, 0.1f} / 1.02f, 1e-5f);
}

TEST(Rigidbody, theGameMayPlaceBodiesAndMoveKinematicOnes) {
    PhysicsFixture f;
    GameObject& o = f.object("Floater", {0, 0, 0});
    o.addComponent<SphereCollider>();
    o.addComponent<Rigidbody>(Rigidbody::Settings{.useGravity = false});
    GameObject& k = f.object("Platform", {0, 10, 0});
    k.addComponent<BoxCollider>();
    auto& platform = k.addComponent<Rigidbody>(Rigidbody::Settings{.isKinematic = true});
    f.step();

    // A position written to the transform must be taken over by the dynamic body; otherwise the
    // next step would put the object back at the origin.
    o.transform().setPosition({5, 1, 0});
    platform.movePosition({0, 10, 2});
    EXPECT_EQ(k.transform().position(), (Vec3{0, 10, 0})) << "moves at the next step";
    f.step();
    expectNear(o.transform().position(), {5, 1, 0}, 1e-4f);
    // Ten more steps would show the platform sinking if gravity acted on it, or moving on if the
    // request were applied again.
    f.step(10);
    expectNear(k.transform().position(), {0, 10, 2}, 1e-5f);  // no gravity on a kinematic body
}

}  // namespace
}  // namespace laga::test

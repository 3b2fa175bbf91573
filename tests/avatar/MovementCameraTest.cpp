// Movement relative to the camera through the real physics, and the follow camera.
#include <gtest/gtest.h>

#include "avatar/StatsOffline.h"
#include "avatar/TP_Cam.h"
#include "avatar/TP_Controller_Offline.h"
#include "foundation/GameLayers.h"
#include "foundation/Platform.h"
#include "foundation/InputNames.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameFixture.h"

namespace laga {
namespace {

// Builds a ground box, a capsule avatar with a head, and a follow camera, then feeds input frame
// by frame and reads back the body's motion, the camera's pose and the cursor state. The platform
// flags are chosen before the scene is built, and half a second is run so that the avatar has
// landed and the camera is on before a test begins. Tests then change an axis or a public field
// and step again, since input takes effect only as frames pass.
struct Walker : test::GameFixture {
    explicit Walker(bool windows = true, bool android = false) {
        // The flags are static and outlive a scene, so whatever an earlier test left is cleared
        // before this pair is set; the destructor clears them again for the next test.
        Platform::resetForNewProcess();
        Platform::Windows = windows;
        Platform::Android = android;
        scene->build([&] {
            applyDefaultLayerRules(PhysicsWorld::of(*scene));
            scene->createObject("Ground").addComponent<BoxCollider>(BoxCollider::Settings{
                .size = {60, 1, 60}, .center = {0, -0.5f, 0}, .layer = GameLayers::Static});
            avatar = &scene->createObject("Avatar");
            // The ground's top face is at y 0 and the capsule's lowest point is at the avatar's
            // origin (0.85 - 1.7 / 2 = 0), so the avatar starts 5 cm up and drops onto the ground.
            avatar->transform().setPosition({0, 0.05f, 0});
            body = &avatar->addComponent<Rigidbody>(
                Rigidbody::Settings{.mass = 70, .freezeRotation = true});
            avatar->addComponent<CapsuleCollider>(
                CapsuleCollider::Settings{.radius = 0.35f,
                                          .height = 1.7f,
                                          .center = {0, 0.85f, 0},
                                          .layer = GameLayers::Player});
            mover = &avatar->addComponent<TP_Controller_Offline>();
            stats = &avatar->addComponent<StatsOffline>();
            GameObject& head = scene->createObject("Head", avatar);
            head.transform().localPosition = {0, 1.6f, 0};
            GameObject& camObj = scene->createObject("Camera");
            cam = &camObj.addComponent<TP_Cam>();
            // Switched off here so that finding it active after the first half second proves the
            // switch-on.
            camObj.setActive(false);
            mover->head = head.transformRef();
            mover->cameraTransform = camObj.transformRef();
            mover->Camera = camObj.ref();
        });
        seconds(0.5f);
    }
    ~Walker() { Platform::resetForNewProcess(); }
    GameObject* avatar;
    Rigidbody* body;
    TP_Controller_Offline* mover;
    StatsOffline* stats;
    TP_Cam* cam;
};

TEST(Movement, CreationTagsThePlayerAndSwitchesTheCameraOn) {
    Walker w;
    EXPECT_EQ(w.avatar->tag(), "Player");
    EXPECT_TRUE(w.cam->gameObject().activeSelf());
    EXPECT_EQ(w.cam->target.get(), &w.avatar->findChild("Head")->transform());
}

TEST(Movement, AnyDeflectionMovesAtFullSpeedAlongTheCameraView) {
    Walker w;
    w.input.controls().setAxis(kVertical, 0.5f);
    w.seconds(1);
    const Vec3 v = w.body->velocity();
    // Only the horizontal part is measured, so vertical motion cannot distort it. Half deflection
    // still gives the full 5, not 2.5.
    EXPECT_NEAR(std::hypot(v.x, v.z), 5, 0.05f);
    EXPECT_GT(w.avatar->transform().position().z, 3) << "yaw 0 looks along +z";
    EXPECT_TRUE(w.mover->IsRunning);
    EXPECT_GT(dot(w.avatar->transform().forward(), Vec3::forward()), 0.95f)
        << "turned to its travel";
    w.input.controls().setAxis(kVertical, 0);
    w.step();
    EXPECT_FALSE(w.mover->IsRunning);
}

TEST(Movement, ZeroSpeedStandsAndKnockDownSkipsTheStep) {
    Walker w;
    w.mover->moveSpeed = 0;
    w.input.controls().setAxis(kHorizontal, 1);
    w.seconds(0.5f);
    EXPECT_FALSE(w.mover->IsRunning);
    EXPECT_NEAR(w.avatar->transform().position().x, 0, 0.01f);
    w.mover->moveSpeed = 5;
    // The axis is still held and the speed is back at 5, so the knock-down alone must keep the
    // avatar in place.
    w.stats->isKnock = true;
    w.seconds(0.5f);
    EXPECT_NEAR(w.avatar->transform().position().x, 0, 0.01f);
}

TEST(Movement, EachFrameTurnsWithTheFixedStepFactor) {
    Walker w;
    const Quat before = w.body->rotation();
    w.input.controls().setAxis(kHorizontal, 1);  // toward +x: a 90 degree turn wanted
    // The turn asked for in one frame reaches the body at the next physics step.
    w.step(0.02f);
    w.step(0.02f);
    // The wanted turn is 90 degrees, and one application of the factor 0.2 covers about 17 of
    // them. Although two frames have run, only the first one's request has reached the body.
    const Quat target = Quat::lookRotation({1, 0, 0});
    EXPECT_NEAR(angleBetween(w.body->rotation(), nlerp(before, target, 0.2f)), 0, 0.5f);
}

TEST(Camera, SettlesBehindAndAboveTheTargetLookingAtIt) {
    Walker w;
    w.seconds(1);
    const Vec3 target = w.avatar->findChild("Head")->transform().position();
    const Vec3 view = Quat::euler(20, 0) * Vec3::forward();
    // Five units back along a view pitched by 20 degrees is about 4.7 units behind the head; the
    // offset then lifts the camera by 2. Because of that lift the camera has to aim at the head
    // itself rather than along the view.
    const Vec3 expected = target - view * 5 + Vec3{0, 2, 0};
    const Vec3 at = w.cam->transform().position();
    EXPECT_NEAR(distance(at, expected), 0, 0.05f);
    EXPECT_LT(at.z, target.z);
    EXPECT_GT(dot(w.cam->transform().forward(), (target - at).normalized()), 0.999f);
    EXPECT_EQ(w.input.cursorLock(), CursorLock::Locked);
    EXPECT_FALSE(w.input.cursorVisible());
}

TEST(Camera, PitchStopsAtItsLimitsWithoutStoringTheExcess) {
    Walker w;
    for (int i = 0; i < 30; ++i) {
        w.input.setMouseAxes(0, -10);
        w.step();
    }
    EXPECT_EQ(w.cam->pitch, 60);
    // One unit of mouse travel is 5 degrees, so 0.2 brings the pitch from 60 straight to 59. Had
    // the 30 frames of excess been stored, it would still stand at 60.
    w.input.setMouseAxes(0, 0.2f);
    w.step();
    EXPECT_EQ(w.cam->pitch, 59);
}

TEST(Camera, AWallPullsTheCameraInToTheHitMinusAMargin) {
    struct Case {
        float wallDistance, wanted;
    };
    // A wall at 3 leaves 2.7, a margin of 0.3. A wall at 1 would leave 0.7, but the zoom stops at
    // its minimum of 2. A wall at 7 is beyond the normal distance of 5 and changes nothing.
    for (const Case c : {Case{3, 2.7f}, Case{1, 2}, Case{7, 5}}) {
        Walker w;
        w.cam->pitch = 0;
        w.cam->offset.y = 0;  // a level ray, so the wall's distance is the distance along it
        // With both limits at 0, clamping cannot move the pitch away from level.
        w.cam->maxPitch = 0;
        w.cam->minPitch = 0;
        const Vec3 head = w.avatar->findChild("Head")->transform().position();
        // The box is 0.2 thick and its centre lies 0.1 farther out, which puts the near face
        // exactly at wallDistance.
        w.scene->createObject("Wall").addComponent<BoxCollider>(
            BoxCollider::Settings{.size = {6, 6, 0.2f},
                                  .center = head - Vec3{0, 0, c.wallDistance + 0.1f},
                                  .layer = GameLayers::Static});
        w.seconds(3, 1.0f / 5);  // frames of 0.2 s reach the wanted distance at once
        EXPECT_NEAR(w.cam->currentZoom, c.wanted, 0.02f) << c.wallDistance;
    }
}

TEST(Camera, ModesChooseTheOrbitInputAndCursor) {
    {
        Walker w(false, false);  // neither: follows but never orbits, cursor untouched
        w.input.setMouseAxes(3, 3);
        w.input.controls().setAxis(kX, 3);
        w.step();
        EXPECT_EQ(w.cam->yaw, 0);
        EXPECT_EQ(w.input.cursorLock(), CursorLock::None);
    }
    {
        Walker w(false, true);  // touch: on-screen look pad, free cursor every frame
        w.input.controls().setAxis(kX, 1);
        w.step();
        EXPECT_EQ(w.cam->yaw, 5);
        // Locked by hand, because a cursor that was already free would not show that the mode
        // frees it again each frame.
        w.input.setCursorLock(CursorLock::Locked);
        w.step();
        EXPECT_EQ(w.input.cursorLock(), CursorLock::None);
    }
    {
        Walker w(true, true);  // both: the desktop wins
        w.input.setMouseAxes(1, 0);
        w.step();
        EXPECT_EQ(w.cam->yaw, 5);
        EXPECT_EQ(w.input.cursorLock(), CursorLock::Locked);
    }
}

TEST(Camera, ZoomEasesByZoomSpeedTimesFrameTime) {
    Walker w;
    w.cam->currentZoom = 2;
    w.step(1.0f / 60);
    // The gap to the wanted distance of 5 is 3, and a frame closes the fraction 5 * 1/60 = 1/12 of
    // it, giving 2.25. At 0.2 s the fraction is 5 * 0.2 = 1, which is why the wall test settles at
    // once.
    EXPECT_NEAR(w.cam->currentZoom, 2 + 3.0f / 12, 1e-4);
}

}  // namespace
}  // namespace laga

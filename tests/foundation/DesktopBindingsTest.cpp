/*
 * Checks that held keys and mouse buttons reach the game through the same named controls as the
 * on-screen ones. Input collects the raw state, feed() copies it to the controls once per frame,
 * and endFrame() closes the frame.
 */
#include <gtest/gtest.h>

#include "foundation/DesktopBindings.h"
#include "foundation/InputNames.h"
#include "platform/input/Input.h"

namespace laga {
namespace {

TEST(DesktopBindings, KeysAndMouseFeedTheOnScreenControls) {
    Input input;
    DesktopBindings bindings;
    input.keyDown(Key::W);
    input.keyDown(Key::D);
    input.mouseButtonDown(0);
    input.keyDown(Key::Digit3);
    input.keyDown(Key::H);
    bindings.feed(input);
    EXPECT_EQ(input.controls().axis(kVertical), 1);
    EXPECT_EQ(input.controls().axis(kHorizontal), 1);
    EXPECT_TRUE(input.controls().pressed(kAttack));
    EXPECT_TRUE(input.controls().pressed(kEmot3));
    EXPECT_FALSE(input.controls().pressed(kEmot1));
    EXPECT_TRUE(input.controls().pressed(kHealing));
    input.endFrame();
    input.keyUp(Key::W);
    input.keyUp(Key::D);
    bindings.feed(input);
    EXPECT_EQ(input.controls().axis(kVertical), 0) << "released keys let go of the stick";
    // The order matters: the feed in the frame of the release writes 0 to the axis, and once that
    // frame has ended, idle keys must no longer overwrite what another device sets.
    input.endFrame();
    input.controls().setAxis(kVertical, 0.5f);  // a gamepad or touch stick
    bindings.feed(input);
    EXPECT_EQ(input.controls().axis(kVertical), 0.5f) << "idle keys leave the stick alone";
    EXPECT_EQ(input.gamepad.leftStickY, kVertical) << "the gamepad drives the same controls";
    EXPECT_EQ(input.gamepad.rightTrigger, kAttack);
}

}  // namespace
}  // namespace laga

/*
 * Checks the per-frame input state: keys, mouse buttons, axes, cursor settings and the on-screen
 * controls that an Input owns. Events such as keyDown or press change the state at once. endFrame
 * then clears the down and up edges and the mouse motion, while held keys, control axes and cursor
 * settings carry over. The place of endFrame between the events and the reads therefore decides
 * what an expectation means. Edges bundles the three answers for a key or button, so one
 * comparison catches a wrong edge as well as a wrong held flag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/EngineAxes.h"
#include "platform/input/Input.h"

namespace laga {
namespace {

// Names of on-screen controls, as a game would give them.
constexpr std::string_view kAttack = "attack";
constexpr std::string_view kSkill1 = "skill1";
constexpr std::string_view kSkill2 = "skill2";
constexpr std::string_view kY = "Y";

/// held / went down / went up of one control, read together.
struct Edges {
    bool held, down, up;
    bool operator==(const Edges&) const = default;
};
// GoogleTest finds this operator through the argument's namespace and uses it in failure messages,
// which then show the three flags instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Edges& e) {
    return os << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}
Edges keyEdges(const Input& in, Key k) {
    return {in.getKey(k), in.getKeyDown(k), in.getKeyUp(k)};
}
Edges mouseEdges(const Input& in, int b) {
    return {in.getMouseButton(b), in.getMouseButtonDown(b), in.getMouseButtonUp(b)};
}

TEST(Input, KeyEdgesLastOneFrame) {
    Input in;
    in.keyDown(Key::Q);
    EXPECT_EQ(keyEdges(in, Key::Q), (Edges{true, true, false}));
    EXPECT_EQ(keyEdges(in, Key::E), (Edges{false, false, false}));
    in.endFrame();
    EXPECT_EQ(keyEdges(in, Key::Q), (Edges{true, false, false}));
    in.keyDown(Key::Q);  // key repeat while held
    EXPECT_EQ(keyEdges(in, Key::Q), (Edges{true, false, false}));
    in.keyUp(Key::Q);
    EXPECT_EQ(keyEdges(in, Key::Q), (Edges{false, false, true}));
    in.endFrame();
    EXPECT_EQ(keyEdges(in, Key::Q), (Edges{false, false, false}));
    in.keyUp(Key::Q);  // not held: no edge
    EXPECT_EQ(keyEdges(in, Key::Q), (Edges{false, false, false}));
}

// A press and release between two endFrame calls leaves the control not held, yet both edges must
// stay readable. Code that looked at the held flag alone would miss such a quick click.
TEST(Input, DownAndUpInOneFrameShowBothEdges) {
    Input in;
    in.keyDown(Key::R);
    in.keyUp(Key::R);
    EXPECT_EQ(keyEdges(in, Key::R), (Edges{false, true, true}));
    in.mouseButtonDown(0);
    in.mouseButtonUp(0);
    EXPECT_EQ(mouseEdges(in, 0), (Edges{false, true, true}));
    in.endFrame();
    EXPECT_EQ(keyEdges(in, Key::R), (Edges{false, false, false}));
    EXPECT_EQ(mouseEdges(in, 0), (Edges{false, false, false}));
}

TEST(Input, MouseButtonEdgesAndRange) {
    Input in;
    in.mouseButtonDown(0);
    in.mouseButtonDown(3);  // not tracked
    // Presses outside the tracked range must be ignored without touching button 0, and reading
    // those same indices must give all false.
    in.mouseButtonDown(-1);
    EXPECT_EQ(mouseEdges(in, 0), (Edges{true, true, false}));
    EXPECT_EQ(mouseEdges(in, 1), (Edges{false, false, false}));
    EXPECT_EQ(mouseEdges(in, 3), (Edges{false, false, false}));
    EXPECT_EQ(mouseEdges(in, -1), (Edges{false, false, false}));
    in.endFrame();
    EXPECT_EQ(mouseEdges(in, 0), (Edges{true, false, false}));
    in.mouseButtonUp(0);
    in.mouseButtonUp(2);  // not held
    EXPECT_EQ(mouseEdges(in, 0), (Edges{false, false, true}));
    EXPECT_EQ(mouseEdges(in, 2), (Edges{false, false, false}));
}

TEST(Input, ReleaseAllGivesUpEdges) {
    Input in;
    in.keyDown(Key::W);
    in.mouseButtonDown(1);
    in.controls().press(kAttack);
    // Clears the down edges first, so the expected {false, false, true} shows what releaseAll did
    // by itself. Without this call the down edges of the presses would still be set.
    in.endFrame();
    in.releaseAll();
    EXPECT_EQ(keyEdges(in, Key::W), (Edges{false, false, true}));
    EXPECT_EQ(mouseEdges(in, 1), (Edges{false, false, true}));
    EXPECT_FALSE(in.controls().held(kAttack));
    EXPECT_TRUE(in.controls().released(kAttack));
}

TEST(Input, MouseAxesScaleThisFramesMotion) {
    Input in;
    in.addMouseMotion(30, 10);  // right and down the screen
    in.addMouseMotion(10, 0);
    // Motion adds up within a frame and is then scaled: x is 30 + 10 = 40, and the expected 4.0
    // means 0.1 per unit by default. Moving down the screen gives a negative y, so 10 becomes
    // -1.0.
    EXPECT_FLOAT_EQ(in.getAxis(kMouseX), 4.0f);
    EXPECT_FLOAT_EQ(in.getAxis(kMouseY), -1.0f);
    in.endFrame();
    EXPECT_EQ(in.getAxis(kMouseX), 0);
    EXPECT_EQ(in.getAxis(kMouseY), 0);

    in.mouseSensitivity = 0.5f;
    in.invertY = true;
    // With a sensitivity of 0.5, x is -2 * 0.5 = -1. The y motion of 10 would give -5, and invertY
    // turns that into +5.
    in.addMouseMotion(-2, 10);
    EXPECT_FLOAT_EQ(in.getAxis(kMouseX), -1.0f);
    EXPECT_FLOAT_EQ(in.getAxis(kMouseY), 5.0f);
    in.endFrame();

    // The sensitivity of 0.5 and invertY are still set here, yet the values read back exactly as
    // given: they are neither scaled nor flipped. They last one frame, like real motion.
    in.setMouseAxes(0.25f, -3);  // scripts set the values themselves
    EXPECT_FLOAT_EQ(in.getAxis(kMouseX), 0.25f);
    EXPECT_FLOAT_EQ(in.getAxis(kMouseY), -3.0f);
    in.endFrame();
    EXPECT_EQ(in.getAxis(kMouseX), 0);
}

TEST(Input, KeyboardAxesFromWasdAndArrows) {
    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel to 0, and two keys for the same direction still give 1 rather than 2.
    // Diagonals are not normalised: W with A gives a full -1 and 1.
    const Case cases[] = {
        {{}, 0, 0},
        {{Key::D}, 1, 0},
        {{Key::LeftArrow}, -1, 0},
        {{Key::A, Key::D}, 0, 0},
        {{Key::D, Key::RightArrow}, 1, 0},
        {{Key::W, Key::A}, -1, 1},
        {{Key::DownArrow}, 0, -1},
        {{Key::UpArrow, Key::S}, 0, 0},
    };
    for (const auto& c : cases) {
        // A fresh Input for each case keeps the keys of one case from leaking into the next.
        Input in;
        for (Key k : c.held) in.keyDown(k);
        in.endFrame();  // held keys keep the axes past the frame they went down
        // The case index comes from pointer arithmetic, which works because c is a reference into
        // the array. Taking c by value would break it.
        EXPECT_EQ(in.getAxis(kHorizontal), c.horizontal) << "case " << &c - cases;
        EXPECT_EQ(in.getAxis(kVertical), c.vertical) << "case " << &c - cases;
    }
    Input in;
    in.keyDown(Key::D);
    EXPECT_EQ(in.getAxis("Mouse Z"), 0);
    EXPECT_EQ(in.getAxis("horizontal"), 0);  // names are exact
}

TEST(Input, CursorState) {
    Input in;
    EXPECT_EQ(in.cursorLock(), CursorLock::None);
    EXPECT_TRUE(in.cursorVisible());
    in.setCursorLock(CursorLock::Locked);
    in.setCursorVisible(false);
    in.endFrame();
    EXPECT_EQ(in.cursorLock(), CursorLock::Locked);
    EXPECT_FALSE(in.cursorVisible());
}

TEST(OnScreenControls, ButtonEdgesLastOneFrame) {
    Input in;
    OnScreenControls& c = in.controls();
    c.press(kSkill1);
    EXPECT_TRUE(c.pressed(kSkill1));
    EXPECT_TRUE(c.held(kSkill1));
    EXPECT_FALSE(c.pressed(kSkill2));
    in.endFrame();  // ends the controls' frame too
    EXPECT_FALSE(c.pressed(kSkill1));
    EXPECT_TRUE(c.held(kSkill1));
    c.press(kSkill1);  // still held: no new press
    EXPECT_FALSE(c.pressed(kSkill1));
    c.release(kSkill1);
    EXPECT_FALSE(c.held(kSkill1));
    EXPECT_TRUE(c.released(kSkill1));
    // Ending the frame on the controls directly clears their edges just as Input::endFrame did
    // above.
    c.endFrame();
    EXPECT_FALSE(c.released(kSkill1));
}

TEST(OnScreenControls, TapIsPressedForOneFrameOnly) {
    OnScreenControls c;
    c.tap(kAttack);
    EXPECT_TRUE(c.pressed(kAttack));
    EXPECT_FALSE(c.held(kAttack));
    c.endFrame();
    EXPECT_FALSE(c.pressed(kAttack));
    // The first tap left nothing held, so a tap in a new frame counts as a new press.
    c.tap(kAttack);
    c.tap(kAttack);  // two taps in one frame read as one press
    EXPECT_TRUE(c.pressed(kAttack));
}

TEST(OnScreenControls, AxesHoldUntilChanged) {
    OnScreenControls c;
    EXPECT_EQ(c.axis(kHorizontal), 0);
    c.setAxis(kHorizontal, -0.5f);
    c.setAxis(kY, 0.25f);
    c.endFrame();
    c.endFrame();
    EXPECT_EQ(c.axis(kHorizontal), -0.5f);
    EXPECT_EQ(c.axis(kY), 0.25f);
    EXPECT_EQ(c.axis(kVertical), 0);
    c.setAxis(kHorizontal, 0);
    EXPECT_EQ(c.axis(kHorizontal), 0);
}

TEST(OnScreenControls, OtherNamesWorkAndUnknownReadsAreQuiet) {
    OnScreenControls c;
    // Reading a name that was never set gives false or 0. These reads come before the writes
    // below, so they must not keep the same names from working afterwards.
    EXPECT_FALSE(c.pressed("jump"));
    EXPECT_FALSE(c.held("jump"));
    EXPECT_EQ(c.axis("Throttle"), 0);
    c.press("jump");
    c.setAxis("Throttle", 1);
    EXPECT_TRUE(c.pressed("jump"));
    EXPECT_EQ(c.axis("Throttle"), 1);
    EXPECT_FALSE(c.pressed(kAttack));
}

}  // namespace
}  // namespace laga

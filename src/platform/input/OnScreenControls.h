#pragma once
// The on-screen controls layer: named joystick axes and named buttons that touch controls (or a
// script, or a keyboard mapping in the window backend) drive and the game reads by name.

#include <string>
#include <string_view>
#include <vector>

namespace laga {

/// Named joystick axes and named buttons, made on first `setAxis`/`press` (the game names them:
/// foundation/InputNames.h). Reads never allocate; an unknown name reads
/// as 0 or false. Game thread only.
class OnScreenControls {
public:
    OnScreenControls();

    // ---- reading (every frame, by many components) ----
    /// The axis value, usually -1..1; it holds until changed. 0 for an unknown axis.
    [[nodiscard]] float axis(std::string_view name) const;
    /// The button went down in this frame.
    [[nodiscard]] bool pressed(std::string_view button) const;
    /// The button is down now.
    [[nodiscard]] bool held(std::string_view button) const;
    /// The button went up in this frame.
    [[nodiscard]] bool released(std::string_view button) const;

    // ---- feeding (touch controls, the headless runner, tests) ----
    /// Sets the axis; the value holds until the next call.
    void setAxis(std::string_view name, float value);
    /// The button goes down now: `pressed` is true until `endFrame`. No effect while held.
    void press(std::string_view button);
    /// The button goes up now: `released` is true until `endFrame`. No effect unless held.
    void release(std::string_view button);
    /// Press and release in one frame: `pressed` is true for this frame, `held` is not. A
    /// button already held is only released.
    void tap(std::string_view button);
    /// Releases every held button and centres every axis (focus lost, controls hidden).
    void releaseAll();
    /// Ends the frame: clears the went-down and went-up edges. Axes and held buttons stay.
    void endFrame();

private:
    struct Axis {
        std::string name;
        float value = 0;
    };
    struct Button {
        std::string name;
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    [[nodiscard]] const Button* findButton(std::string_view name) const;
    Button& button(std::string_view name);

    std::vector<Axis> axes_;
    std::vector<Button> buttons_;
};

}  // namespace laga

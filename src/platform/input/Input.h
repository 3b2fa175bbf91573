#pragma once
// The input service: keys, mouse buttons, the engine axes, cursor lock and visibility, and the
// on-screen controls layer. The app provides one through the ServiceRegistry and components
// read it with `scene().service<Input>()`.
//
// Each frame the window backend (or the headless runner) feeds what happened since the last
// frame (`keyDown`, `mouseButtonDown`, `addMouseMotion`, ...), the scene ticks and components
// read, then the app calls `endFrame()`, which clears this frame's edges and mouse motion.

#include <bitset>
#include <cstdint>
#include <string_view>

#include "platform/input/Key.h"
#include "platform/input/OnScreenControls.h"

namespace laga {

/// Whether the cursor is held in the window (for mouse-look) or free.
enum class CursorLock : uint8_t { None, Locked };

/// Keys, mouse buttons, axes and the on-screen controls of one game. Reads are cheap and never
/// allocate. Game thread only.
/// Which on-screen control each gamepad stick and trigger drives (names of the controls layer);
/// an empty name drives nothing. The game sets it (`Input::gamepad`).
struct GamepadMap {
    std::string_view leftStickX;    ///< -1 left .. 1 right
    std::string_view leftStickY;    ///< -1 down .. 1 up
    std::string_view rightStickX;   ///< -1 left .. 1 right
    std::string_view rightStickY;   ///< -1 down .. 1 up
    std::string_view rightTrigger;  ///< a button: held while pulled more than half way
};

class Input {
public:
    /// Mouse buttons tracked: 0 left, 1 right, 2 middle.
    static constexpr int kMouseButtonCount = 3;

    // ---- settings ----
    /// "Mouse X"/"Mouse Y" per pixel of mouse motion; usually 0.1.
    float mouseSensitivity = 0.1f;
    /// Flips "Mouse Y" for motion fed with `addMouseMotion`.
    bool invertY = false;
    /// What a gamepad drives; nothing until the game says. Names must outlive the input.
    GamepadMap gamepad;

    // ---- reading ----
    /// The key is down now.
    [[nodiscard]] bool getKey(Key key) const { return held_[index(key)]; }
    /// The key went down in this frame.
    [[nodiscard]] bool getKeyDown(Key key) const { return down_[index(key)]; }
    /// The key went up in this frame.
    [[nodiscard]] bool getKeyUp(Key key) const { return up_[index(key)]; }
    /// Mouse button `button` (0 left, 1 right, 2 middle) is down now; false for other numbers.
    [[nodiscard]] bool getMouseButton(int button) const;
    /// The mouse button went down in this frame.
    [[nodiscard]] bool getMouseButtonDown(int button) const;
    /// The mouse button went up in this frame.
    [[nodiscard]] bool getMouseButtonUp(int button) const;
    /// An engine axis:
    /// - "Mouse X", "Mouse Y": this frame's mouse motion times `mouseSensitivity`; Y is positive
    ///   for motion up the screen (negated by `invertY`);
    /// - "Horizontal" (D/right arrow +1, A/left arrow -1) and "Vertical" (W/up arrow +1,
    ///   S/down arrow -1): -1, 0 or 1; opposite keys together give 0.
    /// An unknown name reads 0. The on-screen axes are read from `controls()`.
    [[nodiscard]] float getAxis(std::string_view name) const;

    // ---- cursor ----
    void setCursorLock(CursorLock lock) { cursorLock_ = lock; }
    [[nodiscard]] CursorLock cursorLock() const { return cursorLock_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    /// True unless hidden; the window backend shows or hides the pointer to match.
    [[nodiscard]] bool cursorVisible() const { return cursorVisible_; }

    // ---- on-screen controls layer ----
    [[nodiscard]] OnScreenControls& controls() { return controls_; }
    [[nodiscard]] const OnScreenControls& controls() const { return controls_; }

    // ---- feeding (window backend, headless runner, tests) ----
    /// The key went down. A key already held (key repeat) makes no new edge.
    void keyDown(Key key);
    /// The key went up. No effect unless held.
    void keyUp(Key key);
    /// Mouse button `button` went down; numbers outside 0..2 are ignored.
    void mouseButtonDown(int button);
    /// Mouse button `button` went up; no effect unless held.
    void mouseButtonUp(int button);
    /// Adds mouse motion in window pixels, x to the right and y down the screen (as windows
    /// report it); scaled by `mouseSensitivity` into "Mouse X"/"Mouse Y".
    void addMouseMotion(float dx, float dy);
    /// Sets this frame's "Mouse X"/"Mouse Y" values directly (no sensitivity, no inversion).
    void setMouseAxes(float x, float y);
    /// Releases every key, mouse button and on-screen button (window focus lost).
    void releaseAll();
    /// Ends the frame: clears the went-down/went-up edges of keys, mouse buttons and on-screen
    /// buttons, and this frame's mouse motion. Held keys, buttons and on-screen axes stay.
    void endFrame();

private:
    static constexpr std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    static bool validButton(int button) { return button >= 0 && button < kMouseButtonCount; }
    [[nodiscard]] float keyAxis(Key plus, Key plusAlt, Key minus, Key minusAlt) const;

    std::bitset<kKeyCount> held_, down_, up_;
    std::bitset<kMouseButtonCount> mouseHeld_, mouseDown_, mouseUp_;
    float mouseX_ = 0;
    float mouseY_ = 0;
    CursorLock cursorLock_ = CursorLock::None;
    bool cursorVisible_ = true;
    OnScreenControls controls_;
};

}  // namespace laga

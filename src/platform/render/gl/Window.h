#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context. It pumps the SDL events each
// frame and feeds them to the Input service (keys, mouse, gamepad as on-screen controls), and
// presents frames with the vertical sync and frame cap of the RenderSettings.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Result.h"
#include "platform/input/Key.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

namespace laga {

class Input;
class RenderSettings;

namespace gl {

/// How to open the window.
struct WindowOptions {
    std::string title = "Laga Kampung";
    /// Window size in screen points (the drawable may have more pixels on high-DPI screens).
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    /// Not shown on screen (tests); drawing still works.
    bool hidden = false;
};

/// Width and height in pixels or points.
struct Size {
    int width = 0;
    int height = 0;
    [[nodiscard]] float aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
};

/// Sees every SDL event before the game does (the UI layer) and says whether the UI holds the
/// mouse or keyboard, so that clicks on a button or typing into a field don't reach the game.
class WindowEventListener {
public:
    virtual ~WindowEventListener() = default;
    virtual void onEvent(const SDL_Event& event) = 0;
    [[nodiscard]] virtual bool capturesMouse() const = 0;
    [[nodiscard]] virtual bool capturesKeyboard() const = 0;
};

/// The key a physical SDL scancode stands for, or empty when the game has no such key.
std::optional<Key> keyFromScancode(int scancode);

/// An open window with a current OpenGL 3.3 core context. One per process; main thread only.
class Window {
public:
    /// Opens a window, or says why it cannot (no display, no GL 3.3).
    static Result<std::unique_ptr<Window>> open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles the events since the last call: feeds `input` (may be null), passes every event
    /// to the listener, toggles fullscreen on F11 or Alt+Enter, and keeps the cursor as `input`
    /// asks (locked: relative mouse mode; hidden or shown). False once closing was asked for.
    bool pumpEvents(Input* input);
    /// The window was asked to close (close button, Alt+F4, SIGINT).
    [[nodiscard]] bool quitRequested() const { return quit_; }

    /// Shows the frame drawn since the last call, then waits as the frame cap asks (only
    /// while vertical sync is off).
    void present();
    /// Applies vertical sync and the target frame rate from `settings`.
    void applySettings(const RenderSettings& settings);

    /// Size of the drawable surface, pixels (what OpenGL draws into).
    [[nodiscard]] Size drawableSize() const;
    /// Size of the window, screen points (what mouse positions are in).
    [[nodiscard]] Size windowSize() const;
    /// Drawable pixels per window point (2 on a typical high-DPI screen).
    [[nodiscard]] float pixelScale() const;

    void setFullscreen(bool fullscreen);
    [[nodiscard]] bool fullscreen() const { return fullscreen_; }
    void toggleFullscreen() { setFullscreen(!fullscreen_); }

    void setListener(WindowEventListener* listener) { listener_ = listener; }
    [[nodiscard]] SDL_Window* sdlWindow() const { return window_; }
    [[nodiscard]] void* glContext() const { return context_; }
    /// The OpenGL renderer string ("llvmpipe (LLVM 15.0.6, 256 bits)").
    [[nodiscard]] const std::string& glRenderer() const { return glRenderer_; }

private:
    Window() = default;
    void handle(const SDL_Event& e, Input* input);
    void startControllers();
    void openController(int deviceIndex);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    _SDL_GameController* controller_ = nullptr;
    WindowEventListener* listener_ = nullptr;
    std::string glRenderer_;
    bool quit_ = false;
    bool controllersTried_ = false;
    bool controllersStarted_ = false;
    bool fullscreen_ = false;
    bool relativeMouse_ = false;
    bool cursorShown_ = true;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
    uint64_t lastPresent_ = 0;
};

}  // namespace gl
}  // namespace laga

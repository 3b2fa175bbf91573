#pragma once
// What a game in a window needs around the `Game`: the window, the renderer, sound out of the
// speakers, the render settings and the player's settings, the pause menu and screenshots.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TouchOverlay.h"
#include "foundation/DesktopBindings.h"
#include "platform/app/Game.h"
#include "platform/app/UserSettings.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/sdl/SdlAudioOutput.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Window.h"
#include "platform/ui/Vec2.h"

namespace laga::cli {

struct WindowedOptions {
    int width = 1280;
    int height = 720;
    /// Runs without a pause menu (scripted and screenshot runs).
    bool scripted = false;
};

/// Shows `message` in a message window with an OK button and waits until it is closed; does
/// nothing where no window can be shown (no display).
void showErrorWindow(const std::string& title, const std::string& message);

class WindowedHost {
public:
    /// Opens the window and everything drawn in it; null with a message on stderr on failure.
    static std::unique_ptr<WindowedHost> open(const WindowedOptions& options);
    ~WindowedHost();

    /// Provides the input, mixer and render settings to `game` and follows its scenes.
    void attach(Game& game, Input& input);
    /// Handles the window's events; false once the window was closed.
    bool pumpEvents();
    /// True while the pause menu is open (the game doesn't tick then).
    [[nodiscard]] bool paused() const { return paused_; }
    /// Opens or closes the pause menu (Esc does it in play). Ignored in a scene that offers no
    /// pause menu.
    void setPaused(bool paused);
    /// The current scene has a pause menu: every scene but those whose back key closes their
    /// own panels (the main menu).
    [[nodiscard]] bool offersPause() const;
    /// Where the pause menu's button or box `label` was drawn in the last frame (window points,
    /// the centre), for tests that click it; nullopt when it wasn't drawn.
    [[nodiscard]] std::optional<Vec2> pauseButtonCentre(std::string_view label) const;
    /// Draws the current scene (call `present` after, and `screenshot` in between).
    void draw();
    /// Shows the frame drawn; the first one also opens the sound device.
    void present();
    /// Writes the frame just drawn to `path` as PNG; false (and a message) on failure.
    bool screenshot(const std::string& path);

    /// Shows `message` in a notice at the bottom of the screen, over the game, until the player
    /// presses its OK or `seconds` pass; the game goes on meanwhile. A newer notice replaces it.
    void notify(std::string message, double seconds = 12);
    /// The notice shown now; empty when none.
    [[nodiscard]] const std::string& notice() const { return notice_; }

    [[nodiscard]] gl::Window& window() { return *window_; }
    [[nodiscard]] gl::Renderer& renderer() { return *renderer_; }
    [[nodiscard]] const UserSettings& settings() const { return settings_; }

private:
    WindowedHost() = default;
    void applySettings();
    void saveSettings();
    void pauseMenu();
    void noticeWindow();
    /// A new scene starts unpaused, with the cursor free and shown; a scene whose controls
    /// need it locked (the follow camera) locks it itself.
    void sceneLoaded();
    bool pauseButton(const char* label);
    void rememberItem(const char* label);

    WindowedOptions options_;
    std::unique_ptr<gl::Window> window_;
    std::unique_ptr<gl::Renderer> renderer_;
    AudioMixer mixer_;
    std::unique_ptr<SdlAudioOutput> audio_;
    bool audioTried_ = false;
    RenderSettings renderSettings_;
    UserSettings settings_;
    DesktopBindings bindings_;
    TouchOverlay touch_;
    Game* game_ = nullptr;
    Input* input_ = nullptr;
    bool paused_ = false;
    bool showSettings_ = false;
    CursorLock cursorBeforePause_ = CursorLock::None;
    bool cursorVisibleBeforePause_ = true;
    std::vector<std::pair<std::string, Vec2>> pauseButtons_;
    std::string notice_;
    uint64_t noticeUntilMs_ = 0;
};

}  // namespace laga::cli

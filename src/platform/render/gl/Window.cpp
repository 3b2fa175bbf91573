/*
 * Opens an SDL window with a current OpenGL 3.3 core context, turns SDL events into calls on
 * Input, and paces the swapping of frames. The caller opens the window first, then for each frame
 * pumps events, draws and presents. While pumping, each event goes to the listener before the
 * game, and the listener's capture answers then decide which presses are kept from Input. Gamepad
 * sticks and buttons reach the game as named on-screen controls, so they share the path of
 * touch-style input. The time of the last present is kept between frames as the base for the frame
 * cap.
 */
#include "platform/render/gl/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/RenderSettings.h"

namespace laga::gl {

namespace {

/// Sets the on-screen axis `name`, unless the game mapped nothing there.
void setAxis(OnScreenControls& controls, std::string_view name, float value) {
    if (!name.empty()) controls.setAxis(name, value);
}

/// Stick travel below this counts as centred.
constexpr float kStickDeadZone = 0.2f;

// Maps a raw axis value to -1..1 with a dead zone. For example 16384 is about 0.5, which becomes
// (0.5 - 0.2) / 0.8 = 0.375. The clamp is needed because -32768 / 32767 lies slightly below -1.
float stickValue(int16_t raw) {
    const float v = static_cast<float>(raw) / 32767.0f;
    if (std::abs(v) < kStickDeadZone) return 0;
    // Rescale so the stick reaches 1 at full travel and starts from 0 at the dead zone.
    const float s = (std::abs(v) - kStickDeadZone) / (1 - kStickDeadZone);
    return std::clamp(v < 0 ? -s : s, -1.0f, 1.0f);
}

/// The on-screen button a gamepad button presses: A attacks, X/Y/B are the skills, the
/// shoulders heal and attack, the d-pad plays the four emotes.
const char* controllerButtonName(int button) {
    // Null means the button has no on-screen control. Start is also absent here, because handle()
    // deals with it before asking for a name.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "attack";
        case SDL_CONTROLLER_BUTTON_X:
            return "skill1";
        case SDL_CONTROLLER_BUTTON_Y:
            return "skill2";
        case SDL_CONTROLLER_BUTTON_B:
            return "skill3";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "healing";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "attack";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "emot1";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "emot2";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "emot3";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "emot4";
        default:
            return nullptr;
    }
}

}  // namespace

// Letters, 1 to 9 and the F keys are mapped by offset, so Key must list each of those runs without
// gaps and in SDL's order. For example SDL_SCANCODE_C is two past A and gives Key::A + 2.
// Reordering Key would silently change the mapping.
std::optional<Key> keyFromScancode(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    switch (scancode) {
        // SDL places 0 after 9 rather than before 1, so it can't join the digit range above.
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        default:
            return std::nullopt;
    }
}

Result<std::unique_ptr<Window>> Window::open(const WindowOptions& options) {
    auto fail = [](std::string why) { return Failure{std::move(why)}; };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot start SDL video (is there a display?): ") + SDL_GetError());

    // These attributes must be set before the window is created, since SDL chooses the window's
    // pixel format and later the context from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Desktop fullscreen covers the screen at its present resolution instead of switching the
    // display mode.
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(std::string("cannot open a window: ") + SDL_GetError());
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        std::string why = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(std::move(why));
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // epoxy reports the version as major * 10 + minor, so 33 is 3.3 and 45 would be printed as
    // 4.5. It asks the current context, hence the check comes after SDL_GL_MakeCurrent.
    if (epoxy_gl_version() < 33) {
        // Read before the reset, which destroys the context the version comes from.
        const int v = epoxy_gl_version();
        w.reset();
        return fail("OpenGL 3.3 is needed, the driver gives " + std::to_string(v / 10) + "." +
                    std::to_string(v % 10));
    }
    // glGetString can return null, and a std::string must not be assigned from a null pointer.
    if (const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) w->glRenderer_ = r;
    w->fullscreen_ = options.fullscreen;
    SDL_GL_SetSwapInterval(1);
    // Gives the frame cap a real starting time, so the first present() is measured from here and
    // not from zero.
    w->lastPresent_ = SDL_GetPerformanceCounter();
    return w;
}

// Tears down in reverse order of dependence: the gamepad before its subsystem, the context before
// its window, and the video subsystem last.
Window::~Window() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::startControllers() {
    // Without it there are no gamepads; the keyboard and mouse still play.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    // Tells the destructor that there is a gamepad subsystem to quit.
    controllersStarted_ = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) {
            openController(i);
            break;
        }
}

// Keeps one gamepad at a time and ignores further ones while it is open. If opening fails,
// controller_ stays null and a later device event can try again.
void Window::openController(int deviceIndex) {
    if (controller_) return;
    controller_ = SDL_GameControllerOpen(deviceIndex);
}

// Drains the whole event queue before touching the cursor, so the cursor follows what the game
// wants after this batch of events. With a null input the cursor is left as it is.
bool Window::pumpEvents(Input* input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (listener_) listener_->onEvent(e);
        handle(e, input);
    }
    if (input) {
        const bool wantRelative = input->cursorLock() == CursorLock::Locked;
        // SDL is called only when the wanted state differs from the remembered one, so an
        // unchanged mode costs nothing per frame.
        if (wantRelative != relativeMouse_) {
            SDL_SetRelativeMouseMode(wantRelative ? SDL_TRUE : SDL_FALSE);
            relativeMouse_ = wantRelative;
        }
        // A locked cursor counts as hidden, whatever cursorVisible() says.
        const bool show = input->cursorVisible() && !wantRelative;
        if (show != cursorShown_) {
            SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
            cursorShown_ = show;
        }
    }
    return !quit_;
}

void Window::handle(const SDL_Event& e, Input* input) {
    // Asked anew for every event, after the listener has seen that same event.
    const bool uiMouse = listener_ && listener_->capturesMouse();
    const bool uiKeys = listener_ && listener_->capturesKeyboard();
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_WINDOWEVENT:
            // Key and button releases made while another window has the focus may never arrive
            // here, so everything held is let go at once.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && input) input->releaseAll();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            return;
        case SDL_KEYDOWN: {
            const auto sc = e.key.keysym.scancode;
            // Tested before input and the UI capture, so fullscreen can be toggled without an
            // Input and while typing in a field. Repeats of a held key are swallowed, otherwise
            // the mode would flip back and forth.
            if (sc == SDL_SCANCODE_F11 ||
                (sc == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)) {
                if (!e.key.repeat) toggleFullscreen();
                return;
            }
            if (!input || e.key.repeat) return;
            // Escape still reaches the game while a text field has the keyboard.
            if (uiKeys && sc != SDL_SCANCODE_ESCAPE) return;
            if (auto key = keyFromScancode(sc)) input->keyDown(*key);
            return;
        }
        case SDL_KEYUP:
            // Releases always reach the game, so no key stays held after the UI took focus.
            if (input)
                if (auto key = keyFromScancode(e.key.keysym.scancode)) input->keyUp(*key);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (!input) return;
            const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                               : e.button.button == SDL_BUTTON_RIGHT  ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            // Only presses are held back by the UI. A release passes even over a button, so a drag
            // that began in the game and ends on the UI doesn't leave the mouse button down.
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (!uiMouse) input->mouseButtonDown(button);
            } else {
                input->mouseButtonUp(button);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            if (input)
                input->addMouseMotion(static_cast<float>(e.motion.xrel),
                                      static_cast<float>(e.motion.yrel));
            return;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, but for a removed one it is an
            // instance id, which is why the case below compares it with the id of the open
            // gamepad.
            openController(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) ==
                                   e.cdevice.which) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
                // An unplugged gamepad sends no more releases or centring events, so its controls
                // would otherwise stay held.
                if (input) input->controls().releaseAll();
            }
            return;
        case SDL_CONTROLLERAXISMOTION: {
            if (!input) return;
            OnScreenControls& c = input->controls();
            const float v = stickValue(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    setAxis(c, input->gamepad.leftStickX, v);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL's vertical axes grow downwards; the sign is turned so that pushing the
                    // stick up is positive.
                    setAxis(c, input->gamepad.leftStickY, -v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    setAxis(c, input->gamepad.rightStickX, v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    setAxis(c, input->gamepad.rightStickY, -v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    // The trigger acts as a button. Its value has been through the dead zone too,
                    // so v > 0.5 means more than 0.2 + 0.5 * 0.8 = 60 % of full travel.
                    if (input->gamepad.rightTrigger.empty())
                        break;
                    else if (v > 0.5f)
                        c.press(input->gamepad.rightTrigger);
                    else
                        c.release(input->gamepad.rightTrigger);
                    break;
                default:
                    break;
            }
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (!input) return;
            // Start plays the part of the Escape key and doesn't depend on whether the UI holds
            // the keyboard.
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN)
                    input->keyDown(Key::Escape);
                else
                    input->keyUp(Key::Escape);
                return;
            }
            if (const char* name = controllerButtonName(e.cbutton.button)) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN)
                    input->controls().press(name);
                else
                    input->controls().release(name);
            }
            return;
        }
        default:
            return;
    }
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
    // Gamepads are looked for once the first frame is on the screen: the search is not worth
    // a later first frame.
    if (!controllersTried_) {
        // Set before the attempt, so a failed start is not repeated every frame.
        controllersTried_ = true;
        startControllers();
    }
    const uint64_t freq = SDL_GetPerformanceFrequency();
    // A rate of zero or below, such as the initial -1, means no cap; the test also guards the
    // division below.
    if (vSyncCount_ == 0 && targetFrameRate_ > 0) {
        const uint64_t frame = freq / static_cast<uint64_t>(targetFrameRate_);
        const uint64_t due = lastPresent_ + frame;
        uint64_t now = SDL_GetPerformanceCounter();
        if (now < due) {
            // Sleep most of the wait, spin the last millisecond for an even pace.
            const double ms = static_cast<double>(due - now) * 1000.0 / static_cast<double>(freq);
            // SDL_Delay may oversleep, so a margin is kept: with 10 ms left it sleeps 9 and spins
            // the rest.
            if (ms > 1.5) SDL_Delay(static_cast<Uint32>(ms - 1.0));
            while ((now = SDL_GetPerformanceCounter()) < due) {
            }
        }
        // With a 60 per second cap a frame lasts about 16.7 ms. A present 5 ms late still counts
        // from `due`, so the average rate holds; one 40 ms late restarts the schedule from now.
        lastPresent_ = now - due > frame ? now : due;  // no catching up after a hitch
        return;
    }
    // Recorded without a cap as well, so a cap switched on later starts from a recent frame.
    lastPresent_ = SDL_GetPerformanceCounter();
}

void Window::applySettings(const RenderSettings& settings) {
    vSyncCount_ = settings.vSyncCount();
    targetFrameRate_ = settings.targetFrameRate();
    // Any positive count becomes a swap interval of 1, so a count of 2 doesn't halve the rate. The
    // interval belongs to the current context, which must be this window's.
    SDL_GL_SetSwapInterval(vSyncCount_ > 0 ? 1 : 0);
}

Size Window::drawableSize() const {
    Size s;
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

Size Window::windowSize() const {
    Size s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

float Window::pixelScale() const {
    const Size d = drawableSize(), w = windowSize();
    // A drawable 2560 wide in a window 1280 wide gives 2. A zero width falls back to 1 instead of
    // dividing by zero.
    return w.width > 0 ? static_cast<float>(d.width) / static_cast<float>(w.width) : 1.0f;
}

void Window::setFullscreen(bool fullscreen) {
    // The flag changes only if SDL accepts the switch, so toggleFullscreen() works from the mode
    // really in use.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = fullscreen;
}

}  // namespace laga::gl

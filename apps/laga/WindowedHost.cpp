#include "WindowedHost.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "content/BackKey.h"
#include "platform/render/gl/Screenshot.h"

namespace laga::cli {

namespace {

/// The message in a small window of the game's own (when the system's message box can't be
/// shown: no helper program, no fonts in the X server), until OK or the window is closed.
bool ownErrorWindow(const std::string& title, const std::string& message) {
    auto opened = gl::Window::open(
        gl::WindowOptions{.title = title, .width = 640, .height = 260, .resizable = false});
    if (!opened) return false;
    std::unique_ptr<gl::Window> window = std::move(*opened);
    auto created = gl::Renderer::create(*window);
    if (!created) return false;
    std::unique_ptr<gl::Renderer> renderer = std::move(*created);
    bool done = false;
    renderer->setOverlay([&] {
        const ImGuiViewport* vp = ImGui::GetMainViewport();
        ImGui::SetNextWindowPos(vp->WorkPos);
        ImGui::SetNextWindowSize(vp->WorkSize);
        ImGui::Begin(title.c_str(), nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings);
        ImGui::TextWrapped("%s", message.c_str());
        ImGui::SetCursorPosY(ImGui::GetWindowHeight() - 60);
        if (ImGui::Button("OK", ImVec2(-1, 0))) done = true;
        ImGui::End();
    });
    Input input;
    while (!done && window->pumpEvents(&input)) {
        renderer->draw(nullptr);
        window->present();
        input.endFrame();
    }
    return true;
}

}  // namespace

void showErrorWindow(const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) ==
        0)
        return;
    const std::string why = SDL_GetError();
    if (!ownErrorWindow(title, message))
        std::cerr << "laga: cannot show a message window: " << why << '\n';
}

std::unique_ptr<WindowedHost> WindowedHost::open(const WindowedOptions& options) {
    std::unique_ptr<WindowedHost> host(new WindowedHost());
    host->options_ = options;
    std::string error;
    host->settings_ = loadUserSettings(defaultSettingsPath(), &error);
    if (!error.empty()) std::cerr << "laga: " << error << '\n';
    auto window = gl::Window::open(
        gl::WindowOptions{.width = options.width,
                          .height = options.height,
                          .fullscreen = host->settings_.fullscreen && !options.scripted});
    if (!window) {
        std::cerr << "laga: cannot open a window: " << window.error() << '\n';
        return nullptr;
    }
    host->window_ = std::move(*window);
    auto renderer = gl::Renderer::create(*host->window_);
    if (!renderer) {
        std::cerr << "laga: cannot start the renderer: " << renderer.error() << '\n';
        return nullptr;
    }
    host->renderer_ = std::move(*renderer);
    host->renderer_->setSettings(&host->renderSettings_);
    host->applySettings();
    host->renderer_->setOverlay([h = host.get()] {
        h->pauseMenu();
        h->noticeWindow();
    });
    return host;
}

void WindowedHost::present() {
    window_->present();
    // The sound device opens once the first frame is on the screen (the mixer collects what
    // the scene plays meanwhile): opening it is not worth a later first frame.
    if (!audioTried_) {
        audioTried_ = true;
        if (auto audio = SdlAudioOutput::open(mixer_))
            audio_ = std::move(*audio);
        else
            std::cerr << "laga: " << audio.error() << "; playing without sound\n";
    }
}

WindowedHost::~WindowedHost() {
    audio_.reset();  // the audio thread stops before the mixer goes
}

void WindowedHost::attach(Game& game, Input& input) {
    game_ = &game;
    input_ = &input;
    game.services().provide<Input>(&input);
    game.services().provide<AudioMixer>(&mixer_);
    game.services().provide<RenderSettings>(&renderSettings_);
    game.onSceneLoaded([this](Scene&) { sceneLoaded(); });
    applySettings();
}

void WindowedHost::sceneLoaded() {
    // Whatever the last scene left (a locked camera cursor, an open pause menu), the new one
    // starts free; its creation steps, which come after this, set what its controls need.
    paused_ = false;
    showSettings_ = false;
    pauseButtons_.clear();
    if (input_) {
        input_->setCursorLock(CursorLock::None);
        input_->setCursorVisible(true);
    }
}

bool WindowedHost::offersPause() const {
    Scene* scene = game_ ? game_->scene() : nullptr;
    return scene && !scene->findInstance<content::BackKey>();
}

void WindowedHost::applySettings() {
    mixer_.setVolume(AudioKind::Music, settings_.musicVolume);
    mixer_.setVolume(AudioKind::Effects, settings_.effectsVolume);
    // Only the player's own choice overrides the pacing that the scene set (`FPS`).
    if (settings_.vsync) renderSettings_.setVSyncCount(*settings_.vsync ? 1 : 0);
    if (input_) {
        input_->mouseSensitivity = settings_.mouseSensitivity;
        input_->invertY = settings_.invertLook;
    }
    if (window_ && !options_.scripted && window_->fullscreen() != settings_.fullscreen)
        window_->setFullscreen(settings_.fullscreen);
}

void WindowedHost::saveSettings() {
    std::string error;
    if (!saveUserSettings(defaultSettingsPath(), settings_, &error))
        std::cerr << "laga: " << error << '\n';
}

bool WindowedHost::pumpEvents() {
    // Esc in a text field ends the typing there (the field drops what was typed), not the game.
    const bool typing = renderer_->capturesKeyboard();
    const bool open = window_->pumpEvents(input_);
    if (input_) {
        if (!options_.scripted && !typing && input_->getKeyDown(Key::Escape)) {
            if (paused_ && showSettings_)
                showSettings_ = false;  // back from the settings to the pause menu
            else
                setPaused(!paused_);
        }
        if (!paused_) {
            bindings_.feed(*input_);
            if (game_ && game_->scene()) {
                const auto d = window_->drawableSize();
                const auto w = window_->windowSize();
                touch_.update(*game_->scene(), *input_, static_cast<float>(d.width),
                              static_cast<float>(d.height), static_cast<float>(w.width),
                              static_cast<float>(w.height));
            }
        }
    }
    return open;
}

void WindowedHost::setPaused(bool paused) {
    if (paused == paused_ || !input_) return;
    if (paused && !offersPause()) return;
    paused_ = paused;
    if (paused) {
        cursorBeforePause_ = input_->cursorLock();
        cursorVisibleBeforePause_ = input_->cursorVisible();
        input_->setCursorLock(CursorLock::None);
        input_->setCursorVisible(true);
    } else {
        input_->setCursorLock(cursorBeforePause_);
        input_->setCursorVisible(cursorVisibleBeforePause_);
        showSettings_ = false;
    }
}

bool WindowedHost::pauseButton(const char* label) {
    const bool clicked = ImGui::Button(label, ImVec2(-1, 0));
    rememberItem(label);
    return clicked;
}

void WindowedHost::rememberItem(const char* label) {
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    pauseButtons_.emplace_back(label, Vec2{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f});
}

std::optional<Vec2> WindowedHost::pauseButtonCentre(std::string_view label) const {
    for (const auto& [name, centre] : pauseButtons_)
        if (name == label) return centre;
    return std::nullopt;
}

void WindowedHost::pauseMenu() {
    pauseButtons_.clear();
    if (!paused_ || !game_) return;
    // A column at the right edge, between the top of the screen and the cooldown keys at the
    // bottom right, clear of the knocked-down panel in the middle (its right edge sits at
    // 72 % of the width) and of the wallet at the top left.
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    const float w = vp->WorkSize.x, h = vp->WorkSize.y;
    const float hudScale = std::sqrt((w / 1280.0f) * (h / 720.0f));
    const float margin = 16;
    const float width = std::clamp(w * 0.26f, 240.0f, 340.0f);
    const float bottom = h - 100 * hudScale - margin;
    ImGui::SetNextWindowPos(ImVec2(vp->WorkPos.x + w - margin - width, vp->WorkPos.y + margin),
                            ImGuiCond_Always);
    ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0), ImVec2(width, bottom - margin));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 6));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(10, 6));
    ImGui::Begin("Jeda", nullptr,
                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize);
    if (!showSettings_) {
        if (pauseButton("Lanjut")) setPaused(false);
        if (pauseButton("Pengaturan")) showSettings_ = true;
        if (pauseButton("Kembali ke Menu")) {
            setPaused(false);
            game_->loadScene("Menu");
        }
        if (pauseButton("Keluar")) game_->quit();
    } else {
        // Labels above their sliders, so a long label is never cut by the slider beside it.
        bool changed = false;
        auto slider = [&](const char* label, const char* id, float* value, float lo, float hi) {
            ImGui::TextUnformatted(label);
            ImGui::SetNextItemWidth(-1);
            changed |= ImGui::SliderFloat(id, value, lo, hi, "%.2f");
        };
        slider("Musik", "##music", &settings_.musicVolume, 0, 1);
        slider("Efek", "##effects", &settings_.effectsVolume, 0, 1);
        slider("Kepekaan mouse", "##sensitivity", &settings_.mouseSensitivity, 0.01f, 0.5f);
        changed |= ImGui::Checkbox("Balik arah lihat", &settings_.invertLook);
        rememberItem("Balik arah lihat");
        changed |= ImGui::Checkbox("Layar penuh", &settings_.fullscreen);
        rememberItem("Layar penuh");
        bool vsync = renderSettings_.vSyncCount() > 0;
        if (ImGui::Checkbox("VSync", &vsync)) {
            settings_.vsync = vsync;
            changed = true;
        }
        rememberItem("VSync");
        if (changed) {
            applySettings();
            saveSettings();
        }
        if (pauseButton("Kembali")) showSettings_ = false;
    }
    ImGui::End();
    ImGui::PopStyleVar(2);
}

void WindowedHost::notify(std::string message, double seconds) {
    notice_ = std::move(message);
    noticeUntilMs_ = SDL_GetTicks64() + static_cast<uint64_t>(seconds * 1000);
}

void WindowedHost::noticeWindow() {
    if (notice_.empty()) return;
    if (SDL_GetTicks64() >= noticeUntilMs_) {
        notice_.clear();
        return;
    }
    // Across the bottom middle, above the key hints, clear of the pause column at the right.
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    const float w = vp->WorkSize.x, h = vp->WorkSize.y;
    const float width = std::min(640.0f, w * 0.6f);
    ImGui::SetNextWindowPos(ImVec2(vp->WorkPos.x + (w * 0.74f - width) * 0.5f + 8,
                                   vp->WorkPos.y + h - 60 * std::sqrt(w / 1280 * h / 720)),
                            ImGuiCond_Always, ImVec2(0, 1));
    ImGui::SetNextWindowSize(ImVec2(width, 0));
    ImGui::Begin("Pemberitahuan", nullptr,
                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::TextWrapped("%s", notice_.c_str());
    if (pauseButton("OK")) notice_.clear();
    ImGui::End();
}

void WindowedHost::draw() {
    // The scene's pacing (`FPS`) is set as it starts; a choice of the player's own wins.
    if (settings_.vsync && (renderSettings_.vSyncCount() > 0) != *settings_.vsync)
        renderSettings_.setVSyncCount(*settings_.vsync ? 1 : 0);
    renderer_->draw(game_ ? game_->scene() : nullptr);
}

bool WindowedHost::screenshot(const std::string& path) {
    const auto image = gl::readFramebuffer(window_->drawableSize());
    if (Status written = gl::writePng(path, image); !written) {
        std::cerr << "laga: " << written.error() << '\n';
        return false;
    }
    return true;
}

}  // namespace laga::cli

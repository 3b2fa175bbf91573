#include "WindowedHost.h"

#include <imgui.h>

#include <iostream>

#include "platform/render/gl/Screenshot.h"

namespace laga::cli {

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
    if (auto audio = SdlAudioOutput::open(host->mixer_))
        host->audio_ = std::move(*audio);
    else
        std::cerr << "laga: " << audio.error() << "; playing without sound\n";
    host->applySettings();
    host->renderer_->setOverlay([h = host.get()] { h->pauseMenu(); });
    return host;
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
    applySettings();
}

void WindowedHost::applySettings() {
    mixer_.setVolume(AudioKind::Music, settings_.musicVolume);
    mixer_.setVolume(AudioKind::Effects, settings_.effectsVolume);
    renderSettings_.setVSyncCount(settings_.vsync ? 1 : 0);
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
    const bool open = window_->pumpEvents(input_);
    if (input_) {
        if (!options_.scripted && input_->getKeyDown(Key::Escape)) setPaused(!paused_);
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

void WindowedHost::pauseMenu() {
    if (!paused_ || !game_) return;
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(
        ImVec2(vp->WorkPos.x + vp->WorkSize.x * 0.5f, vp->WorkPos.y + vp->WorkSize.y * 0.5f),
        ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(420, 0));  // window points, whatever the pixel density
    ImGui::Begin("Jeda", nullptr,
                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings);
    const ImVec2 full(-1, 0);
    if (!showSettings_) {
        if (ImGui::Button("Lanjut", full)) setPaused(false);
        if (ImGui::Button("Pengaturan", full)) showSettings_ = true;
        if (ImGui::Button("Kembali ke Menu", full)) {
            setPaused(false);
            game_->loadScene("Menu");
        }
        if (ImGui::Button("Keluar", full)) game_->quit();
    } else {
        bool changed = false;
        changed |= ImGui::SliderFloat("Musik", &settings_.musicVolume, 0, 1, "%.2f");
        changed |= ImGui::SliderFloat("Efek", &settings_.effectsVolume, 0, 1, "%.2f");
        changed |=
            ImGui::SliderFloat("Kepekaan mouse", &settings_.mouseSensitivity, 0.01f, 0.5f, "%.2f");
        changed |= ImGui::Checkbox("Balik arah lihat", &settings_.invertLook);
        changed |= ImGui::Checkbox("Layar penuh", &settings_.fullscreen);
        changed |= ImGui::Checkbox("VSync", &settings_.vsync);
        if (changed) {
            applySettings();
            saveSettings();
        }
        if (ImGui::Button("Kembali", full)) showSettings_ = false;
    }
    ImGui::End();
}

void WindowedHost::draw() {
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

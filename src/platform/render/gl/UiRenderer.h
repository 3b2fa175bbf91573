#pragma once
// The UI part of a frame, drawn with Dear ImGui: every screen-space canvas of the scene (panels,
// fill images, text, buttons, input fields) styled as a game HUD, world-space canvases (name
// tags, health bars) projected over the 3D view, and an overlay hook for screens written
// directly in ImGui.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Result.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/Window.h"
#include "platform/ui/Vec2.h"

struct ImFont;
union SDL_Event;

namespace laga {
class Button;
class Canvas;
class GameObject;
class InputField;
class Scene;
struct PictureData;
struct Rect;
}  // namespace laga

namespace laga::gl {

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Makes the ImGui context, its SDL and OpenGL backends and the HUD fonts.
    Status init(Window& window);
    void processEvent(const SDL_Event& event);

    /// Draws the canvases of `scene` (may be null) and then `overlay` (may be empty) into the
    /// default framebuffer. Button clicks run after the walk, in the order clicked.
    void frame(Scene* scene, const ViewSetup& view, Size drawable,
               const std::function<void()>& overlay, FrameStats& stats);

    /// The pointer is over a button, a field or an overlay window.
    [[nodiscard]] bool capturesMouse() const { return capturesMouse_; }
    /// A text field has the keyboard.
    [[nodiscard]] bool capturesKeyboard() const { return capturesKeyboard_; }

private:
    struct FieldState {
        std::string buffer;
        bool active = false;
        bool seen = false;
    };
    struct Walk;
    void drawCanvas(Canvas& canvas, Walk& walk);
    void drawObject(GameObject& object, Walk& walk, bool isRoot);
    void drawWorldCanvas(Canvas& canvas, const ViewSetup& view);
    void drawFloatingTexts(Scene& scene, const ViewSetup& view, Vec2 screen);
    void drawInputField(InputField& field, const Rect& r, Walk& walk);
    [[nodiscard]] ImFont* fontFor(float size) const;
    /// The GL texture of a run-time picture, uploaded on first use and dropped once the
    /// picture is gone.
    unsigned pictureTexture(const std::shared_ptr<const PictureData>& picture);
    void dropUnusedPictures();

    Window* window_ = nullptr;
    std::vector<ImFont*> fonts_;
    std::vector<float> fontSizes_;
    std::unordered_map<const InputField*, FieldState> fields_;
    struct PictureTexture {
        std::weak_ptr<const PictureData> data;
        unsigned id = 0;
    };
    std::unordered_map<const PictureData*, PictureTexture> pictures_;
    /// The button under the pointer, and the one the pointer went down on (compared only).
    const Button* hoveredButton_ = nullptr;
    const Button* pressedButton_ = nullptr;
    Vec2 mouse_{};
    bool mouseKnown_ = false;
    bool mouseDown_[3] = {false, false, false};
    bool mouseClickedPending_[3] = {false, false, false};
    bool initialised_ = false;
    bool capturesMouse_ = false;
    bool capturesKeyboard_ = false;
    float pixelScale_ = 1;
};

}  // namespace laga::gl

/*
 * Draws the game's UI through ImGui and works out which button the pointer hits. processEvent()
 * gathers pointer state between frames; frame() feeds it to ImGui, walks world-space canvases and
 * floating texts into the background list, then screen canvases into one full-screen window, and
 * renders. Both kinds of canvas share the drawObject() recursion, with a Walk holding what differs
 * between them. Hit-testing follows drawing, so hover and press looks come from the previous
 * frame's result. init() must succeed before the first frame.
 */
#include "platform/render/gl/UiRenderer.h"

#include <epoxy/gl.h>

#include "platform/physics/PhysicsWorld.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/gl/Sprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FloatingTexts.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace laga::gl {

// Contents
//  1. style and fonts
//  2. drawing helpers
//  3. the canvas walk (screen space, with hit-testing for buttons)
//  4. world-space canvases
//  5. the frame

namespace {

// Everything after ## is an identifier that ImGui does not display; frame() also compares this
// name to tell the HUD from other windows.
constexpr const char* kHudWindow = "##laga_hud";
/// World-space canvases nearer than this are not drawn; world units.
constexpr float kNearestDistance = 1.2f;
/// Nearer than this a world-space canvas keeps the size it has here on the screen.
constexpr float kFullSizeDistance = 6.0f;

/// The font a bundled build carries in fonts/ beside the executable (the Windows zip does).
constexpr const char* kBundledFont = "fonts/DejaVuSans-Bold.ttf";
/// Bold sans fonts tried in order after the bundled one; ImGui's own font when none is installed.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
};
/// Sizes the HUD fonts are made at, points; text is drawn from the nearest one.
constexpr float kFontSizes[] = {15, 22, 32, 48, 72};

// The extra alpha multiplies the colour's own, so a half-transparent panel on a half-faded canvas
// ends at a quarter.
ImU32 toU32(Color c, float alpha = 1) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

void applyHudStyle() {
    ImGuiStyle& s = ImGui::GetStyle();
    // Resets every colour to the dark theme first; those not set below keep its values.
    ImGui::StyleColorsDark(&s);
    s.WindowRounding = 14;
    s.ChildRounding = 12;
    s.FrameRounding = 10;
    s.PopupRounding = 10;
    s.GrabRounding = 10;
    s.ScrollbarRounding = 10;
    s.TabRounding = 8;
    s.WindowBorderSize = 0;
    s.FrameBorderSize = 0;
    s.WindowPadding = ImVec2(16, 14);
    s.FramePadding = ImVec2(12, 8);
    s.ItemSpacing = ImVec2(10, 8);
    s.WindowTitleAlign = ImVec2(0.5f, 0.5f);
    ImVec4* c = s.Colors;
    // Warm dark wood with gold accents, like the village at dusk.
    c[ImGuiCol_WindowBg] = ImVec4(0.12f, 0.08f, 0.05f, 0.88f);
    c[ImGuiCol_ChildBg] = ImVec4(0.18f, 0.12f, 0.08f, 0.6f);
    c[ImGuiCol_PopupBg] = ImVec4(0.14f, 0.09f, 0.06f, 0.95f);
    c[ImGuiCol_TitleBg] = ImVec4(0.35f, 0.17f, 0.07f, 1);
    c[ImGuiCol_TitleBgActive] = ImVec4(0.5f, 0.24f, 0.08f, 1);
    c[ImGuiCol_FrameBg] = ImVec4(0.3f, 0.2f, 0.13f, 0.92f);
    c[ImGuiCol_FrameBgHovered] = ImVec4(0.38f, 0.26f, 0.16f, 0.95f);
    c[ImGuiCol_FrameBgActive] = ImVec4(0.44f, 0.3f, 0.18f, 1);
    c[ImGuiCol_Text] = ImVec4(0.98f, 0.95f, 0.88f, 1);
    c[ImGuiCol_Button] = ImVec4(0.78f, 0.42f, 0.12f, 0.95f);
    c[ImGuiCol_ButtonHovered] = ImVec4(0.9f, 0.52f, 0.16f, 1);
    c[ImGuiCol_ButtonActive] = ImVec4(0.62f, 0.3f, 0.08f, 1);
    c[ImGuiCol_Header] = ImVec4(0.78f, 0.42f, 0.12f, 0.6f);
    c[ImGuiCol_HeaderHovered] = ImVec4(0.9f, 0.52f, 0.16f, 0.8f);
    c[ImGuiCol_SliderGrab] = ImVec4(0.95f, 0.75f, 0.25f, 1);
    c[ImGuiCol_CheckMark] = ImVec4(0.95f, 0.75f, 0.25f, 1);
    c[ImGuiCol_Separator] = ImVec4(0.95f, 0.75f, 0.25f, 0.35f);
}

// ---------------------------------------------------------------- 2. drawing helpers

/// Rounded corners of a HUD element: pill-shaped when thin.
float roundingFor(ImVec2 a, ImVec2 b, float scale) {
    // At scale 1 a bar of 200 by 10 gets radius 5, half its height, while a panel of 200 by 100
    // gets the full 12.
    return std::min(12.0f * scale, 0.5f * std::min(b.x - a.x, b.y - a.y));
}

void drawRadial(ImDrawList* dl, ImVec2 a, ImVec2 b, float fill, ImU32 color) {
    const ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    const float r = 0.5f * std::min(b.x - a.x, b.y - a.y);
    // Clockwise from the top, in quarter wedges so each piece stays convex.
    const float start = -kPi / 2;
    // Screen y points down, so growing angles run clockwise. A fill of 0.6 spans 216 degrees and
    // is drawn as wedges of 90, 90 and 36.
    const float end = start + 2 * kPi * clamp01(fill);
    // The small margin stops rounding from adding a sliver after the last full quarter; a fill of
    // 0 draws nothing.
    for (float a0 = start; a0 < end - 1e-4f; a0 += kPi / 2) {
        const float a1 = std::min(a0 + kPi / 2, end);
        dl->PathLineTo(c);
        dl->PathArcTo(c, r, a0, a1, 12);
        dl->PathFillConvex(color);
    }
}

}  // namespace

// ---------------------------------------------------------------- 3. the canvas walk

/// What the walk of one canvas needs: where it draws and how canvas rectangles reach the screen.
struct UiRenderer::Walk {
    // The HUD window's list for screen canvases, ImGui's background list for world-space ones.
    ImDrawList* dl = nullptr;
    // A world-space canvas puts its reference size here instead, so its layout does not depend on
    // the display.
    Vec2 screen;      ///< display size, points
    float scale = 1;  ///< points per canvas reference pixel (font sizes, rounding)
    float alpha = 1;  ///< fades world canvases with distance
    float time = 0;   ///< seconds, for animated sprites
    // True for screen canvases only. It turns on input fields, panel shadows, button states and
    // hit-testing.
    bool interactive = false;
    /// Canvas rectangle corner (x, y up) to a screen point (y down).
    std::function<ImVec2(float, float)> toScreen;
    /// Buttons and fields in drawing order, for hit-testing.
    std::vector<std::pair<Ref<Button>, ImVec4>>* hits = nullptr;
};

// Picks the smallest font of at least 92% of the wanted size, so text is enlarged only slightly:
// 23 points uses the 22 font, 25 points the 32 one. Beyond the largest font, that one is
// stretched.
ImFont* UiRenderer::fontFor(float size) const {
    if (fonts_.empty()) return ImGui::GetFont();
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (fontSizes_[i] >= size * 0.92f) return fonts_[i];
    return fonts_.back();
}

// Draws the object, then its children over it. An inactive object hides its whole subtree, while
// one without a rectangle draws nothing itself but still passes the walk on to its children.
void UiRenderer::drawObject(GameObject& object, Walk& walk, bool isRoot) {
    if (!object.activeSelf()) return;
    if (!isRoot && object.getComponent<Canvas>()) return;  // nested canvases draw on their own

    const auto* rt = object.getComponent<RectTransform>();
    const Canvas* ownCanvas = isRoot ? object.getComponent<Canvas>() : nullptr;
    if (rt || ownCanvas) {
        // A canvas root without a RectTransform takes its rectangle from the canvas.
        const Rect r = rt ? rt->worldRect(walk.screen) : ownCanvas->rootRect(walk.screen);
        // Canvas y points up, so the top-left corner uses y + height. On a screen 720 high, y 20
        // and height 50 give a.y = 650 and b.y = 700.
        const ImVec2 a = walk.toScreen(r.x, r.y + r.height);
        const ImVec2 b = walk.toScreen(r.x + r.width, r.y);
        ImDrawList* dl = walk.dl;
        const float round = roundingFor(a, b, walk.scale);
        auto* button = object.getComponent<Button>();
        // Tests presence, not whether they are enabled: a button with a disabled Panel still gets
        // no default background.
        const bool hasBackground = object.getComponent<Panel>() || object.getComponent<Image>();

        if (const auto* panel = object.getComponent<Panel>();
            panel && panel->isActiveAndEnabled()) {
            if (panel->color.a > 0.5f && walk.interactive)
                dl->AddRectFilled(ImVec2(a.x, a.y + 3 * walk.scale),
                                  ImVec2(b.x, b.y + 3 * walk.scale),
                                  toU32({0, 0, 0, 0.25f * panel->color.a}, walk.alpha), round);
            dl->AddRectFilled(a, b, toU32(panel->color, walk.alpha), round);
        }
        if (const auto* image = object.getComponent<Image>();
            image && image->isActiveAndEnabled()) {
            const float fill = image->fillAmount();
            const ImU32 col = toU32(image->color, walk.alpha);
            // At zero fill a sprite counts as drawn, so nothing appears. Above zero the whole
            // sprite is drawn, whatever the fill method.
            if (!image->sprite.empty() &&
                (fill <= 0 || drawSprite(*dl, image->sprite, a, b, col, walk.time))) {
                // drawn as its sprite (an unknown name falls back to the plain rectangle)
            } else
                switch (image->fillMethod) {
                    case FillMethod::Horizontal:
                        if (fill > 0) {
                            // Clips the full rectangle instead of narrowing it, so the rounded
                            // left end keeps its shape at every fill. A bar 200 wide at 0.25 shows
                            // its first 50 points. Passing true intersects with the clip already
                            // in force.
                            dl->PushClipRect(a, ImVec2(a.x + (b.x - a.x) * fill, b.y), true);
                            dl->AddRectFilled(a, b, col, round);
                            dl->PopClipRect();
                        }
                        break;
                    case FillMethod::Vertical:
                        if (fill > 0) {
                            // Fills from the bottom up: the clip's top edge rises as fill grows.
                            dl->PushClipRect(ImVec2(a.x, b.y - (b.y - a.y) * fill), b, true);
                            dl->AddRectFilled(a, b, col, round);
                            dl->PopClipRect();
                        }
                        break;
                    case FillMethod::Radial:
                        drawRadial(dl, a, b, fill, col);
                        break;
                }
        }
        if (const auto* picture = object.getComponent<Picture>();
            picture && picture->isActiveAndEnabled() && picture->data) {
            // Widens the GL name to pointer size before the cast to ImTextureID.
            const auto id = static_cast<intptr_t>(pictureTexture(picture->data));
            dl->AddImage(reinterpret_cast<ImTextureID>(id), a, b, ImVec2(0, 0), ImVec2(1, 1),
                         toU32(picture->color, walk.alpha));
        }
        if (button && button->isActiveAndEnabled()) {
            if (!hasBackground) {
                dl->AddRectFilled(ImVec2(a.x, a.y + 3 * walk.scale),
                                  ImVec2(b.x, b.y + 3 * walk.scale),
                                  toU32({0, 0, 0, 0.3f}, walk.alpha), round);
                dl->AddRectFilledMultiColor(
                    a, b, toU32({0.86f, 0.5f, 0.16f, 0.96f}), toU32({0.86f, 0.5f, 0.16f, 0.96f}),
                    toU32({0.62f, 0.3f, 0.08f, 0.96f}), toU32({0.62f, 0.3f, 0.08f, 0.96f}));
            }
            if (walk.interactive) {
                // Hover is compared by address with what the last frame's hit test found.
                if (!button->interactable) {
                    dl->AddRectFilled(a, b, toU32({0.1f, 0.1f, 0.1f, 0.45f}), round);
                } else if (hoveredButton_ == button) {
                    const bool down =
                        pressedButton_ == button && ImGui::IsMouseDown(ImGuiMouseButton_Left);
                    dl->AddRectFilled(a, b, down ? toU32({0, 0, 0, 0.2f}) : toU32({1, 1, 1, 0.14f}),
                                      round);
                    dl->AddRect(a, b, toU32({1, 0.92f, 0.7f, 0.8f}), round, 0, 2.0f * walk.scale);
                }
                // Buttons that are not interactable are listed too, so they shield the buttons
                // beneath them from clicks.
                if (walk.hits)
                    walk.hits->push_back({button->refAs<Button>(), ImVec4(a.x, a.y, b.x, b.y)});
            }
        }
        if (auto* field = object.getComponent<InputField>();
            field && field->isActiveAndEnabled() && walk.interactive)
            drawInputField(*field, r, walk);
        if (const auto* text = object.getComponent<Text>();
            text && text->isActiveAndEnabled() && !text->text.empty()) {
            const float size = static_cast<float>(text->fontSize) * walk.scale;
            // Text under 3 points would be unreadable and is skipped.
            if (size >= 3) {
                ImFont* font = fontFor(size);
                const float pad = 4 * walk.scale;
                // Stays at 1 or more because ImGui takes a wrap width of 0 as no wrapping.
                const float wrap = std::max(b.x - a.x - 2 * pad, 1.0f);
                const ImVec2 ts = font->CalcTextSizeA(size, FLT_MAX, wrap, text->text.c_str());
                const int align = static_cast<int>(text->alignment);
                // Alignment counts row by row over a grid of three columns: 5 gives column 2 and
                // row 1, so right-aligned and vertically centred.
                const int col = align % 3, row = align / 3;
                const float x = col == 0   ? a.x + pad
                                : col == 1 ? (a.x + b.x - ts.x) * 0.5f
                                           : b.x - pad - ts.x;
                const float y = row == 0   ? a.y + pad
                                : row == 1 ? (a.y + b.y - ts.y) * 0.5f
                                           : b.y - pad - ts.y;
                const Color c = text->color;
                // Only light text gets a dark shadow, judged by weighted brightness: pure green at
                // 0.59 has one, pure red at 0.3 does not.
                if (c.r * 0.3f + c.g * 0.59f + c.b * 0.11f > 0.45f) {
                    const float o = std::max(1.0f, 1.6f * walk.scale);
                    dl->AddText(font, size, ImVec2(x + o, y + o),
                                toU32({0, 0, 0, 0.6f * c.a}, walk.alpha), text->text.c_str(),
                                nullptr, wrap);
                }
                dl->AddText(font, size, ImVec2(x, y), toU32(c, walk.alpha), text->text.c_str(),
                            nullptr, wrap);
            }
        }
    }
    for (GameObject* child : object.children()) drawObject(*child, walk, false);
}

// Lays an ImGui text box over the field and passes edits back to it. It needs the HUD window to be
// current, because the font scale, cursor and widget calls act on that window.
void UiRenderer::drawInputField(InputField& field, const Rect& r, Walk& walk) {
    const ImVec2 a = walk.toScreen(r.x, r.y + r.height);
    const ImVec2 b = walk.toScreen(r.x + r.width, r.y);
    const float h = b.y - a.y;
    FieldState& state = fields_[&field];
    // frame() erases the state of fields not marked here, so a hidden field loses its buffer and
    // starts afresh when shown again.
    state.seen = true;
    // While the box is not being edited the field's own text wins, so changes made by game code
    // show up. During editing the buffer is left to ImGui.
    if (!state.active) state.buffer = field.text();
    const float size = std::clamp(h * 0.5f, 10.0f, 64.0f);
    ImFont* font = fontFor(size);
    ImGui::PushFont(font);
    // The font's size is in pixels; the global scale turns it back into points. For a field 40
    // points high the text is 20, the 22 font is chosen and the window scale becomes 20/22.
    const float base = font->FontSize * ImGui::GetIO().FontGlobalScale;
    ImGui::SetWindowFontScale(size / std::max(base, 1.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, roundingFor(a, b, walk.scale));
    // Vertical padding fills what the text leaves: at height 40 with 20-point text it is 10 above
    // and below, which makes the box as high as the rectangle.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(10 * walk.scale, std::max(0.0f, (h - size) * 0.5f)));
    // Fields are light cream with dark ink, like paper.
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.12f, 0.08f, 0.05f, 1));
    ImGui::PushStyleColor(ImGuiCol_TextDisabled, ImVec4(0.45f, 0.4f, 0.35f, 1));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(0.96f, 0.92f, 0.84f, 0.94f));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, ImVec4(1, 0.97f, 0.9f, 0.96f));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, ImVec4(1, 1, 0.95f, 1));
    ImGui::SetCursorScreenPos(a);
    ImGui::SetNextItemWidth(b.x - a.x);
    // The widget label is the same for every field, so the field's address keeps their ImGui ids
    // apart.
    ImGui::PushID(&field);
    ImGuiInputTextFlags flags = field.interactable ? 0 : ImGuiInputTextFlags_ReadOnly;
    const std::string before = state.buffer;
    // Focus goes to the next widget submitted, so this must come before the input box.
    if (field.takeFocusRequest() && field.interactable) ImGui::SetKeyboardFocusHere();
    const bool changed =
        ImGui::InputTextWithHint("##field", field.placeholder.c_str(), &state.buffer, flags);
    state.active = ImGui::IsItemActive();
    if (changed) {
        // Tell the field what the person typed, as typing and backspaces.
        if (state.buffer.size() > before.size() &&
            state.buffer.compare(0, before.size(), before) == 0) {
            // An addition at the end sends just the new part: "ab" becoming "abc" types "c".
            field.typeText(std::string_view(state.buffer).substr(before.size()));
        } else if (state.buffer.size() < before.size() &&
                   before.compare(0, state.buffer.size(), state.buffer) == 0) {
            // A cut at the end is replayed as backspaces until the field is no longer than the
            // buffer; a backspace that returns false ends the loop.
            while (field.text().size() > state.buffer.size() && field.backspace()) {
            }
        } else {
            // Any other edit, such as one in the middle, empties the field and types the whole
            // buffer again.
            while (!field.text().empty() && field.backspace()) {
            }
            field.typeText(state.buffer);
        }
        state.buffer = field.text();  // the field may have cut it at its limit
    }
    // Leaving the box after an edit submits as well, not only Enter. The two tests share one
    // condition, so a frame submits at most once.
    if (ImGui::IsItemDeactivatedAfterEdit() ||
        (state.active && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter))))
        field.submit();
    // The pops must match the pushes above: five colours, two style variables, one id and one
    // font.
    ImGui::PopID();
    ImGui::PopStyleColor(5);
    ImGui::PopStyleVar(2);
    ImGui::SetWindowFontScale(1);
    ImGui::PopFont();
}

// Uploads a picture on first use and returns the cached texture afterwards. Pixels are not
// compared, so a cached picture is not uploaded again while it lives.
unsigned UiRenderer::pictureTexture(const std::shared_ptr<const PictureData>& picture) {
    PictureTexture& entry = pictures_[picture.get()];
    // The key is an address, which a new picture may reuse after the old one is freed. The expired
    // handle reveals that, and the same GL texture is then refilled.
    if (entry.id != 0 && !entry.data.expired()) return entry.id;
    if (entry.id == 0) glGenTextures(1, &entry.id);
    entry.data = picture;
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // Only one level is uploaded, so the minifying filter must be one without mipmaps; the GL
    // default would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture->rgba.data());
    return entry.id;
}

void UiRenderer::dropUnusedPictures() {
    // Runs at the start of a frame, when no draw list still to be rendered can refer to these
    // textures.
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.data.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiRenderer::drawCanvas(Canvas& canvas, Walk& walk) {
    drawObject(canvas.gameObject(), walk, true);
}

// ---------------------------------------------------------------- 4. world-space canvases

void UiRenderer::drawWorldCanvas(Canvas& canvas, const ViewSetup& view) {
    // Projects the canvas's plane to the screen and draws it with the same walk as the HUD. The
    // cheap distance tests come first, then the ray cast, and only then is the transform turned.
    Transform& t = canvas.transform();
    const Vec3 origin = t.position();
    const Vec3 toCanvas = origin - view.position;
    const float distance = toCanvas.length();
    // Too near (the camera pulled in beside a figure) or too far to read: not drawn.
    if (dot(toCanvas, view.forward) <= 0.1f || distance > 60 || distance < kNearestDistance) return;
    // A tag behind a house or a tree is hidden, as the figure under it is.
    auto* physics = canvas.scene().findSystem<PhysicsWorld>();
    if (physics && canvas.hiddenBehindLayers != 0) {
        const auto hit = physics->raycast(view.position, toCanvas, distance,
                                          static_cast<uint32_t>(canvas.hiddenBehindLayers));
        // The half-unit margin ignores hits close to the tag itself: at distance 10 a hit at 9.4
        // hides it, one at 9.6 does not.
        if (hit && hit->distance < distance - 0.5f) return;
    }
    // Looks along the camera's direction, not at the camera, so tags stay parallel to the screen
    // even at its edges. This changes the object's transform and must precede the reads of right
    // and up below.
    if (canvas.facesCamera) t.lookAt(origin + view.forward, Vec3::up());
    const Mat4 viewProj = view.projection * view.view;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const Vec3 scale = t.lossyScale();
    const float unit = canvas.worldUnitsPerPixel;
    // One canvas pixel along each axis, in world units.
    const Vec3 right = t.right() * (unit * scale.x);
    const Vec3 up = t.up() * (unit * scale.y);
    // World point to screen points, y down. Points behind or almost at the eye have a tiny or
    // negative w, which would mirror or blow up the result, so they are refused. A clip x/w of 0.5
    // on a display 1280 wide lands at 960.
    auto project = [&](Vec3 p, bool& ok) {
        float w = 1;
        const Vec3 c = viewProj.transformHomogeneous(p, w);
        ok = w > 0.05f;
        if (!ok) return ImVec2(0, 0);
        return ImVec2((c.x / w * 0.5f + 0.5f) * display.x,
                      (1 - (c.y / w * 0.5f + 0.5f)) * display.y);
    };
    bool ok = true;
    const ImVec2 centre = project(origin, ok);
    if (!ok) return;
    // Measures the scale over 100 canvas pixels from the centre; dividing by 100 gives screen
    // points per pixel.
    const ImVec2 side = project(origin + t.right() * (unit * scale.x * 100), ok);
    if (!ok) return;
    // Near the camera a tag would swell over half the screen: beyond the size it has at
    // kFullSizeDistance it is drawn no bigger, shrunk about its own centre.
    const float seen = std::hypot(side.x - centre.x, side.y - centre.y) / 100.0f;
    // At distance 3 the limit is half the seen size, so shrink is 0.5; from 6 onwards the limit is
    // no smaller than the seen size and shrink stays 1.
    const float largest =
        std::hypot(side.x - centre.x, side.y - centre.y) / 100.0f * distance / kFullSizeDistance;
    const float shrink = seen > largest ? largest / seen : 1.0f;
    const float pointsPerPixel = seen * shrink;
    Walk walk;
    walk.dl = ImGui::GetBackgroundDrawList();
    walk.screen = canvas.referenceSize;
    walk.scale = pointsPerPixel;
    // Fades from 40 units to the cut-off at 60, with half strength at 50, so tags do not pop out.
    walk.alpha = 1 - std::clamp((distance - 40) / 20, 0.0f, 1.0f);
    walk.time = static_cast<float>(canvas.scene().clock().time);
    walk.interactive = false;
    walk.toScreen = [&](float x, float y) {
        bool inFront = true;
        const ImVec2 p = project(origin + right * x + up * y, inFront);
        return ImVec2(centre.x + (p.x - centre.x) * shrink, centre.y + (p.y - centre.y) * shrink);
    };
    // Vertices from this index on belong to this canvas, which lets the ghost step below change
    // them alone.
    const int firstVertex = walk.dl->VtxBuffer.Size;
    drawCanvas(canvas, walk);

    // A tag nearer the camera than the followed figure and over it on the screen is faded to
    // a ghost, so that an enemy standing between never hides the player.
    if (!view.hasSubject || distance >= (view.subject - view.position).length() - 0.3f) return;
    bool okTop = true, okFoot = true;
    const ImVec2 top = project(view.subject + Vec3{0, 0.45f, 0}, okTop);
    const ImVec2 foot = project(view.subject - Vec3{0, 1.65f, 0}, okFoot);
    if (!okTop || !okFoot) return;
    // The figure's box is taken as 0.6 times as wide as it is high, plus 4 points each side: 200
    // points high gives a half width of 64.
    const float halfWidth = 0.3f * std::abs(foot.y - top.y) + 4;
    const float cx = 0.5f * (top.x + foot.x);
    // The box starts inside out, so a canvas that added no vertices fails the overlap test and
    // returns.
    ImVec2 lo(FLT_MAX, FLT_MAX), hi(-FLT_MAX, -FLT_MAX);
    for (int i = firstVertex; i < walk.dl->VtxBuffer.Size; ++i) {
        const ImVec2 p = walk.dl->VtxBuffer[i].pos;
        lo = ImVec2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = ImVec2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    if (!(lo.x < cx + halfWidth && cx - halfWidth < hi.x && lo.y < foot.y && top.y < hi.y)) return;
    for (int i = firstVertex; i < walk.dl->VtxBuffer.Size; ++i) {
        ImU32& col = walk.dl->VtxBuffer[i].col;
        const ImU32 a = (col >> IM_COL32_A_SHIFT) & 0xFF;
        // Rewrites only the alpha of vertices already emitted: 255 becomes 46, about 18%, and 128
        // becomes 23.
        col = (col & ~IM_COL32_A_MASK) | (((a * 46) / 255) << IM_COL32_A_SHIFT);
    }
}

// Draws each text centred on its projected point. Size, height and opacity all follow k, its age
// as a share of its lifetime from 0 to 1.
void UiRenderer::drawFloatingTexts(Scene& scene, const ViewSetup& view, Vec2 screen) {
    const FloatingTexts* texts = scene.findSystem<FloatingTexts>();
    if (!texts || texts->texts().empty()) return;
    const Mat4 viewProj = view.projection * view.view;
    // The geometric mean of both ratios to 1280 by 720: 1920 by 1080 gives 1.5.
    const float hudScale = std::sqrt((screen.x / 1280.0f) * (screen.y / 720.0f));
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    for (const FloatingText& t : texts->texts()) {
        // The floor on the lifetime avoids dividing by zero.
        const float k = std::clamp(t.age / std::max(t.lifetime, 0.01f), 0.0f, 1.0f);
        // Rises fast, then slows; pops in a little bigger; fades over its last third.
        const Vec3 p = t.position + Vec3{0, t.rise * (1 - (1 - k) * (1 - k)), 0};
        float w = 1;
        const Vec3 c = viewProj.transformHomogeneous(p, w);
        if (w <= 0.05f) continue;
        const ImVec2 at((c.x / w * 0.5f + 0.5f) * screen.x,
                        (1 - (c.y / w * 0.5f + 0.5f)) * screen.y);
        // Starts at 1.35 times the size and settles to 1 at 15% of the life.
        const float pop = k < 0.15f ? 1.35f - k / 0.15f * 0.35f : 1.0f;
        const float size = t.size * hudScale * pop;
        // Full strength until k is 0.66, half at 0.83, gone at 1.
        const float alpha = k < 0.66f ? 1.0f : 1 - (k - 0.66f) / 0.34f;
        ImFont* font = fontFor(size);
        const ImVec2 ts = font->CalcTextSizeA(size, FLT_MAX, 0, t.text.c_str());
        const ImVec2 o(at.x - ts.x * 0.5f, at.y - ts.y * 0.5f);
        const float d = std::max(1.0f, 2 * hudScale);
        // Four shifted dark copies make an outline; the coloured text must come last to lie over
        // them.
        for (const ImVec2 off : {ImVec2(-d, 0), ImVec2(d, 0), ImVec2(0, -d), ImVec2(0, d)})
            dl->AddText(font, size, ImVec2(o.x + off.x, o.y + off.y),
                        toU32({0.1f, 0.03f, 0.02f, 0.85f}, alpha), t.text.c_str());
        dl->AddText(font, size, o, toU32(t.color, alpha), t.text.c_str());
    }
}

// ---------------------------------------------------------------- 1. set-up

UiRenderer::~UiRenderer() {
    // After a failed init() there is no context left to shut down. Otherwise the GL context must
    // still be current, and the backends go before the ImGui context they use.
    if (!initialised_) return;
    for (auto& [key, entry] : pictures_) glDeleteTextures(1, &entry.id);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

// Starts ImGui and loads the fonts. On failure the ImGui context is destroyed and initialised_
// stays false, so the destructor does nothing.
Status UiRenderer::init(Window& window) {
    window_ = &window;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // A null name stops ImGui from writing its settings file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext()) ||
        !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        ImGui::DestroyContext();
        return fail("cannot start the ImGui backends");
    }
    initialised_ = true;
    pixelScale_ = std::max(window.pixelScale(), 1.0f);
    // UTF-8 paths: ImGui opens them as such on every system.
    std::string bundled;
    // SDL may return null here; otherwise the path ends with a separator and belongs to the
    // caller, who must free it with SDL_free.
    if (char* base = SDL_GetBasePath()) {
        bundled = std::string(base) + kBundledFont;
        SDL_free(base);
    }
    // May point into bundled, so that string has to live until the fonts are added below.
    const char* file = nullptr;
    if (!bundled.empty() && std::filesystem::exists(std::u8string(bundled.begin(), bundled.end())))
        file = bundled.c_str();
    for (const char* f : kFontFiles)
        if (!file && std::filesystem::exists(f)) {
            file = f;
            break;
        }
    ImFontConfig cfg;
    cfg.OversampleV = 1;
    for (float pts : kFontSizes) {
        ImFont* font = nullptr;
        // Small text gains from glyphs rasterised at twice the width; large text does not, and
        // they would double the atlas that the first frame builds and uploads.
        cfg.OversampleH = pts * pixelScale_ < 30 ? 2 : 1;
        if (file) {
            // Glyphs are made at pixel size and scaled back by FontGlobalScale: at pixel scale 2
            // the 22-point font is rasterised at 44 and shown at half, which stays sharp.
            font = io.Fonts->AddFontFromFileTTF(file, pts * pixelScale_, &cfg);
        } else {
            ImFontConfig def;
            def.SizePixels = pts * pixelScale_;
            font = io.Fonts->AddFontDefault(&def);
        }
        if (font) {
            // Both lists grow together, since fontFor() uses one index for the two.
            fonts_.push_back(font);
            fontSizes_.push_back(pts);
        }
    }
    io.FontGlobalScale = 1.0f / pixelScale_;
    // The second size loaded, 22 points if all succeed, becomes the default for widgets that push
    // no font.
    if (fonts_.size() > 1) io.FontDefault = fonts_[1];
    applyHudStyle();
    return {};
}

void UiRenderer::processEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    // The pointer as the events tell it; the SDL backend only polls it while the window has
    // focus, and events are what scripted input and tests send.
    switch (event.type) {
        case SDL_MOUSEMOTION:
            mouse_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            mouseKnown_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            mouse_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            mouseKnown_ = true;
            // ImGui's button order is left, right, middle. Other buttons update the position but
            // are not tracked.
            const int b = event.button.button == SDL_BUTTON_LEFT     ? 0
                          : event.button.button == SDL_BUTTON_RIGHT  ? 1
                          : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                     : -1;
            if (b >= 0) {
                mouseDown_[b] = event.type == SDL_MOUSEBUTTONDOWN;
                // Kept until the next frame reads it, even if the release arrives first.
                if (mouseDown_[b]) mouseClickedPending_[b] = true;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            // Once the pointer has left, frame() keeps the position that the SDL backend reports.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) mouseKnown_ = false;
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- 5. the frame

void UiRenderer::frame(Scene* scene, const ViewSetup& view, Size drawable,
                       const std::function<void()>& overlay, FrameStats& stats) {
    // The backends fill ImGui's input state first, the pointer values gathered from events then
    // replace theirs, and ImGui::NewFrame() reads the result, so this order matters.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    if (mouseKnown_) io.MousePos = ImVec2(mouse_.x, mouse_.y);
    for (int i = 0; i < 3; ++i) {
        // A press and release between two frames still counts as a press in this one.
        io.MouseDown[i] = mouseDown_[i] || mouseClickedPending_[i];
        // Cleared after one frame, so a quick click shows as down in this frame and as released in
        // the next.
        mouseClickedPending_[i] = false;
    }
    ImGui::NewFrame();
    dropUnusedPictures();
    const Vec2 screen{io.DisplaySize.x, io.DisplaySize.y};

    std::vector<std::pair<Ref<Button>, ImVec4>> hits;
    if (scene) {
        std::vector<Canvas*> canvases = scene->findAll<Canvas>();
        // The stable sort keeps canvases of equal sortOrder in the order they were found, so
        // overlapping ones do not swap places through sorting.
        std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
            return a->sortOrder < b->sortOrder;
        });
        for (Canvas* c : canvases)
            if (c->isActiveAndEnabled() && c->renderMode == RenderMode::WorldSpace)
                drawWorldCanvas(*c, view);
        // Shares the background list with the world-space canvases and comes after them, so the
        // texts lie over tags and under the HUD.
        drawFloatingTexts(*scene, view, screen);

        // One undecorated window covers the display and holds every screen canvas; input fields
        // need a window to live in.
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
        ImGui::Begin(kHudWindow, nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                         ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_NoBringToFrontOnFocus |
                         ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                         ImGuiWindowFlags_NoScrollWithMouse);
        // Begin() has already used the padding and rounding, so they are restored before any
        // content is drawn.
        ImGui::PopStyleVar(2);
        for (Canvas* c : canvases) {
            if (!c->isActiveAndEnabled() || c->renderMode != RenderMode::ScreenSpace) continue;
            Walk walk;
            walk.dl = ImGui::GetWindowDrawList();
            walk.screen = screen;
            walk.scale = c->scaleFactor(screen);
            walk.interactive = true;
            walk.time = static_cast<float>(scene->clock().time);
            walk.hits = &hits;
            // Screen canvases are already laid out in points, so only the y axis is flipped.
            walk.toScreen = [&](float x, float y) { return ImVec2(x, screen.y - y); };
            drawCanvas(*c, walk);
        }
        ImGui::End();
    }
    // Called even without a scene, and after the HUD window is closed, so that it can open windows
    // of its own.
    if (overlay) overlay();

    // The topmost button under the pointer takes hover, presses and the click on release.
    const ImVec2 m = io.MousePos;
    const Button* top = nullptr;
    Ref<Button> topRef;
    // Hits are in drawing order, so searching from the back finds the topmost button first.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        const ImVec4& r = it->second;
        if (m.x >= r.x && m.x <= r.z && m.y >= r.y && m.y <= r.w) {
            top = it->first.get();
            topRef = it->first;
            break;
        }
    }
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    // A window opened by the overlay covers the buttons below it.
    const bool overOtherWindow =
        g.HoveredWindow && std::string_view(g.HoveredWindow->Name) != kHudWindow;
    if (overOtherWindow) top = nullptr;
    // A button that is not interactable gets no hover, but top stays set, so it still captures the
    // mouse further down.
    hoveredButton_ = top && top->interactable ? top : nullptr;
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) pressedButton_ = hoveredButton_;
    Ref<Button> clicked;
    if (ImGui::IsMouseReleased(ImGuiMouseButton_Left)) {
        // A click needs press and release on the same button: pressing one and letting go over
        // another does nothing.
        if (pressedButton_ && pressedButton_ == hoveredButton_) clicked = topRef;
        pressedButton_ = nullptr;
    }
    capturesMouse_ =
        top != nullptr || overOtherWindow || ImGui::IsAnyItemActive() || ImGui::IsAnyItemHovered();
    capturesKeyboard_ = io.WantTextInput;
    // Forget the fields not drawn this frame (hidden or removed).
    for (auto it = fields_.begin(); it != fields_.end();)
        it = std::exchange(it->second.seen, false) ? std::next(it) : fields_.erase(it);

    ImGui::Render();
    // Selects the window's own framebuffer, whichever one was bound before. The viewport is in
    // drawable pixels, while the layout above is in points.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.width, drawable.height);
    ImDrawData* data = ImGui::GetDrawData();
    ImGui_ImplOpenGL3_RenderDrawData(data);
    // Counts each command in ImGui's lists as one draw call.
    for (int i = 0; i < data->CmdListsCount; ++i)
        stats.uiDrawCalls += data->CmdLists[i]->CmdBuffer.Size;
    stats.drawCalls += stats.uiDrawCalls;

    // Handlers may remove objects or change the scene: run them after drawing.
    if (Button* b = clicked.get()) b->click();
}

}  // namespace laga::gl

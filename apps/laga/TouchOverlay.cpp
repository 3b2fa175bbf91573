/*
 * Turns the fingers or mouse of each frame into presses and axis values, by comparing them with
 * the pointers kept from the frame before. An id not yet in pointers_ goes to down(), which
 * decides what it holds; a known id goes to drag(), and one that is gone goes to up(). A pointer
 * keeps its widget until it lifts, wherever it moves meanwhile.
 */
#include "TouchOverlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/OnScreenWidgets.h"
#include "platform/ui/RectTransform.h"

namespace laga::cli {

namespace {

/// Camera axis units per pixel dragged across the look pad.
constexpr float kLookPerPixel = 0.15f;
/// The id the mouse goes by among the fingers.
constexpr int64_t kMouseId = -1;

// The edges count as inside. `out` is filled even on a miss, which drag() relies on once a finger
// has left the stick.
bool inside(const GameObject& o, Vec2 screen, float x, float y, Rect* out = nullptr) {
    const auto* rt = o.getComponent<RectTransform>();
    if (!rt) return false;
    const Rect r = rt->worldRect(screen);
    if (out) *out = r;
    return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

struct Touch {
    int64_t id;
    float x, y;  // drawable pixels, y up
};

}  // namespace

// Buttons are tried before sticks, so a button lying over a look pad gets the touch. A pointer
// that lands on neither holds nothing, even if it later slides onto a widget.
void TouchOverlay::down(Pointer& p, Scene& scene, Input& input, Vec2 screen) {
    for (auto* b : scene.findAll<OnScreenButton>())
        if (inside(b->gameObject(), screen, p.x, p.y)) {
            p.button = b->control;
            input.controls().press(p.button);
            return;
        }
    for (auto* s : scene.findAll<OnScreenStick>())
        if (inside(s->gameObject(), screen, p.x, p.y)) {
            p.stick = s->gameObject().ref();
            return;
        }
}

void TouchOverlay::drag(Pointer& p, Input& input, Vec2 screen, float x, float y) {
    if (p.stick) {
        const auto* s = p.stick->getComponent<OnScreenStick>();
        Rect r;
        inside(*p.stick, screen, x, y, &r);
        // A look pad reports movement since the last frame: 20 pixels give 3.0, and a resting
        // finger gives 0.
        if (s->lookPad) {
            input.controls().setAxis(s->horizontal, (x - p.x) * kLookPerPixel);
            input.controls().setAxis(s->vertical, (y - p.y) * kLookPerPixel);
        } else {
            // A stick reports the offset from its centre, capped at length 1. With half = 100, an
            // offset of (150, 200) becomes (1.5, 2), length 2.5, then (0.6, 0.8). The minimum of 1
            // avoids dividing by zero.
            const float half = std::max(1.0f, std::min(r.width, r.height) / 2);
            float ox = (x - (r.x + r.width / 2)) / half, oy = (y - (r.y + r.height / 2)) / half;
            const float len = std::sqrt(ox * ox + oy * oy);
            if (len > 1) {
                ox /= len;
                oy /= len;
            }
            input.controls().setAxis(s->horizontal, ox);
            input.controls().setAxis(s->vertical, oy);
        }
    }
    p.x = x;
    p.y = y;
}

// The control's name was copied at the press, so the release needs no widget.
void TouchOverlay::up(Pointer& p, Input& input) {
    if (!p.button.empty()) input.controls().release(p.button);
    if (p.stick) {
        const auto* s = p.stick->getComponent<OnScreenStick>();
        input.controls().setAxis(s->horizontal, 0);
        input.controls().setAxis(s->vertical, 0);
    }
}

void TouchOverlay::update(Scene& scene, Input& input, float dw, float dh, float ww, float wh) {
    const Vec2 screen{dw, dh};
    std::vector<Touch> touches;
    for (int d = 0; d < SDL_GetNumTouchDevices(); ++d) {
        const SDL_TouchID device = SDL_GetTouchDevice(d);
        for (int f = 0; f < SDL_GetNumTouchFingers(device); ++f)
            if (const SDL_Finger* finger = SDL_GetTouchFinger(device, f))
                touches.push_back(
                    {static_cast<int64_t>(finger->id), finger->x * dw, dh - finger->y * dh});
    }
    // Without fingers the mouse plays (SDL also turns a touch into the mouse; fingers win).
    int mx = 0, my = 0;
    const bool mouseDown = (SDL_GetMouseState(&mx, &my) & SDL_BUTTON_LMASK) != 0;
    if (touches.empty() && mouseDown && input.cursorLock() == CursorLock::None)
        touches.push_back({kMouseId, static_cast<float>(mx) * (ww > 0 ? dw / ww : 1),
                           dh - static_cast<float>(my) * (wh > 0 ? dh / wh : 1)});

    for (auto& p : pointers_) p.seen = false;
    for (const Touch& t : touches) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(),
                               [&](const Pointer& p) { return p.id == t.id; });
        if (it == pointers_.end()) {
            Pointer p{.id = t.id, .seen = true, .x = t.x, .y = t.y};
            down(p, scene, input, screen);
            pointers_.push_back(std::move(p));
        } else {
            it->seen = true;
            drag(*it, input, screen, t.x, t.y);
        }
    }
    // Runs after all touches are matched, since only then does an unset `seen` mean the pointer
    // has lifted.
    std::erase_if(pointers_, [&](Pointer& p) {
        if (p.seen) return false;
        up(p, input);
        return true;
    });
}

}  // namespace laga::cli

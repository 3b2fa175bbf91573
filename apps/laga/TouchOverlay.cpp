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

bool inside(const GameObject& o, Vec2 screen, float x, float y, Rect* out = nullptr) {
    const auto* rt = o.getComponent<RectTransform>();
    if (!rt) return false;
    const Rect r = rt->worldRect(screen);
    if (out) *out = r;
    return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

}  // namespace

void TouchOverlay::releaseAll(Input& input) {
    if (!button_.empty()) input.controls().release(button_);
    button_.clear();
    if (stick_) {
        const auto* s = stick_->getComponent<OnScreenStick>();
        input.controls().setAxis(s->horizontal, 0);
        input.controls().setAxis(s->vertical, 0);
    }
    stick_.reset();
}

void TouchOverlay::update(Scene& scene, Input& input, float dw, float dh, float ww, float wh) {
    int mx = 0, my = 0;
    const bool down = (SDL_GetMouseState(&mx, &my) & SDL_BUTTON_LMASK) != 0 && input.cursorLock() == CursorLock::None;
    // Drawable pixels with y up, as the widget rectangles are.
    const float x = static_cast<float>(mx) * (ww > 0 ? dw / ww : 1);
    const float y = dh - static_cast<float>(my) * (wh > 0 ? dh / wh : 1);
    const Vec2 screen{dw, dh};

    if (down && !wasDown_) {
        for (auto* b : scene.findAll<OnScreenButton>())
            if (inside(b->gameObject(), screen, x, y)) {
                button_ = b->control;
                input.controls().press(button_);
                break;
            }
        if (button_.empty())
            for (auto* s : scene.findAll<OnScreenStick>())
                if (inside(s->gameObject(), screen, x, y)) {
                    stick_ = s->gameObject().ref();
                    break;
                }
    } else if (!down && wasDown_) {
        releaseAll(input);
    }
    if (down && stick_) {
        const auto* s = stick_->getComponent<OnScreenStick>();
        Rect r;
        inside(*stick_, screen, x, y, &r);
        if (s->lookPad) {
            input.controls().setAxis(s->horizontal, (x - lastX_) * kLookPerPixel);
            input.controls().setAxis(s->vertical, (y - lastY_) * kLookPerPixel);
        } else {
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
    wasDown_ = down;
    lastX_ = x;
    lastY_ = y;
}

}  // namespace laga::cli

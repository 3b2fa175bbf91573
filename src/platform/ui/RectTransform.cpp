/*
 * Works out a widget's screen rectangle by recursion: frameOf climbs to the nearest canvas, or
 * past the root to the whole screen, and placeIn fits each rectangle into its parent's on the way
 * back. Nothing is cached, so each query walks the chain again.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFields.h"

namespace laga {

namespace {

struct Frame {
    Rect rect;
    float scale;
};

/// The rectangle that `object` gives its children, found up the chain to a canvas.
Frame frameOf(const GameObject* object, Vec2 screenSize) {
    if (!object) return {{0, 0, screenSize.x, screenSize.y}, 1};
    // Tested before RectTransform, so a canvas ends the climb and a RectTransform on its own
    // object has no effect.
    if (const auto* canvas = object->getComponent<Canvas>())
        return {canvas->rootRect(screenSize), canvas->scaleFactor(screenSize)};
    const Frame parent = frameOf(object->parent(), screenSize);
    if (const auto* rt = object->getComponent<RectTransform>())
        return {rt->placeIn(parent.rect, parent.scale), parent.scale};
    return parent;  // an object without a rectangle passes its parent's through
}

}  // namespace

Rect RectTransform::placeIn(Rect parent, float scale) const {
    const Vec2 lo = parent.min() + laga::scale(anchorMin, parent.size());
    const Vec2 hi = parent.min() + laga::scale(anchorMax, parent.size());
    const Vec2 span = hi - lo;
    const Vec2 size = span + sizeDelta * scale;
    // Parent 400 wide at x 0, default anchors, pivot and size, scale 2: lo 200, span 0, size 200,
    // pivotAt 200, so the corner lands at x 100.
    const Vec2 pivotAt = lo + laga::scale(span, pivot) + anchoredPosition * scale;
    const Vec2 corner = pivotAt - laga::scale(size, pivot);
    return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::worldRect(Vec2 screenSize) const {
    return frameOf(&gameObject(), screenSize).rect;
}

Canvas* RectTransform::canvas() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

void RectTransform::reflect(FieldVisitor& v) {
    reflectVec2(v, "anchorMin", anchorMin);
    reflectVec2(v, "anchorMax", anchorMax);
    reflectVec2(v, "pivot", pivot);
    reflectVec2(v, "anchoredPosition", anchoredPosition);
    reflectVec2(v, "sizeDelta", sizeDelta);
}

}  // namespace laga

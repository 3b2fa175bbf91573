#pragma once
// The touch overlay's widgets (on-screen buttons, the stick and the look pad) played with the
// mouse or a finger: SDL turns a touch into the mouse, and each frame this hit-tests the
// overlay's widgets and feeds the on-screen controls.

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Math.h"

namespace laga {
class GameObject;
class Input;
class Scene;
}  // namespace laga

namespace laga::cli {

class TouchOverlay {
public:
    /// `drawable` is the size in pixels of what is drawn, `window` the size in window units.
    void update(Scene& scene, Input& input, float drawableWidth, float drawableHeight, float windowWidth,
                float windowHeight);

private:
    void releaseAll(Input& input);

    bool wasDown_ = false;
    std::string button_;           // the control held down, if any
    Ref<GameObject> stick_;        // the stick or look pad being dragged
    float lastX_ = 0, lastY_ = 0;  // the pointer at the previous frame, drawable pixels
};

}  // namespace laga::cli

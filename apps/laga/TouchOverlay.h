#pragma once
// The touch overlay's widgets (on-screen buttons, the stick and the look pad) played with the
// mouse or with fingers: each frame this hit-tests the overlay's widgets with every finger on
// a touch screen (several at once: a thumb on the stick and another on a button), or with the
// mouse when no finger is down, and feeds the on-screen controls.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Vec2.h"

namespace laga {
class GameObject;
class Input;
class Scene;
}  // namespace laga

namespace laga::cli {

class TouchOverlay {
public:
    /// `drawable*` is the size in pixels of what is drawn, `window*` the size in window units.
    void update(Scene& scene, Input& input, float drawableWidth, float drawableHeight,
                float windowWidth, float windowHeight);

private:
    /// A pointer (the mouse or a finger) and what it holds.
    struct Pointer {
        int64_t id = 0;
        bool seen = false;      // still down this frame
        std::string button;     // the control held down, if any
        Ref<GameObject> stick;  // the stick or look pad being dragged
        float x = 0, y = 0;     // last position, drawable pixels, y up
    };
    void down(Pointer& p, Scene& scene, Input& input, Vec2 screen);
    void drag(Pointer& p, Input& input, Vec2 screen, float x, float y);
    void up(Pointer& p, Input& input);

    std::vector<Pointer> pointers_;
};

}  // namespace laga::cli

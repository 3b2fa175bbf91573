#pragma once

#include <optional>
#include <vector>

#include "content/Looks.h"
#include "platform/core/Component.h"

namespace laga::content {

/// Keeps one replacement fighter's figure (body, every head decoration and weapon) built ahead
/// of need on an inactive shelf, so that a kill does not build some 200 objects in its frame.
/// The figure is built in three pieces (body, head decorations, weapons), one per frame, only
/// in frames that hand nothing out and follow no hand-out closely; the fighter template takes
/// it whole when it is ready and builds one itself otherwise. On the shelf the figure is not
/// drawn, not posed and wakes no component; it draws nothing from the game's random source.
class FighterLookStock : public Component {
    LAGA_COMPONENT(FighterLookStock)
public:
    /// Frames after a hand-out in which nothing is built: the kill's frame and the next.
    static constexpr long kQuietFrames = 2;

    void update() override;
    /// True when a whole figure waits on the shelf.
    [[nodiscard]] bool ready() const;
    /// Moves the waiting figure under `root`, placed at the root's origin as a figure built
    /// there would be, and returns its parts; nullopt (and nothing moved) when none is ready.
    /// Its components wake with the root's own when `root` is active.
    std::optional<FighterLook> take(GameObject& root);
    /// The inactive object the waiting figure stands under (null before the first piece).
    [[nodiscard]] GameObject* shelf() const { return shelf_.get(); }

    void reflect(FieldVisitor& v) override;

private:
    /// Builds the next piece of the waiting figure.
    void buildPiece();
    /// Drops what is on the shelf (it goes at the end of the frame) and starts again.
    void restart();

    Ref<GameObject> shelf_;
    Ref<GameObject> figure_, headAnchor_, weaponAnchor_;
    Ref<MeshRenderer> sarung_, baju_;
    std::vector<Ref<GameObject>> decorations_, weapons_;
    int pieces_ = 0;        // 0 nothing, 1 the body, 2 and the head decorations, 3 whole
    long quietUntil_ = -1;  // no piece is built up to this frame (after a hand-out)
};

}  // namespace laga::content

#pragma once

#include <array>
#include <optional>
#include <vector>

#include "content/Figures.h"
#include "content/Looks.h"
#include "platform/core/Component.h"

namespace laga::content {

/// Keeps the figures of the next replacement enemies built ahead of need on an inactive shelf,
/// so that a kill does not build them in its frame: one fighter's figure (body, every head
/// decoration and weapon; built in three pieces) and one figure of each anomaly kind. One piece
/// is built per frame, only in frames that hand nothing out and follow no hand-out closely; the
/// templates take a figure whole when one is ready and build their own otherwise. On the shelf
/// a figure is not drawn, not posed and wakes no component; it draws nothing from the game's
/// random source.
class FigureStock : public Component {
    LAGA_COMPONENT(FigureStock)
public:
    /// Frames after a hand-out in which nothing is built: the kill's frame and the next.
    static constexpr long kQuietFrames = 2;

    void update() override;
    /// True when a whole fighter's figure waits on the shelf.
    [[nodiscard]] bool ready() const;
    /// True when a figure of anomaly `kind` (0 to 2) waits on the shelf.
    [[nodiscard]] bool anomalyReady(int kind) const;
    /// Moves the waiting fighter's figure under `root`, placed at the root's origin as a figure
    /// built there would be, and returns its parts; nullopt (and nothing moved) when none is
    /// ready. Its components wake with the root's own when `root` is active.
    std::optional<FighterLook> take(GameObject& root);
    /// As `take`, for the figure of anomaly `kind`; returns its root (the object with its
    /// FigureRig), null when none is ready.
    GameObject* takeAnomaly(GameObject& root, int kind);
    /// The inactive object the waiting figures stand under (null before the first piece).
    [[nodiscard]] GameObject* shelf() const { return shelf_.get(); }

    void reflect(FieldVisitor& v) override;

private:
    /// Builds the next missing piece: the fighter's figure first, then the anomalies'.
    void buildPiece();
    /// Drops the fighter's pieces (they go at the end of the frame) and starts again.
    void restartFighter();
    void clearFighter();
    /// Moves `figure` from the shelf under `root`, keeping its place, and starts the quiet.
    void handOut(GameObject& figure, GameObject& root);

    Ref<GameObject> shelf_;
    Ref<GameObject> figure_, headAnchor_, weaponAnchor_;
    Ref<MeshRenderer> sarung_, baju_;
    std::vector<Ref<GameObject>> decorations_, weapons_;
    int pieces_ = 0;  // 0 nothing, 1 the body, 2 and the head decorations, 3 whole
    std::array<Ref<GameObject>, kAnomalyKindCount> anomalies_;
    long quietUntil_ = -1;  // no piece is built up to this frame (after a hand-out)
};

}  // namespace laga::content

#pragma once
// Follows every FigureRig of a scene's Animator late in each frame, and poses the rigs that
// are needed: those drawn, those with a hit volume on a joint switched on, and all of them
// when a tool asks.

#include <functional>
#include <span>
#include <vector>

#include "platform/core/Scene.h"

namespace laga {

class FigureRig;

/// Frame step 8 (after the late step, after the animators advance): every active, enabled
/// FigureRig reads its Animator, and those posed every frame (`FigureRig::posedEveryFrame`)
/// turn their joints. A figure nobody draws and with no hit volume switched on is not posed
/// until something needs it (`poseSeen` as a frame is drawn, `poseAll` before a dump): the
/// pose it then gets is the one it would have had if posed every frame. Made on first use by
/// the first rig that wakes (`scene.system<FigurePoser>()`). Works without a window.
class FigurePoser : public SceneSystem {
public:
    static constexpr std::string_view kSystemName = "FigurePoser";  ///< its rows in kSystemTable
    explicit FigurePoser(Scene& scene) : scene_(scene) {}

    /// The rigs of the scene, in waking order.
    [[nodiscard]] std::span<FigureRig* const> rigs() const { return rigs_; }

    /// Called by FigureRig when it wakes and when it is removed.
    void add(FigureRig& rig);
    void remove(FigureRig& rig);

    void afterLateUpdate(float dt) override;

    /// Poses every active rig now (the state dump prints every joint).
    void poseAll();
    /// As a frame is drawn: tells each active rig whether it is seen, `seen(centre, radius)`
    /// answering for a sphere round the figure, and poses those seen.
    void poseSeen(const std::function<bool(Vec3 centre, float radius)>& seen);

private:
    Scene& scene_;
    std::vector<FigureRig*> rigs_;
};

}  // namespace laga

#pragma once
// Poses every FigureRig of a scene from its Animator, late in each frame.

#include <span>
#include <vector>

#include "platform/core/Scene.h"

namespace laga {

class FigureRig;

/// Frame step 9 (after the late step, after the animators advance): every active, enabled
/// FigureRig reads its Animator and turns its joints. Made on first use by the first rig that
/// wakes (`scene.system<FigurePoser>()`). Works without a window.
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

private:
    Scene& scene_;
    std::vector<FigureRig*> rigs_;
};

}  // namespace laga

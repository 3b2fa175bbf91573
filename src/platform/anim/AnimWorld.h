#pragma once
// The animation side of one scene: every enabled `Animator`, advanced late in each frame in
// the order they were enabled. Each controller is checked once per scene and its problems are
// logged as warnings.

#include <memory>
#include <span>
#include <vector>

#include "platform/core/Scene.h"

namespace laga {

class Animator;
struct AnimatorController;

class AnimWorld : public SceneSystem {
public:
    static constexpr std::string_view kSystemName = "AnimWorld";  ///< its rows in kSystemTable
    explicit AnimWorld(Scene& scene) : scene_(scene) {}
    ~AnimWorld() override;
    AnimWorld(const AnimWorld&) = delete;
    AnimWorld& operator=(const AnimWorld&) = delete;

    /// The enabled animators of the scene, in the order they were enabled.
    [[nodiscard]] std::span<Animator* const> animators() const { return animators_; }

    /// Frame step 9: advances every animator by `dt` seconds. An animator enabled during the
    /// walk first advances in the next frame; one disabled during it is skipped.
    void afterLateUpdate(float dt) override;

private:
    friend class Animator;
    void add(Animator& animator);
    void remove(Animator& animator);
    void check(const std::shared_ptr<const AnimatorController>& controller);

    Scene& scene_;
    std::vector<Animator*> animators_;
    std::vector<Animator*> walk_;
    std::vector<std::shared_ptr<const AnimatorController>> checked_;
};

}  // namespace laga

#include "platform/anim/AnimWorld.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace laga {

AnimWorld::~AnimWorld() {
    // The scene drops its systems before its objects: let the animators know we are gone.
    for (auto* a : animators_) a->world_ = nullptr;
}

void AnimWorld::add(Animator& animator) {
    if (animator.world_ == this) return;
    animator.world_ = this;
    animators_.push_back(&animator);
}

void AnimWorld::remove(Animator& animator) {
    std::erase(animators_, &animator);
    animator.world_ = nullptr;
}

void AnimWorld::check(const std::shared_ptr<const AnimatorController>& controller) {
    if (std::find(checked_.begin(), checked_.end(), controller) != checked_.end()) return;
    checked_.push_back(controller);
    for (const auto& problem : controller->problems()) scene_.log().warning(problem);
}

void AnimWorld::afterLateUpdate(float dt) {
    // Events call game code, which may enable or disable animators: walk a copy. Components
    // are only destroyed at the end of the frame, so every pointer in it stays valid.
    walk_ = animators_;
    for (auto* a : walk_)
        if (a->world_ == this) a->advance(dt);
}

}  // namespace laga

#include "platform/render/FigureRig.h"

#include <algorithm>

#include "platform/anim/AnimWorld.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/FigurePoser.h"
#include "platform/ui/UiFields.h"

namespace laga {

namespace {
/// A fall to the ground blends slower than other changes, so it reads as a fall.
constexpr float kKnockBlendSeconds = 0.35f;
}  // namespace

void FigureRig::setJoint(Joint joint, GameObject& object) {
    const auto i = static_cast<std::size_t>(joint);
    joints_[i] = object.transformRef();
    rest_[i] = {object.transform().localPosition, object.transform().localRotation};
    applied_ = false;
}

GameObject* FigureRig::joint(Joint joint) const {
    const Transform* t = joints_[static_cast<std::size_t>(joint)].get();
    return t ? &t->gameObject() : nullptr;
}

float FigureRig::blendProgress() const {
    const float seconds = kind_ == PoseKind::Knock ? kKnockBlendSeconds : blendSeconds;
    return seconds <= 0 ? 1.0f : clamp01(blendElapsed_ / seconds);
}

Animator* FigureRig::findAnimator() {
    if (Animator* known = animator_.get()) return known;
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* a = o->getComponent<Animator>()) {
            animator_ = a->refAs<Animator>();
            return a;
        }
    return nullptr;
}

PoseKind FigureRig::kindOf(const Animator& animator) {
    // The state's row is looked up again only when the state (or the table) changes.
    const std::string& state = animator.currentState();
    if (poses != lastTable_ || state != lastState_) {
        lastTable_ = poses;
        lastState_ = state;
        lastRow_ = poses->find(state);
    }
    if (lastRow_) return lastRow_->kind;
    for (const PoseTable::Row& row : poses->parameters)
        if (animator.getBool(row.name)) return row.kind;
    return poses->otherwise;
}

void FigureRig::hitStop(float seconds) {
    holdLeft_ = std::max(holdLeft_, seconds);
}

bool FigureRig::posedEveryFrame() const {
    if (seen_) return true;
    for (const Ref<Component>& c : posedWhileEnabled)
        if (c && c->isActiveAndEnabled()) return true;
    return false;
}

void FigureRig::advance(float dt) {
    PoseKind kind = fallbackPose;
    float time = 0, normalized = 0;
    uint64_t change = lastChange_;
    if (const Animator* animator = findAnimator(); animator && animator->isActiveAndEnabled()) {
        if (poses) kind = kindOf(*animator);
        time = animator->stateTime();
        normalized = animator->normalizedTime();
        change = animator->changeCount();
    } else {
        ownTime_ += dt;
        time = ownTime_;
        normalized = clamp01(ownTime_);
    }

    // A hit-stop shows the state as it was when it began; afterwards the pose runs at double
    // speed until it is back in step. A new state ends the lag at once.
    if (change != lastChange_ || kind != kind_) {
        lag_ = 0;
        holdLeft_ = 0;
    } else if (holdLeft_ > 0) {
        const float held = std::min(holdLeft_, dt);
        holdLeft_ -= held;
        lag_ += held;
    } else if (lag_ > 0) {
        lag_ = std::max(0.0f, lag_ - dt);
    }
    if (lag_ > 0 && time > 0) {
        const float shownTime = std::max(0.0f, time - lag_);
        normalized *= shownTime / time;
        time = shownTime;
    }

    bool changed = false;
    if (!posedOnce_) {
        kind_ = kind;
        blendElapsed_ = 1e9f;
        posedOnce_ = true;
        changed = true;
    } else if (kind != kind_ || change != lastChange_) {
        // Blend from what was shown at the last frame, so an interrupted blend carries on
        // smoothly (worked out now if nobody needed it then).
        evaluate();
        from_ = shown_;
        kind_ = kind;
        blendElapsed_ = 0;
        changed = true;
    } else {
        blendElapsed_ += dt;
    }
    lastChange_ = change;
    const Sample next{style, kind, time, normalized, blendProgress()};
    // The same sample gives the same pose: a held or still figure is not worked out again.
    if (changed || !(next == sample_)) {
        sample_ = next;
        shownValid_ = false;
    }
}

void FigureRig::evaluate() {
    if (shownValid_) return;
    const Pose target = evaluatePose(sample_.style, sample_.kind, sample_.time, sample_.normalized);
    const float t = sample_.blend;
    shown_ = t >= 1 ? target : blendPoses(from_, target, t * t * (3 - 2 * t));
    shownValid_ = true;
    applied_ = false;
}

const Pose& FigureRig::currentPose() {
    if (posedOnce_) evaluate();
    return shown_;
}

void FigureRig::poseNow() {
    if (!posedOnce_) return;
    evaluate();
    if (applied_) return;
    apply(shown_);
    applied_ = true;
}

void FigureRig::apply(const Pose& pose) {
    for (std::size_t i = 0; i < kJointCount; ++i) {
        Transform* t = joints_[i].get();
        if (!t) continue;
        t->localRotation = (rest_[i].rotation * pose.rotation[i]).normalized();
        if (i == static_cast<std::size_t>(Joint::Root))
            t->localPosition = rest_[i].position + rest_[i].rotation * pose.rootOffset;
        else if (i == static_cast<std::size_t>(Joint::Hips))
            t->localPosition = rest_[i].position + pose.hipsOffset;
    }
}

void FigureRig::awake() {
    // The animators must advance before the rigs read them in the same frame step, so the
    // animation world is made first.
    scene().system<AnimWorld>();
    scene().system<FigurePoser>().add(*this);
}

void FigureRig::onDestroy() {
    if (auto* poser = scene().findSystem<FigurePoser>()) poser->remove(*this);
}

void FigureRig::reflect(FieldVisitor& v) {
    reflectEnum(v, "style", style, kFigureStyleNames);
    v.field("blendSeconds", blendSeconds);
    reflectEnum(v, "fallbackPose", fallbackPose, kPoseKindNames);
    std::string pose(kPoseKindNames[static_cast<std::size_t>(kind_)]);
    v.field("pose", pose);
    float progress = blendProgress();
    v.field("blendProgress", progress);
}

}  // namespace laga

#pragma once
// A jointed figure: references to the child objects that act as its joints, and its style.
// The FigurePoser (FigurePoser.h) turns those joints every frame from the figure's Animator.
//
// Joint frames: every joint object sits at its pivot (shoulder, elbow, hip...) and its rest
// rotation is recorded when it is set; the figure faces +z with +x on its right. Limbs hang
// along -y from their joints, the spine and neck rise along +y.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/render/FigurePose.h"

namespace laga {

class Animator;

/// The joints of a figure and how it moves. Missing joints are skipped when posing.
class FigureRig : public Component {
    LAGA_COMPONENT(FigureRig)
public:
    FigureRig() = default;
    explicit FigureRig(FigureStyle style) : style(style) {}

    /// How the figure looks and moves (a person, or one of the anomaly kinds).
    FigureStyle style = FigureStyle::Human;
    /// Seconds a change of animation state blends over; usually 0.18.
    float blendSeconds = 0.18f;
    /// Played when no Animator is found on this object or above it, or without `poses`.
    PoseKind fallbackPose = PoseKind::Idle;
    /// Which pose each animation state shows: the game's table, set when the figure is built;
    /// without one the figure plays fallbackPose.
    const PoseTable* poses = nullptr;  // not reflected: a table in code

    /// Makes `object` joint `joint`, recording its current local position and rotation as the
    /// rest pose (poses are offsets from it).
    void setJoint(Joint joint, GameObject& object);
    /// The joint's object, or null when unset or removed.
    [[nodiscard]] GameObject* joint(Joint joint) const;
    /// The rest pose of `joint` (local position and rotation at `setJoint`).
    [[nodiscard]] const JointRest& rest(Joint joint) const {
        return rest_[static_cast<std::size_t>(joint)];
    }

    /// The pose shown last (after blending), for tools and tests.
    [[nodiscard]] const Pose& currentPose() const { return shown_; }
    /// The pose kind being shown (or blended toward).
    [[nodiscard]] PoseKind poseKind() const { return kind_; }
    /// 0..1: how far the blend into `poseKind` has gone (1 = fully there).
    [[nodiscard]] float blendProgress() const;

    /// A hit-stop: the pose holds still for `seconds` of frame time and then catches up over as
    /// long again, so a blow that lands reads as a jolt. Presentation only: the Animator, its
    /// events and the game clock run on.
    void hitStop(float seconds);
    /// Seconds the shown pose is behind the Animator (0 outside a hit-stop).
    [[nodiscard]] float poseLag() const { return lag_; }

    /// Reads the Animator, blends, and writes the joints' local rotations and positions.
    /// Called by the FigurePoser after the late step; tools may call it directly.
    void pose(float dt);

    void awake() override;
    void onDestroy() override;
    /// "style", "pose" (the current pose kind's name) and "blendProgress", read-only in effect.
    void reflect(FieldVisitor& v) override;

private:
    [[nodiscard]] Animator* findAnimator() const;
    void apply(const Pose& pose);

    std::array<Ref<Transform>, kJointCount> joints_{};
    std::array<JointRest, kJointCount> rest_{};
    Pose from_{};
    Pose shown_{};
    PoseKind kind_ = PoseKind::Idle;
    uint64_t lastChange_ = 0;
    float blendElapsed_ = 1e9f;
    float ownTime_ = 0;
    bool posedOnce_ = false;
    float holdLeft_ = 0;
    float lag_ = 0;
};

}  // namespace laga

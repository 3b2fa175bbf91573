#pragma once
// A jointed figure: references to the child objects that act as its joints, and its style.
// The FigurePoser (FigurePoser.h) follows the figure's Animator every frame and turns the
// joints when they are needed: when the figure is drawn, while a hit volume hanging from a
// joint is switched on, or when a tool asks (`poseNow`).
//
// Joint frames: every joint object sits at its pivot (shoulder, elbow, hip...) and its rest
// rotation is recorded when it is set; the figure faces +z with +x on its right. Limbs hang
// along -y from their joints, the spine and neck rise along +y.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

    /// Components hanging from a joint (a hit volume) that need the joints posed every frame
    /// while they are active and enabled. Set when the figure is built.
    std::vector<Ref<Component>> posedWhileEnabled;  // not reflected: wiring in code

    /// The pose of the latest frame (after blending), for tools and tests.
    [[nodiscard]] const Pose& currentPose();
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

    /// Reads the Animator and moves the pose's clock on by `dt` (blends, hit-stops) without
    /// working out the pose. Called by the FigurePoser every frame after the late step.
    void advance(float dt);
    /// Writes the pose of the latest `advance` into the joints' local rotations and positions,
    /// unless it is there already. What it writes does not depend on how many frames passed
    /// unposed.
    void poseNow();
    /// `advance` and `poseNow` in one, for tools.
    void pose(float dt) {
        advance(dt);
        poseNow();
    }
    /// Whether the joints are posed every frame: the figure was drawn at the last frame drawn,
    /// or one of `posedWhileEnabled` is on.
    [[nodiscard]] bool posedEveryFrame() const;
    /// Called by the renderer as it draws: whether the camera (or the sun's shadow) sees the
    /// figure.
    void setSeen(bool seen) { seen_ = seen; }

    void awake() override;
    void onDestroy() override;
    /// "style", "pose" (the current pose kind's name) and "blendProgress", read-only in effect.
    void reflect(FieldVisitor& v) override;

private:
    /// What the pose of a frame is made of, kept so that it can be worked out later.
    struct Sample {
        FigureStyle style = FigureStyle::Human;
        PoseKind kind = PoseKind::Idle;
        float time = 0, normalized = 0;
        float blend = 1;  ///< 0..1 through the blend from `from_`; 1 = the target alone
        bool operator==(const Sample&) const = default;
    };

    [[nodiscard]] Animator* findAnimator();
    [[nodiscard]] PoseKind kindOf(const Animator& animator);
    /// Works out `shown_` from `sample_` if it is not up to date.
    void evaluate();
    void apply(const Pose& pose);

    std::array<Ref<Transform>, kJointCount> joints_{};
    std::array<JointRest, kJointCount> rest_{};
    Ref<Animator> animator_;
    std::string lastState_;
    const PoseTable::Row* lastRow_ = nullptr;
    const PoseTable* lastTable_ = nullptr;
    Pose from_{};
    Pose shown_{};
    Sample sample_{};
    bool shownValid_ = false;  ///< `shown_` is the pose of `sample_`
    bool applied_ = false;     ///< the joints show `shown_`
    bool seen_ = false;
    PoseKind kind_ = PoseKind::Idle;
    uint64_t lastChange_ = 0;
    float blendElapsed_ = 1e9f;
    float ownTime_ = 0;
    bool posedOnce_ = false;
    float holdLeft_ = 0;
    float lag_ = 0;
};

}  // namespace laga

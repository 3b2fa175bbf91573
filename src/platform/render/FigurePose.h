#pragma once
// Procedural poses of jointed figures: which joints there are, the figure styles, the pose
// kinds that animation states map to, and the pose library itself (a pure function of style,
// kind and time, so tests can check it without a scene).

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/Math.h"

namespace laga {

class Animator;

/// The joints of a figure. `Root` is the figure's own object; `Cloth` and `Hair` are the
/// swinging extras (a sarong hem, a dress, long hair, a shroud's tied top).
enum class Joint : uint8_t {
    Root,
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    UpperArmL,
    LowerArmL,
    HandL,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    FootL,
    UpperLegR,
    LowerLegR,
    FootR,
    Cloth,
    Hair,
};
/// Number of joints in `Joint`.
inline constexpr std::size_t kJointCount = static_cast<std::size_t>(Joint::Hair) + 1;
/// Joint names by index ("Root", "Hips", "UpperArmL", ...).
inline constexpr std::array<std::string_view, kJointCount> kJointNames = {
    "Root",      "Hips",      "Spine",     "Chest",     "Neck",  "Head",      "UpperArmL",
    "LowerArmL", "HandL",     "UpperArmR", "LowerArmR", "HandR", "UpperLegL", "LowerLegL",
    "FootL",     "UpperLegR", "LowerLegR", "FootR",     "Cloth", "Hair"};

/// How a figure looks and moves.
enum class FigureStyle : uint8_t {
    Human,       ///< a villager: walks, fights, emotes
    Pocong,      ///< a shroud-wrapped ghost that hops with its feet bound
    Genderuwo,   ///< a big hairy brute that lumbers and smashes
    Kuntilanak,  ///< a long-haired ghost in white that floats and claws
};
inline constexpr std::array<std::string_view, 4> kFigureStyleNames = {"Human", "Pocong",
                                                                      "Genderuwo", "Kuntilanak"};

/// What a figure is doing, read from its animation state.
enum class PoseKind : uint8_t {
    Idle,
    Run,
    Attack1,
    Attack2,
    Attack3,
    Skill1,
    Skill2,
    Skill3,
    Emot1,
    Emot2,
    Emot3,
    Emot4,
    Knock,
    Hit,
};
inline constexpr std::array<std::string_view, 14> kPoseKindNames = {
    "Idle",   "Run",   "Attack1", "Attack2", "Attack3", "skill1", "skill2",
    "skill3", "emot1", "emot2",   "emot3",   "emot4",   "knock",  "Hit"};

/// A game's table of which pose an animation state shows (the game's own is in
/// content/FigurePoses.h). The engine knows no state names.
struct PoseTable {
    struct Row {
        std::string_view name;  ///< a state name (matched ignoring case) or a bool parameter
        PoseKind kind;
    };
    /// The pose of each state the game names.
    std::span<const Row> states;
    /// For a state with no row: the first bool parameter of these that is true picks the pose.
    std::span<const Row> parameters;
    /// For a state with no row and no parameter true.
    PoseKind otherwise = PoseKind::Idle;

    /// The row of state `state`, ignoring case; null when none names it.
    [[nodiscard]] const Row* find(std::string_view state) const;
    /// The pose for what `animator` shows now.
    [[nodiscard]] PoseKind poseOf(const Animator& animator) const;
};

/// A joint's rest pose: its local position and rotation when the figure was built.
struct JointRest {
    Vec3 position;
    Quat rotation;
};

/// A pose: per joint a rotation applied on top of the rest rotation, and offsets of the root
/// and the hips from their rest positions (a jump, a crouch, a lunge).
struct Pose {
    std::array<Quat, kJointCount> rotation{};
    Vec3 rootOffset{};
    Vec3 hipsOffset{};
};

/// The pose of `style` doing `kind`, `time` seconds into the state whose normalised time
/// (0..1 over its length) is `normalized`. Looping kinds (Idle, Run, the dance) follow `time`;
/// one-shot kinds (attacks, skills, bows, knock) follow `normalized`.
Pose evaluatePose(FigureStyle style, PoseKind kind, float time, float normalized);

/// `a` blended toward `b` by `t` (0..1) joint by joint.
Pose blendPoses(const Pose& a, const Pose& b, float t);

/// The largest angle, degrees, between the same joint in two poses.
float maxJointAngle(const Pose& a, const Pose& b);

}  // namespace laga

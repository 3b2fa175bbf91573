/*
 * Computes a figure's joint rotations and its root and hips offsets for a given style and pose
 * kind. evaluatePose picks the style's function, which either fills an EPose from sine formulas of
 * `time` or samples keyframes at the normalised time. Keyframes are written as Euler angles,
 * turned into QKeys on first use and kept in function-local statics; nothing else is remembered
 * between calls, so equal arguments give equal poses. PoseTable chooses the pose kind from an
 * Animator, while blendPoses and maxJointAngle work on finished poses.
 */
#include "platform/render/FigurePose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/Animator.h"

namespace laga {

// Angles below are Euler degrees (x, y, z) per joint, applied on top of the rest pose (keyed
// poses are turned into rotations once, when first used; see QKeys):
//  - a limb hanging from its joint swings forward with negative x and back with positive x;
//  - knees bend with positive x on the lower leg, elbows with negative x on the lower arm;
//  - the spine, neck and head lean forward with positive x; y turns toward the figure's right;
//  - the right arm lifts sideways with positive z, the left with negative z (`arms` mirrors).

namespace {

// One full turn in radians: `std::sin(t * kTau / p)` repeats each time t grows by p.
constexpr float kTau = 6.2831853f;

std::size_t idx(Joint j) {
    return static_cast<std::size_t>(j);
}

/// A pose written as Euler angles, so keyframes can turn past 180 degrees (spins).
struct EPose {
    // A joint that is never set keeps zero angles, which is its rest pose.
    std::array<Vec3, kJointCount> e{};
    Vec3 root{}, hips{};

    // Replaces all three angles, so a later call for the same joint wins and any angle left out
    // becomes 0 instead of keeping its earlier value. The poses built on top of guard() rely on
    // this to override single joints.
    EPose& j(Joint joint, float x, float y = 0, float z = 0) {
        e[idx(joint)] = {x, y, z};
        return *this;
    }
    /// Both upper arms: the right one as given, the left one mirrored.
    EPose& arms(float x, float y, float z) {
        // Mirroring keeps x and negates y and z: arms(-15, 0, 85) lifts the right arm by z 85 and
        // the left by z -85.
        j(Joint::UpperArmR, x, y, z);
        return j(Joint::UpperArmL, x, -y, -z);
    }
    EPose& forearms(float x, float y = 0, float z = 0) {
        j(Joint::LowerArmR, x, y, z);
        return j(Joint::LowerArmL, x, -y, -z);
    }
    EPose& legs(float x, float y = 0, float z = 0) {
        j(Joint::UpperLegR, x, y, z);
        return j(Joint::UpperLegL, x, -y, -z);
    }
    EPose& knees(float x) {
        j(Joint::LowerLegR, x);
        return j(Joint::LowerLegL, x);
    }
    EPose& rootAt(float x, float y, float z) {
        root = {x, y, z};
        return *this;
    }
    EPose& hipsAt(float x, float y, float z) {
        hips = {x, y, z};
        return *this;
    }
};

// Blends the angles themselves, so whole turns survive: halfway from 0 to -360 is -180, while as
// rotations the two ends would be the same and nothing would turn.
EPose lerpE(const EPose& a, const EPose& b, float t) {
    EPose r;
    for (std::size_t i = 0; i < kJointCount; ++i) r.e[i] = lerp(a.e[i], b.e[i], t);
    r.root = lerp(a.root, b.root, t);
    r.hips = lerp(a.hips, b.hips, t);
    return r;
}

float smooth(float t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

using Keys = std::vector<std::pair<float, EPose>>;

/// A rotation of `e` Euler degrees; a joint turned about one axis only (most of them) or not
/// at all costs one sine and cosine or none, with the same result as `Quat::euler`.
Quat rotationOf(Vec3 e) {
    const bool x = e.x != 0, y = e.y != 0, z = e.z != 0;
    if (!x && !y && !z) return Quat::identity();
    if (x && !y && !z) {
        // A quaternion holds the half angle: 90 degrees about x gives a sine and a cosine of 45
        // degrees, both about 0.707.
        const float h = e.x * kDegToRad * 0.5f;
        return {std::sin(h), 0, 0, std::cos(h)};
    }
    if (!x && y && !z) {
        const float h = e.y * kDegToRad * 0.5f;
        return {0, std::sin(h), 0, std::cos(h)};
    }
    if (!x && !y && z) {
        const float h = e.z * kDegToRad * 0.5f;
        return {0, 0, std::sin(h), std::cos(h)};
    }
    return Quat::euler(e);
}

// The count of whole turns is lost here, since a rotation by 360 degrees looks like none. Any
// blend that must keep its turns has to happen on the EPose before this call.
Pose toPose(const EPose& p) {
    Pose out;
    for (std::size_t i = 0; i < kJointCount; ++i) out.rotation[i] = rotationOf(p.e[i]);
    out.rootOffset = p.root;
    out.hipsOffset = p.hips;
    return out;
}

/// Keyframes prebuilt as rotations. Between two keys the eased blend is held as rotations at
/// even steps no more than kStepDegrees of any Euler angle apart, so that a turn of more than
/// half a circle (a spin, an arm swung up over the head) keeps its way round; the pose of a
/// frame blends the two steps around it in quaternion space.
struct QKeys {
    struct Segment {
        // Normalised times of the two keys that this segment joins.
        float t0 = 0, t1 = 0;
        std::vector<Pose> steps;  // at blend 0, 1/m, ..., 1: m + 1 of them
    };
    float tFirst = 0, tLast = 0;
    Pose first, last;
    std::vector<Segment> segments;
};

// Has to stay well below 180, or the blend between two neighbouring steps could take the other way
// round. A smaller value follows the Euler path more closely but stores more poses.
constexpr float kStepDegrees = 30;

// Keys must come in rising time order, because sample() walks the segments from the front and
// takes the first that ends late enough. An empty list gives no segments and a default pose.
QKeys prebuild(const Keys& keys) {
    QKeys out;
    if (keys.empty()) return out;
    out.tFirst = keys.front().first;
    out.tLast = keys.back().first;
    out.first = toPose(keys.front().second);
    out.last = toPose(keys.back().second);
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const auto& [t0, p0] = keys[i];
        const auto& [t1, p1] = keys[i + 1];
        // The widest change of any single angle sets the step count for the whole segment. Root
        // and hips offsets are left out, as they run in a straight line and come out the same with
        // any number of steps.
        float widest = 0;
        for (std::size_t j = 0; j < kJointCount; ++j) {
            const Vec3 d = p1.e[j] - p0.e[j];
            widest = std::max({widest, std::abs(d.x), std::abs(d.y), std::abs(d.z)});
        }
        // Three turns (0 to 1080 degrees) give m = 36 and so 37 poses. Two equal keys give a width
        // of 0, and the minimum of 1 keeps the division by m below valid.
        const int m = std::max(1, static_cast<int>(std::ceil(widest / kStepDegrees)));
        QKeys::Segment seg{t0, t1, {}};
        // Both ends are included, so the last step of one segment is the same pose as the first
        // step of the next and there is no jump at a key.
        for (int k = 0; k <= m; ++k)
            seg.steps.push_back(
                toPose(lerpE(p0, p1, static_cast<float>(k) / static_cast<float>(m))));
        out.segments.push_back(std::move(seg));
    }
    return out;
}

Pose mix(const Pose& a, const Pose& b, float t) {
    Pose r;
    for (std::size_t i = 0; i < kJointCount; ++i)
        r.rotation[i] = nlerp(a.rotation[i], b.rotation[i], t);
    r.rootOffset = lerp(a.rootOffset, b.rootOffset, t);
    r.hipsOffset = lerp(a.hipsOffset, b.hipsOffset, t);
    return r;
}

/// The keyframed pose at normalised time `n`, easing in and out of every key.
Pose sample(const QKeys& keys, float n) {
    // With one key, or none, there is nothing to blend.
    if (keys.segments.empty() && keys.tFirst == keys.tLast) return keys.first;
    n = clamp01(n);
    if (n <= keys.tFirst) return keys.first;
    for (const QKeys::Segment& seg : keys.segments) {
        // A time exactly on a key belongs to the segment that ends there; the check against tFirst
        // above ensures n lies past the start of the first one.
        if (n > seg.t1) continue;
        // The floor on the length prevents a division by zero when two keys share a time. In
        // attack1, n = 0.355 is a quarter of the way from 0.3 to 0.52, which eases to s = 0.156.
        const float s = smooth((n - seg.t0) / std::max(seg.t1 - seg.t0, 1e-4f));
        const int m = static_cast<int>(seg.steps.size()) - 1;
        const float at = s * static_cast<float>(m);
        // At s = 1 the index would be m, and k + 1 would run past the steps; the clamp uses the
        // last pair with a blend of 1 instead. Continuing the attack1 example, its widest change
        // of 100 degrees gives m = 4, so `at` is 0.625 and steps 0 and 1 are mixed at 0.625.
        const int k = std::clamp(static_cast<int>(at), 0, m - 1);
        return mix(seg.steps[static_cast<std::size_t>(k)],
                   seg.steps[static_cast<std::size_t>(k + 1)], at - static_cast<float>(k));
    }
    // Reached only when n lies after the last key.
    return keys.last;
}

// ---------------------------------------------------------------- human

EPose guard() {
    // The fighting stance, right leg forward and left leg back. Human attacks, skills and the hit
    // reaction begin and end in it, apart from whole turns of the root, so they follow one another
    // without a jump.
    EPose p;
    p.j(Joint::UpperArmR, -35, 0, 15).j(Joint::LowerArmR, -55);
    p.j(Joint::UpperArmL, -30, 0, -15).j(Joint::LowerArmL, -75);
    p.j(Joint::Spine, 6).j(Joint::UpperLegR, -12).j(Joint::LowerLegR, 18);
    p.j(Joint::UpperLegL, 10).j(Joint::LowerLegL, 12);
    p.hipsAt(0, -0.03f, 0);
    return p;
}

// The sines run at unrelated rates (breathing repeats every 3.2, the neck's turn about every 14),
// so the idle has no short, visible loop.
EPose humanIdle(float t) {
    const float b = std::sin(t * kTau / 3.2f);
    EPose p;
    p.j(Joint::Spine, 1.5f * b).j(Joint::Chest, 1.0f * b);
    // The head tips against the spine's 1.5 * b, which keeps the gaze steadier while the torso
    // breathes.
    p.j(Joint::Neck, 0, 5 * std::sin(t * 0.45f)).j(Joint::Head, -1.5f * b);
    p.j(Joint::UpperArmR, -3, 0, 7 + b).j(Joint::UpperArmL, -3, 0, -7 - b).forearms(-12);
    p.legs(-2).knees(3).hipsAt(0.006f * std::sin(t * 0.7f), 0.004f * b, 0);
    p.j(Joint::Cloth, 0.5f * b);
    return p;
}

// One cycle of 0.66 is two steps; the left leg repeats the right one's motion half a cycle later.
EPose humanRun(float t) {
    const float ph = t * kTau / 0.66f;
    const float s = std::sin(ph), c = std::cos(ph);
    EPose p;
    // A sarong keeps the stride short; the knees lift the feet instead.
    p.j(Joint::UpperLegR, -30 * s).j(Joint::UpperLegL, 30 * s);
    // The knee folds only while its thigh swings forward: c is positive while -30 * s is falling.
    // It peaks at 12 + 72 = 84 degrees in mid-swing and stays at 12 while the leg travels back.
    p.j(Joint::LowerLegR, 12 + 72 * std::max(0.0f, c));
    p.j(Joint::LowerLegL, 12 + 72 * std::max(0.0f, -c));
    p.j(Joint::FootR, -12 * std::max(0.0f, c)).j(Joint::FootL, -12 * std::max(0.0f, -c));
    // The sign is opposite to the thigh's on the same side, so each arm swings against its leg.
    p.j(Joint::UpperArmR, 42 * s, 0, 8).j(Joint::UpperArmL, -42 * s, 0, -8).forearms(-78);
    p.j(Joint::Spine, 12).j(Joint::Chest, 0, -10 * s).j(Joint::Head, -7, 8 * s);
    p.j(Joint::Cloth, -6 - 3 * std::abs(s));  // the hem swings forward over the knees
    // The absolute value rises twice per cycle, once for each step, moving the hips between -0.035
    // and 0.01.
    p.hipsAt(0, 0.045f * std::abs(s) - 0.035f, 0);
    return p;
}

const QKeys& attack1() {  // a flat slash from right to left
    // Built by the first call and kept for the rest of the run, so later frames only sample it and
    // the returned reference stays valid. The other keyframed motions use the same pattern.
    static const QKeys keys = prebuild([] {
        EPose wind = guard();
        wind.j(Joint::Chest, 0, 40).j(Joint::Head, 0, -30);
        wind.j(Joint::UpperArmR, -60, 30, 80).j(Joint::LowerArmR, -60);
        EPose strike = guard();
        strike.j(Joint::Chest, 5, -45).j(Joint::Head, 0, 35);
        strike.j(Joint::UpperArmR, -85, -70, 10).j(Joint::LowerArmR, -5);
        strike.j(Joint::UpperLegR, -30).j(Joint::LowerLegR, 35).j(Joint::UpperLegL, 20);
        strike.hipsAt(0, -0.08f, 0.05f);
        // Keying the strike twice holds it from 0.52 to 0.75 before the arm returns.
        return Keys{{0, guard()}, {0.3f, wind}, {0.52f, strike}, {0.75f, strike}, {1, guard()}};
    }());
    return keys;
}

const QKeys& attack2() {  // an overhead chop
    static const QKeys keys = prebuild([] {
        EPose raise = guard();
        raise.j(Joint::Spine, -12).j(Joint::Chest, -5, 10).j(Joint::Head, -5);
        // From guard's -35 to -175 the arm travels 140 degrees forward and up, stored as 5 steps.
        // Blending Euler angles makes it pass in front of the body.
        raise.j(Joint::UpperArmR, -175, 0, 5).j(Joint::LowerArmR, -50);
        raise.j(Joint::UpperArmL, -60, 0, -20).j(Joint::LowerArmL, -60);
        EPose chop = guard();
        chop.j(Joint::Spine, 30).j(Joint::Chest, 10).j(Joint::Head, -20);
        chop.j(Joint::UpperArmR, -55, -10, 0).j(Joint::LowerArmR, -5);
        chop.j(Joint::UpperLegR, -40).j(Joint::LowerLegR, 45);
        chop.j(Joint::UpperLegL, 25).j(Joint::LowerLegL, 15);
        chop.hipsAt(0, -0.14f, 0.1f);
        return Keys{{0, guard()}, {0.35f, raise}, {0.58f, chop}, {0.8f, chop}, {1, guard()}};
    }());
    return keys;
}

const QKeys& attack3() {  // a spin on the spot into a straight thrust
    static const QKeys keys = prebuild([] {
        EPose coil = guard();
        coil.j(Joint::Chest, 5, 60).j(Joint::Head, 0, -45);
        coil.j(Joint::UpperArmR, -70, -60, 0).j(Joint::LowerArmR, -80);
        coil.knees(30).legs(-15).hipsAt(0, -0.1f, 0);
        EPose spun = coil;
        // Looks the same as `coil` but lies one full turn further on; the difference of -360
        // degrees is what makes the figure spin, in 12 steps.
        spun.j(Joint::Root, 0, -360);
        EPose thrust = guard();
        // The later keys have to repeat the -360. With a root angle of 0 here the figure would
        // spin back during the thrust.
        thrust.j(Joint::Root, 0, -360).j(Joint::Chest, 0, -25).j(Joint::Spine, 15);
        thrust.j(Joint::UpperArmR, -95, 5, 0).j(Joint::LowerArmR, 0);
        thrust.j(Joint::UpperLegR, -45).j(Joint::LowerLegR, 40).j(Joint::UpperLegL, 30);
        thrust.hipsAt(0, -0.12f, 0.2f);
        EPose done = guard();
        done.j(Joint::Root, 0, -360);
        return Keys{{0, guard()},    {0.22f, coil},   {0.42f, spun},
                    {0.58f, thrust}, {0.78f, thrust}, {1, done}};
    }());
    return keys;
}

const QKeys& skill1() {  // whirlwind: three turns with the arms flung out
    static const QKeys keys = prebuild([] {
        EPose out;
        out.arms(-15, 0, 85).forearms(-10).legs(-20).knees(35).hipsAt(0, -0.12f, 0);
        out.j(Joint::Spine, 10).j(Joint::Cloth, -25);
        EPose spun = out;
        // Three turns between 0.15 and 0.85, eased, so the spin is fastest halfway.
        spun.j(Joint::Root, 0, 1080);
        EPose done = guard();
        // Keeps the 1080 so that the last segment only lowers the arms into guard and does not
        // unwind the turns.
        done.j(Joint::Root, 0, 1080);
        return Keys{{0, guard()}, {0.15f, out}, {0.85f, spun}, {1, done}};
    }());
    return keys;
}

const QKeys& skill2() {  // leap and ground slam
    static const QKeys keys = prebuild([] {
        // Starts from the rest pose, not from guard(), so joints not named here go to zero and
        // return to the stance in the last segment.
        EPose crouch;
        crouch.legs(-70).knees(100).j(Joint::FootR, -30).j(Joint::FootL, -30);
        crouch.j(Joint::Spine, 35).arms(50, 0, 10).forearms(-20).hipsAt(0, -0.3f, 0);
        EPose air;
        air.arms(-175, 0, 15).forearms(-20).legs(-50).knees(80).j(Joint::Spine, -10);
        air.j(Joint::Cloth, 20).rootAt(0, 0.9f, 0.2f);
        EPose slam;
        slam.legs(-75).knees(105).j(Joint::Spine, 45).j(Joint::Head, -25);
        // The root's 0.25 forward is given up again on the way to guard, so the motion ends at the
        // offset where it began.
        slam.arms(-80, 0, 10).forearms(0).hipsAt(0, -0.32f, 0).rootAt(0, 0, 0.25f);
        return Keys{{0, guard()}, {0.22f, crouch}, {0.45f, air},
                    {0.6f, slam}, {0.82f, slam},   {1, guard()}};
    }());
    return keys;
}

const QKeys& skill3() {  // a high front kick
    static const QKeys keys = prebuild([] {
        EPose chamber;
        chamber.j(Joint::UpperLegR, -95).j(Joint::LowerLegR, 110).j(Joint::Spine, -5);
        chamber.j(Joint::UpperArmR, -40, 0, 30).j(Joint::UpperArmL, -60, 0, -30).forearms(-80);
        chamber.j(Joint::UpperLegL, 5).j(Joint::LowerLegL, 10).hipsAt(0, 0.02f, 0);
        EPose kick;
        // The thigh barely moves from the chamber's -95; the kick comes from the knee opening from
        // 110 to 0. Reusing `chamber` afterwards folds the leg back the same way.
        kick.j(Joint::UpperLegR, -100, 0, 10).j(Joint::LowerLegR, 0).j(Joint::FootR, -20);
        kick.j(Joint::Spine, -22).j(Joint::Chest, 0, -15).j(Joint::Head, 10);
        kick.arms(10, 0, 60).forearms(-20).j(Joint::UpperLegL, 8).j(Joint::LowerLegL, 12);
        kick.j(Joint::Cloth, -30);
        return Keys{{0, guard()}, {0.28f, chamber}, {0.48f, kick},
                    {0.7f, kick}, {0.85f, chamber}, {1, guard()}};
    }());
    return keys;
}

EPose humanWave(float t) {
    // Starts from the idle and overrides the right arm, head and chest, so the spine, neck and
    // left arm keep their idle motion.
    EPose p = humanIdle(t);
    p.j(Joint::UpperArmR, -5, 0, 155).j(Joint::LowerArmR, -10, 0, 25 * std::sin(t * 9));
    p.j(Joint::Head, 0, 0, -6).j(Joint::Chest, 0, 0, -3);
    return p;
}

EPose humanDance(float t) {
    const float b = t * kTau / 0.9f;
    const float s = std::sin(b);
    EPose p;
    // The cosine's absolute value makes the hips bob twice for each side-to-side sway of 0.9.
    p.hipsAt(0.05f * s, -0.04f + 0.02f * std::abs(std::cos(b)), 0);
    p.j(Joint::Spine, 0, 0, -6 * s).j(Joint::Chest, 0, 12 * s, 4 * s);
    p.j(Joint::UpperArmR, -40, 0, 50 + 15 * s).j(Joint::LowerArmR, -90 + 20 * std::sin(2 * b));
    p.j(Joint::HandR, 0, 0, 40 * std::sin(2 * b));
    // The 15 * s has the same sign as on the right arm, so the arms sway to one side together
    // instead of mirroring each other; arms() could not express this.
    p.j(Joint::UpperArmL, -40, 0, -50 + 15 * s).j(Joint::LowerArmL, -90 - 20 * std::sin(2 * b));
    p.j(Joint::HandL, 0, 0, -40 * std::sin(2 * b));
    p.j(Joint::UpperLegR, -30 * std::max(0.0f, s)).j(Joint::LowerLegR, 10 + 40 * std::max(0.0f, s));
    p.j(Joint::UpperLegL, -30 * std::max(0.0f, -s))
        .j(Joint::LowerLegL, 10 + 40 * std::max(0.0f, -s));
    // Half the rate of the other motions: the body's turn takes two sways (1.8) to repeat.
    p.j(Joint::Head, 0, -8 * s, 8 * s).j(Joint::Root, 0, 15 * std::sin(b / 2));
    p.j(Joint::Cloth, 0, 0, 8 * s);
    return p;
}

const QKeys& humanSalam() {  // hands together, a bow, and up again
    static const QKeys keys = prebuild([] {
        EPose hands;
        hands.arms(-35, 0, -10).forearms(-95, -40, 0);
        EPose bow = hands;
        bow.j(Joint::Spine, 35).j(Joint::Chest, 10).j(Joint::Neck, 10).hipsAt(0, 0, -0.05f);
        // Begins at rest but ends with the hands still together, so lowering them is left to
        // whatever pose is blended in next.
        return Keys{{0, EPose{}}, {0.25f, hands}, {0.5f, bow}, {0.75f, bow}, {1, hands}};
    }());
    return keys;
}

EPose humanCheer(float t) {
    const float wave = std::sin(t * kTau / 0.7f);
    // Only the positive half of the wave lifts the figure. At wave = 1 the root is at 0.3 with
    // straight knees; at 0 or below it is grounded with the knees at 35.
    const float h = std::max(0.0f, wave);
    const float land = 1 - h;
    EPose p;
    p.rootAt(0, 0.3f * h, 0);
    p.legs(-20 * land).knees(35 * land).hipsAt(0, -0.06f * land, 0);
    p.arms(-10, 0, 160 + 10 * wave).forearms(-15 + 10 * std::sin(t * 4));
    p.j(Joint::Head, -15).j(Joint::Cloth, -10 * h);
    return p;
}

EPose humanKnock(float t) {
    EPose p;
    // Tipped the opposite way from the other styles, which use +90.
    p.j(Joint::Root, -90).rootAt(0, 0.13f, 0);
    p.j(Joint::UpperArmR, 0, 0, 70).j(Joint::UpperArmL, 0, 0, -50).j(Joint::LowerArmR, -20);
    p.j(Joint::UpperLegR, -25).j(Joint::LowerLegR, 50).j(Joint::Head, 0, 30);
    // A faint movement of the chest keeps the fallen figure from looking frozen.
    p.j(Joint::Chest, 1.5f * std::sin(t * 1.5f));
    return p;
}

const QKeys& humanHit() {
    static const QKeys keys = prebuild([] {
        EPose hit;
        hit.j(Joint::Spine, -15).j(Joint::Chest, -8).j(Joint::Head, -15);
        hit.arms(20, 0, 25).forearms(-40).hipsAt(0, -0.02f, -0.05f);
        // The recoil takes 0.3 of the time and the recovery the remaining 0.7, so the blow reads
        // as sudden.
        return Keys{{0, guard()}, {0.3f, hit}, {1, guard()}};
    }());
    return keys;
}

// Looping motions take `t` and keyframed ones take `n`, so a caller has to supply both. A kind
// that matches no case gets a default Pose.
Pose human(PoseKind kind, float t, float n) {
    switch (kind) {
        case PoseKind::Idle:
            return toPose(humanIdle(t));
        case PoseKind::Run:
            return toPose(humanRun(t));
        case PoseKind::Attack1:
            return sample(attack1(), n);
        case PoseKind::Attack2:
            return sample(attack2(), n);
        case PoseKind::Attack3:
            return sample(attack3(), n);
        case PoseKind::Skill1:
            return sample(skill1(), n);
        case PoseKind::Skill2:
            return sample(skill2(), n);
        case PoseKind::Skill3:
            return sample(skill3(), n);
        case PoseKind::Emot1:
            return toPose(humanWave(t));
        case PoseKind::Emot2:
            return toPose(humanDance(t));
        case PoseKind::Emot3:
            return sample(humanSalam(), n);
        case PoseKind::Emot4:
            return toPose(humanCheer(t));
        case PoseKind::Knock:
            return toPose(humanKnock(t));
        case PoseKind::Hit:
            return sample(humanHit(), n);
    }
    return {};
}

// ---------------------------------------------------------------- pocong

EPose pocongIdle(float t) {
    EPose p;
    p.j(Joint::Hips, 0, 0, 2.5f * std::sin(t * 1.3f)).j(Joint::Chest, 2 * std::sin(t * 0.9f));
    p.j(Joint::Head, 6, 10 * std::sin(t * 0.35f), 8).j(Joint::Hair, 0, 0, 8 * std::sin(t * 2));
    return p;
}

EPose pocongHop(float t) {
    // The fraction of the current hop, from 0 up to 1 every 0.5: t = 0.6 gives 1.2 - 1 = 0.2.
    const float ph = t / 0.5f - std::floor(t / 0.5f);
    // Half a sine wave is 0 at both ends, so each hop starts and lands on the ground and the wrap
    // of `ph` does not show.
    const float up = std::sin(kPi * ph);
    EPose p;
    p.rootAt(0, 0.32f * up, 0);
    p.j(Joint::Hips, 8 + 6 * std::cos(kTau * ph)).j(Joint::Head, -5, 0, 6);
    p.j(Joint::Hair, -25 * up);
    return p;
}

const QKeys& pocongAttack() {  // rear back, then a hopping head-butt
    static const QKeys keys = prebuild([] {
        EPose back;
        back.j(Joint::Hips, -15).j(Joint::Head, -10).rootAt(0, 0.1f, 0);
        EPose butt;
        butt.j(Joint::Hips, 35).j(Joint::Head, 15).j(Joint::Hair, -30).rootAt(0, 0.25f, 0.5f);
        EPose land;
        land.j(Joint::Hips, 30).j(Joint::Head, 10).rootAt(0, 0, 0.5f);
        // The lunge reaches 0.5 forward, and the last segment draws the root back to zero.
        return Keys{{0, EPose{}}, {0.3f, back}, {0.5f, butt}, {0.7f, land}, {1, EPose{}}};
    }());
    return keys;
}

const QKeys& pocongSpin() {  // a spinning ram
    static const QKeys keys = prebuild([] {
        EPose crouch;
        crouch.j(Joint::Hips, 10).rootAt(0, 0, 0);
        EPose spin;
        spin.j(Joint::Root, 0, 360).j(Joint::Hips, 20).rootAt(0, 0.35f, 0.4f);
        EPose land;
        land.j(Joint::Root, 0, 360).rootAt(0, 0, 0.4f);
        // Ends on `land` and not on the rest pose, so at n = 1 the root is still 0.4 forward and
        // the full turn is never unwound.
        return Keys{{0, EPose{}}, {0.2f, crouch}, {0.55f, spin}, {0.75f, land}, {1, land}};
    }());
    return keys;
}

// The attack and skill kinds share two motions. Kinds without a case, such as Hit and the emotes,
// show the idle.
Pose pocong(PoseKind kind, float t, float n) {
    switch (kind) {
        case PoseKind::Run:
            return toPose(pocongHop(t));
        case PoseKind::Attack1:
        case PoseKind::Attack3:
        case PoseKind::Skill1:
        case PoseKind::Skill3:
            return sample(pocongAttack(), n);
        case PoseKind::Attack2:
        case PoseKind::Skill2:
            return sample(pocongSpin(), n);
        case PoseKind::Knock: {
            EPose p;
            p.j(Joint::Root, 90).rootAt(0, 0.18f, 0);
            return toPose(p);
        }
        default:
            return toPose(pocongIdle(t));
    }
}

// ---------------------------------------------------------------- genderuwo

EPose genderuwoIdle(float t) {
    const float b = std::sin(t * kTau / 2.4f);
    EPose p;
    // The hunch of 20 + 10 degrees is nearly undone by the neck and head (-15 and -10), so the
    // face still looks ahead.
    p.j(Joint::Spine, 20).j(Joint::Chest, 10 + 3 * b).j(Joint::Neck, -15).j(Joint::Head, -10);
    p.arms(-10 + 4 * b, 0, 12).forearms(-20).legs(-20).knees(25).hipsAt(0, -0.08f, 0);
    p.j(Joint::Hair, 2 * b);
    return p;
}

EPose genderuwoLumber(float t) {
    const float ph = t * kTau / 0.95f;
    const float s = std::sin(ph), c = std::cos(ph);
    EPose p;
    p.j(Joint::UpperLegR, -30 * s).j(Joint::UpperLegL, 30 * s);
    p.j(Joint::LowerLegR, 20 + 40 * std::max(0.0f, c))
        .j(Joint::LowerLegL, 20 + 40 * std::max(0.0f, -c));
    // The hips rise once per step, while the roll goes left and right once per two steps, which
    // gives the heavy sway.
    p.hipsAt(0, -0.1f + 0.06f * std::abs(s), 0).j(Joint::Root, 0, 0, 5 * s);
    p.j(Joint::Spine, 28).j(Joint::Chest, 0, -12 * s).j(Joint::Neck, -20);
    p.j(Joint::UpperArmR, 45 * s, 0, 15).j(Joint::UpperArmL, -45 * s, 0, -15).forearms(-30);
    return p;
}

const QKeys& genderuwoSmash() {  // both fists up, then down together
    static const QKeys keys = prebuild([] {
        EPose up;
        up.arms(-170, 0, 25).forearms(-30).j(Joint::Spine, -10).j(Joint::Chest, -10);
        up.hipsAt(0, -0.02f, 0).j(Joint::Head, -10);
        EPose down;
        down.arms(-50, 0, 10).forearms(-5).j(Joint::Spine, 50).j(Joint::Head, -30);
        down.legs(-35).knees(50).hipsAt(0, -0.25f, 0.15f);
        // At time 0 the breathing sine is 0, so the smash starts and ends in the middle of the
        // idle's small movement and joins it with little difference.
        return Keys{
            {0, genderuwoIdle(0)}, {0.35f, up}, {0.55f, down}, {0.8f, down}, {1, genderuwoIdle(0)}};
    }());
    return keys;
}

const QKeys& genderuwoSwipe() {  // a wide backhand
    static const QKeys keys = prebuild([] {
        EPose wind = genderuwoIdle(0);
        wind.j(Joint::Chest, 10, 50).j(Joint::UpperArmR, -60, 40, 80).j(Joint::LowerArmR, -40);
        EPose swipe = genderuwoIdle(0);
        // The chest swings from 50 to -50 while the arm sweeps from 40 to -80, so the two turns
        // add up to a wide arc.
        swipe.j(Joint::Chest, 15, -50).j(Joint::UpperArmR, -90, -80, 10).j(Joint::LowerArmR, -5);
        swipe.hipsAt(0, -0.12f, 0.1f);
        return Keys{{0, genderuwoIdle(0)},
                    {0.35f, wind},
                    {0.55f, swipe},
                    {0.8f, swipe},
                    {1, genderuwoIdle(0)}};
    }());
    return keys;
}

Pose genderuwo(PoseKind kind, float t, float n) {
    switch (kind) {
        case PoseKind::Run:
            return toPose(genderuwoLumber(t));
        case PoseKind::Attack1:
        case PoseKind::Attack3:
        case PoseKind::Skill1:
        case PoseKind::Skill3:
            return sample(genderuwoSmash(), n);
        case PoseKind::Attack2:
        case PoseKind::Skill2:
            return sample(genderuwoSwipe(), n);
        // A fixed pose: neither `t` nor `n` affects it.
        case PoseKind::Knock: {
            EPose p;
            p.j(Joint::Root, 90).rootAt(0, 0.35f, 0).arms(-150, 0, 30);
            return toPose(p);
        }
        default:
            return toPose(genderuwoIdle(t));
    }
}

// ---------------------------------------------------------------- kuntilanak

EPose kuntilanakIdle(float t) {
    EPose p;
    // The float varies between 0.24 and 0.36, so the figure never comes down to the ground.
    p.rootAt(0, 0.3f + 0.06f * std::sin(t * 1.7f), 0).j(Joint::Root, 0, 5 * std::sin(t * 0.5f));
    // The hem moves at the float's rate but 1 radian out of phase, so it does not swing in step
    // with the body.
    p.j(Joint::Hips, 0, 0, 2 * std::sin(t)).j(Joint::Cloth, 4 * std::sin(t * 1.7f + 1));
    p.j(Joint::Hair, 3 * std::sin(t * 1.2f)).j(Joint::Head, 8, 0, 12);
    p.arms(-10, 0, 8).forearms(-10);
    return p;
}

EPose kuntilanakGlide(float t) {
    EPose p;
    p.rootAt(0, 0.35f + 0.05f * std::sin(t * 3), 0);
    p.j(Joint::Spine, 18).j(Joint::Head, -12, 0, 8).arms(-75, 0, 8).forearms(-10);
    // Positive x swings hanging parts back, so the hem and hair trail behind the glide and flutter
    // around that angle.
    p.j(Joint::Cloth, 25 + 5 * std::sin(t * 6)).j(Joint::Hair, 35 + 6 * std::sin(t * 5));
    return p;
}

const QKeys& kuntilanakClaw() {  // arms thrown wide, then a crossing swipe as she lunges
    static const QKeys keys = prebuild([] {
        EPose wide;
        wide.j(Joint::UpperArmR, -120, 40, 40).j(Joint::UpperArmL, -120, -40, -40);
        wide.j(Joint::Spine, -15).j(Joint::Head, -20, 0, 20).rootAt(0, 0.5f, 0);
        EPose swipe;
        // Each arm's y changes sign from the wide pose (right 40 to -50, left -40 to 50), which
        // makes the arms cross in front.
        swipe.j(Joint::UpperArmR, -60, -50, 0).j(Joint::UpperArmL, -60, 50, 0);
        swipe.j(Joint::Spine, 30).j(Joint::Hair, 40).j(Joint::Cloth, 30).rootAt(0, 0.25f, 0.5f);
        // Starting and ending in the idle keeps the float height of 0.3; the rest pose would drop
        // her to the ground.
        return Keys{{0, kuntilanakIdle(0)},
                    {0.3f, wide},
                    {0.5f, swipe},
                    {0.75f, swipe},
                    {1, kuntilanakIdle(0)}};
    }());
    return keys;
}

const QKeys& kuntilanakShriek() {  // rises high, head thrown back
    static const QKeys keys = prebuild([] {
        EPose rise;
        rise.rootAt(0, 0.9f, 0).j(Joint::Spine, -20).j(Joint::Head, -40).arms(-20, 0, 70);
        rise.j(Joint::Hair, -10).j(Joint::Cloth, 10);
        EPose dive;
        // Falls from 0.9 back to the idle's height of 0.3 while moving 0.6 forward, so the dive
        // levels out above the ground.
        dive.rootAt(0, 0.3f, 0.6f).j(Joint::Spine, 35).arms(-90, 0, 10).j(Joint::Hair, 45);
        return Keys{{0, kuntilanakIdle(0)},
                    {0.35f, rise},
                    {0.6f, dive},
                    {0.8f, dive},
                    {1, kuntilanakIdle(0)}};
    }());
    return keys;
}

Pose kuntilanak(PoseKind kind, float t, float n) {
    switch (kind) {
        case PoseKind::Run:
            return toPose(kuntilanakGlide(t));
        case PoseKind::Attack1:
        case PoseKind::Attack3:
        case PoseKind::Skill1:
        case PoseKind::Skill3:
            return sample(kuntilanakClaw(), n);
        case PoseKind::Attack2:
        case PoseKind::Skill2:
            return sample(kuntilanakShriek(), n);
        case PoseKind::Knock: {
            EPose p;
            p.j(Joint::Root, 90).rootAt(0, 0.2f, 0).j(Joint::Head, 30);
            return toPose(p);
        }
        default:
            return toPose(kuntilanakIdle(t));
    }
}

std::string lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Ignores case. With duplicate names the first row wins. The pointer refers into `states`, so it
// holds only while that list is left unchanged.
const PoseTable::Row* PoseTable::find(std::string_view state) const {
    const std::string s = lower(state);
    for (const Row& row : states)
        if (lower(row.name) == s) return &row;
    return nullptr;
}

// The current state's name comes first; only if no row matches it are the bool parameters tried,
// in list order, so an earlier row has priority when several are true.
PoseKind PoseTable::poseOf(const Animator& animator) const {
    if (const Row* row = find(animator.currentState())) return row->kind;
    for (const Row& row : parameters)
        if (animator.getBool(row.name)) return row.kind;
    return otherwise;
}

// `time` drives the looping motions and `normalized` the keyframed ones; sample() clamps the
// latter to 0..1.
Pose evaluatePose(FigureStyle style, PoseKind kind, float time, float normalized) {
    switch (style) {
        case FigureStyle::Human:
            return human(kind, time, normalized);
        case FigureStyle::Pocong:
            return pocong(kind, time, normalized);
        case FigureStyle::Genderuwo:
            return genderuwo(kind, time, normalized);
        case FigureStyle::Kuntilanak:
            return kuntilanak(kind, time, normalized);
    }
    return {};
}

Pose blendPoses(const Pose& a, const Pose& b, float t) {
    Pose out;
    for (std::size_t i = 0; i < kJointCount; ++i)
        out.rotation[i] = nlerp(a.rotation[i], b.rotation[i], t);
    // Clamped, so a blend factor outside 0..1 cannot push the offsets beyond either pose.
    out.rootOffset = lerp(a.rootOffset, b.rootOffset, clamp01(t));
    out.hipsOffset = lerp(a.hipsOffset, b.hipsOffset, clamp01(t));
    return out;
}

// Takes the single worst joint, not a sum. Root and hips offsets are not compared, so two poses
// that differ only in height give 0.
float maxJointAngle(const Pose& a, const Pose& b) {
    float worst = 0;
    for (std::size_t i = 0; i < kJointCount; ++i)
        worst = std::max(worst, angleBetween(a.rotation[i], b.rotation[i]));
    return worst;
}

}  // namespace laga

#include "runner/PlayerBot.h"

#include <limits>
#include <vector>

#include "avatar/StatsOffline.h"
#include "avatar/TP_Controller_Offline.h"
#include "enemies/EnemyAnomali.h"
#include "enemies/EnemyStats.h"
#include "foundation/InputNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/nav/NavWorld.h"

namespace laga {

namespace {

/// Plays the single-player scene through the named inputs only.
class PlayerBot : public FrameDriver {
public:
    void beforeFrame(Scene& scene, Input& input) override {
        auto& controls = input.controls();
        GameObject* player = scene.findWithTag("Player");
        if (!player) return;
        auto* stats = player->getComponent<StatsOffline>();
        auto* mover = player->getComponent<TP_Controller_Offline>();
        const double now = scene.clock().time;

        if (stats && !stats->isKnock && stats->health < kHealBelow && now >= nextHeal_) {
            controls.tap(kHealing);
            nextHeal_ = now + kHealEvery;
        }

        GameObject* target = nearestEnemy(scene, player->transform().position());
        if (!target || (stats && stats->isKnock) || !mover || !mover->cameraTransform) {
            controls.setAxis(kHorizontal, 0);
            controls.setAxis(kVertical, 0);
            return;
        }
        const Vec3 at = player->transform().position();
        Vec3 toTarget = target->transform().position() - at;
        toTarget.y = 0;
        const float d = toTarget.length();
        const Vec3 want = toTarget.normalized();
        if (d > kStrikeDistance) {
            steer(controls, *mover->cameraTransform, walkDirection(scene, at, *target, want, now));
            return;
        }
        path_.clear();
        controls.setAxis(kHorizontal, 0);
        controls.setAxis(kVertical, 0);
        controls.tap(kAttack);
        if (now >= nextSkill_) {
            static constexpr std::string_view kSkills[] = {kSkill1, kSkill2, kSkill3};
            controls.tap(kSkills[skillTurn_++ % 3]);
            nextSkill_ = now + kSkillEvery;
        }
        // Face the target while striking: a small nudge toward it turns the avatar.
        if (d > 0.3f && dot(player->transform().forward(), want) < 0.8f)
            steer(controls, *mover->cameraTransform, want);
    }

private:
    /// Where to walk toward `target`: along the navigation mesh's way round houses, fences and
    /// crates (a straight line runs into them and stays there), and sideways for a moment when
    /// the avatar has not got anywhere for a second.
    Vec3 walkDirection(Scene& scene, Vec3 at, const GameObject& target, Vec3 straight, double now) {
        if (now < unstickUntil_) return unstick_;
        if (now >= nextProgressCheck_) {
            const Vec3 moved = at - progressFrom_;
            if (Vec3{moved.x, 0, moved.z}.length() < kStuckBelow && nextProgressCheck_ > 0) {
                unstick_ = Vec3{-straight.z, 0, straight.x} * (unstickSide_++ % 2 ? -1.0f : 1.0f);
                unstickUntil_ = now + kUnstickFor;
                path_.clear();
            }
            progressFrom_ = at;
            nextProgressCheck_ = now + kProgressEvery;
            if (now < unstickUntil_) return unstick_;
        }
        const Vec3 goal = target.transform().position();
        if (now >= nextPath_ || &target != pathTarget_ || distance(goal, pathGoal_) > 1) {
            path_ = NavWorld::of(scene).findPath(at, goal);
            pathTarget_ = &target;
            pathGoal_ = goal;
            nextPath_ = now + kRepathEvery;
        }
        for (const Vec3& corner : path_) {
            Vec3 to = corner - at;
            to.y = 0;
            if (to.length() > kCornerReached) return to.normalized();
        }
        return straight;
    }

    /// Stick input for the world direction `want`, relative to the camera as the movement
    /// reads it.
    static void steer(OnScreenControls& controls, const Transform& camera, Vec3 want) {
        Vec3 forward = camera.forward();
        forward.y = 0;
        forward = forward.normalized();
        controls.setAxis(kHorizontal, dot(want, camera.right()));
        controls.setAxis(kVertical, dot(want, forward));
    }

    /// The nearest living enemy fighter (they pay); an anomaly only when it is close, since it
    /// strikes every second but pays nothing.
    static GameObject* nearestEnemy(Scene& scene, Vec3 from) {
        GameObject* fighter = nullptr;
        GameObject* anomaly = nullptr;
        float fighterDistance = std::numeric_limits<float>::max();
        float anomalyDistance = kAnomalyWorry;
        for (GameObject* e : scene.findAllWithTag("Enemy")) {
            const float d = distance(from, e->transform().position());
            if (auto* s = e->getComponent<EnemyStats>()) {
                if (!s->isDead && d < fighterDistance) {
                    fighterDistance = d;
                    fighter = e;
                }
            } else if (e->getComponent<EnemyAnomali>() && d < anomalyDistance) {
                anomalyDistance = d;
                anomaly = e;
            }
        }
        return anomaly ? anomaly : fighter;
    }

    static constexpr float kStrikeDistance = 1.6f;  ///< units: close enough to swing
    static constexpr float kAnomalyWorry = 4;       ///< units: an anomaly this close is fought
    static constexpr float kHealBelow = 40;         ///< health under which the bot heals
    static constexpr double kHealEvery = 10;        ///< seconds between heal presses
    static constexpr double kSkillEvery = 1.6;      ///< seconds between skills in a fight
    static constexpr double kRepathEvery = 0.25;    ///< seconds between path queries
    static constexpr float kCornerReached = 0.4f;   ///< units: a path corner this close is passed
    static constexpr double kProgressEvery = 1;     ///< seconds between progress checks
    static constexpr float kStuckBelow = 0.25f;     ///< units moved in a check: stuck below it
    static constexpr double kUnstickFor = 0.6;      ///< seconds of sidestep when stuck
    std::vector<Vec3> path_;
    const GameObject* pathTarget_ = nullptr;
    Vec3 pathGoal_;
    double nextPath_ = 0;
    Vec3 progressFrom_;
    double nextProgressCheck_ = 0;
    Vec3 unstick_;
    double unstickUntil_ = 0;
    int unstickSide_ = 0;
    double nextHeal_ = 0;
    double nextSkill_ = 0;
    int skillTurn_ = 0;
};

}  // namespace

std::unique_ptr<FrameDriver> makePlayerBot() {
    return std::make_unique<PlayerBot>();
}

}  // namespace laga

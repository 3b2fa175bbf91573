#include "runner/PlayerBot.h"

#include <limits>

#include "avatar/StatsOffline.h"
#include "avatar/TP_Controller_Offline.h"
#include "enemies/EnemyAnomali.h"
#include "enemies/EnemyStats.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "foundation/InputNames.h"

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
        Vec3 toTarget = target->transform().position() - player->transform().position();
        toTarget.y = 0;
        const float d = toTarget.length();
        const Vec3 want = toTarget.normalized();
        if (d > kStrikeDistance) {
            steer(controls, *mover->cameraTransform, want);
            return;
        }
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
    double nextHeal_ = 0;
    double nextSkill_ = 0;
    int skillTurn_ = 0;
};

}  // namespace

std::unique_ptr<FrameDriver> makePlayerBot() {
    return std::make_unique<PlayerBot>();
}

}  // namespace laga

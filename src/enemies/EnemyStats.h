#pragma once

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace laga {

class StatsUIOffline;

/// An enemy fighter's health, name, damage by hit tag and death. A fallen fighter pays 30
/// coins and one single-player kill, is replaced at once and removed 10 seconds later.
class EnemyStats : public Component {
    LAGA_COMPONENT(EnemyStats)
public:
    std::vector<Ref<ParticleEffect>> hitFx;  ///< 0 melee, 1 "skill1", 2 "skill2"/"skill3"
    float health = 100;                      ///< current health; the bar shows health / 100
    Ref<Image> healthBar;                    ///< the bar over the fighter's head
    Ref<GameObject> HealthUI;                ///< not read by the behaviour
    Ref<GameObject> knockIcon;               ///< shown while dead
    Ref<GameObject> HealthBarUI;             ///< shown while alive
    Ref<Text> nameText;                      ///< shows the fighter's name
    std::string enemyName;                   ///< built at creation
    std::vector<std::string> enemyNames = std::vector<std::string>(5);  ///< base names
    bool isDead = false;                                                ///< set once at 0 health
    Ref<Animator> animator;          ///< the controller on the same object
    Ref<StatsUIOffline> statsLocal;  ///< the heads-up wallet

    /// Coins a fallen fighter pays.
    static constexpr int32_t kReward = 30;
    /// Seconds from death to removal.
    static constexpr float kClearTime = 10;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    /// The damage step with `damage`.
    void TakeDamage(int32_t damage);
    /// Plays hitFx[index] unless dead.
    void DamagedFX(int32_t index);
    /// The death steps.
    void Die();
    /// Waits, then removes the fighter.
    Sequence Clear();

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

}  // namespace laga

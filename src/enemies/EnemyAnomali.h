#pragma once

#include <vector>

#include "enemies/Pursuer.h"
#include "platform/core/Content.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"

namespace laga {

/// An anomaly monster: pursuit, a plain attack once a second, health and death in one. On
/// death it leaves a death effect, is replaced by a random kind at a random point and is
/// removed at once; it pays nothing.
class EnemyAnomali : public Pursuer {
    LAGA_COMPONENT(EnemyAnomali)
public:
    Ref<BoxCollider> hitCollider;  ///< the anomaly's hit volume; its tag is the template's
    std::vector<Ref<ParticleEffect>> hitFx;  ///< 0 melee, 1 "skill1", 2 "skill2"/"skill3"
    float health = 100;                      ///< current health
    Ref<Image> healthBar;                    ///< the anomaly's bar (health / 100)
    TemplateRef deathFX;                     ///< the death effect copied at death
    Ref<Transform> spawnFxDeath;             ///< where the death effect appears

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    Sequence Attack();
    /// The damage step; at 0 health the death steps.
    void TakeDamage(int32_t damage);
    /// Plays hitFx[index] if there is one (also after a killing blow).
    void DamagedFX(int32_t index);
    /// True from the killing blow until the removal at the end of that frame.
    [[nodiscard]] bool dying() const { return dying_; }

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;

protected:
    void startAttack() override { startSequence(Attack()); }

private:
    bool dying_ = false;
};

}  // namespace laga

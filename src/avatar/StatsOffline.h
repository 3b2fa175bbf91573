#pragma once

#include <string>
#include <vector>

#include "avatar/AvatarAction.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace laga {

class Animation_Controller_Offline;
class StatsUIOffline;

/// The single-player avatar's health: hit reactions by tag, knock-down at zero health, the
/// revive 30 seconds later, healing, the avatar's name and its health displays.
class StatsOffline : public Component {
    LAGA_COMPONENT(StatsOffline)
public:
    std::vector<Ref<ParticleEffect>> hitFx;  ///< 0 melee, 1 "skill1", 2 "skill2"/"skill3"
    float health = 100;                      ///< 0 to 100
    Ref<Image> healthBar;                    ///< the avatar's own bar (health / 100)
    Ref<StatsUIOffline> _statsLocal;         ///< the heads-up display, found at creation
    Ref<GameObject> HealthUI;                ///< health widget; its first image is hidden
    Ref<GameObject> healingFx;               ///< active for 8 s after each heal
    Ref<GameObject> knockIcon;               ///< shown exactly while knocked down
    Ref<GameObject> HealthBarUI;             ///< shown exactly while standing
    Ref<Text> nameText;                      ///< shows playerName; hidden at creation
    std::string playerName;                  ///< from the profile at creation
    bool isKnock = false;                    ///< from the knocking blow to the revive
    Ref<Animation_Controller_Offline> anim;  ///< the locomotion driver, found at creation
    Ref<AvatarAction> attack;                ///< the melee combo, told of knock-down and revive
    Ref<Animator> animator;                  ///< the avatar's controller, found at creation

    /// Seconds from knock-down to revive.
    static constexpr float kReviveTime = 30;
    /// Health a heal adds.
    static constexpr float kHealAmount = 30;
    /// Seconds the healing effect stays on.
    static constexpr float kHealingFxTime = 8;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    /// Subtracts `damage` unless knocked down; knocks down at 0.
    void Hit(int32_t damage);
    /// Plays entry `index` of hitFx unless knocked down.
    void DamagedFX(int32_t index);
    /// Heals 30, capped at 100; works while knocked down too, without ending it.
    void Healing();
    /// Hides the healing effect.
    void deleteFxHealing();
    /// The knock-down steps.
    void Knock();

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;

private:
    Sequence Revive();
    void fillBars();
};

}  // namespace laga

#pragma once

#include <string>
#include <vector>

#include "avatar/AvatarAction.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/net/NetworkedComponent.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace laga {

class Animation_Controller;
class KillCall;
class StatsLocal;
namespace net {
class NetAvatar;
}

/// The online avatar's health, hit reactions, knock-down and revive, healing, name, kill count,
/// verified badge and kick. Every client that sees a blow enter a copy's trigger volume
/// broadcasts "Hit" and "DamagedFX" on it, so a blow costs its damage once per such client.
class Stats : public net::NetworkedComponent {
    LAGA_COMPONENT(Stats)
public:
    Ref<net::NetAvatar> _avatar;             ///< gives the ownership flag
    std::vector<Ref<ParticleEffect>> hitFx;  ///< 0 melee, 1 "skill1", 2 "skill2"/"skill3"
    float health = 100;                      ///< synchronised, 0 to 100
    Ref<Image> healthBar;                    ///< the bar over the avatar, on every copy
    Ref<StatsLocal> _statsLocal;             ///< the heads-up display, owning client only
    Ref<GameObject> HealthUI;                ///< widget over the avatar
    Ref<GameObject> healingFx;               ///< shown for 8 s after each heal
    bool verified = false;                   ///< synchronised; written by the server only
    Ref<GameObject> verifiedIcon;            ///< shown exactly while verified
    Ref<GameObject> knockIcon;               ///< shown exactly while knocked down
    Ref<GameObject> HealthBarUI;             ///< shown exactly while standing
    Ref<Text> nameText;                      ///< shows playerName; hidden on the owning client
    std::string playerName;                  ///< synchronised; the owner's profile name
    std::string nameNow;                     ///< the name read at creation (owning client)
    bool isKnock = false;                    ///< synchronised; knock-down to revive
    bool Kick = false;                       ///< synchronised; written by the server only
    bool _reviveInProgress = false;          ///< a revive countdown runs
    Ref<Animation_Controller> anim;          ///< the locomotion driver
    int32_t kill = 0;                        ///< synchronised kill count
    Ref<Text> killText;                      ///< shows kill on every copy
    Ref<KillCall> statsEnemy;                ///< KillCall of the last damaging collider
    Ref<AvatarAction> attack;                ///< the melee combo, locked while knocked down
    Ref<Animator> animator;                  ///< the avatar's controller

    /// Seconds-long steps of the revive countdown.
    static constexpr int kReviveSteps = 30;
    static constexpr float kHealAmount = 30;
    static constexpr float kHealingFxTime = 8;
    static constexpr int32_t kKillCoins = 50;
    /// Seconds after creation (and between repeats) of GetName.
    static constexpr float kNameDelay = 5;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    void Hit(int32_t damage);
    void DamagedFX(int32_t damage);
    void Healing();
    void AddKillOnline();
    /// Broadcasts "AddKillOnline" on this avatar's Stats.
    void AddKill();
    void deleteFxHealing();
    void GetName();
    void KickPlayer();

    /// Seconds left of the running revive countdown (owning client), 0 when none runs.
    [[nodiscard]] int reviveLeft() const { return reviveLeft_; }

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;

private:
    void knockDown();
    Sequence Revive();
    int reviveLeft_ = 0;
    // isKnock seen in the last frame, for the kill feed; true at first, so that a copy made
    // while its owner is down (a late joiner's view) reports nothing.
    bool wasKnocked_ = true;
};

/// Damage and hit-effect index of a hit tag against an online avatar, or false for a tag that
/// deals none.
bool onlineHit(std::string_view tag, int32_t& damage, int32_t& effectIndex);

}  // namespace laga

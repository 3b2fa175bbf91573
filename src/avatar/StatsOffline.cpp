/*
 * Keeps the avatar's health and runs the knock-down cycle. A trigger contact is looked up by tag
 * and goes through Hit, which at zero health sets isKnock and calls Knock. Knock informs the melee
 * action, the animation and the panel, then starts Revive, which restores them after a wait.
 * isKnock is the shared state: it blocks further hits here, and the movement component reads it to
 * stop. update() redraws the displays from health and isKnock, so other methods need only change
 * those two.
 */
#include "avatar/StatsOffline.h"

#include "avatar/Animation_Controller_Offline.h"
#include "avatar/GameOver.h"
#include "foundation/HitTable.h"
#include "foundation/ProfileKeys.h"
#include "foundation/StatsUIOffline.h"
#include "foundation/Wallets.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"

namespace laga {

void StatsOffline::start() {
    animator = gameObject().getComponentRef<Animator>();
    ProfileStore* store = profileOf(*this);
    playerName = store ? store->getString(keys::username, "Guest") : "Guest";
    // A name stored as empty gets past the "Guest" default, so a random one stands in; it is not
    // written back to the profile.
    if (playerName.empty()) playerName = "Player" + std::to_string(random().range(0, 1000));
    gameObject().setName("Player [" + playerName + "]");
    anim = gameObject().getComponentRef<Animation_Controller_Offline>();
    if (auto* hud = scene().findInstance<StatsUIOffline>())
        _statsLocal = hud->refAs<StatsUIOffline>();
    if (nameText) nameText->gameObject().setActive(false);
    if (HealthUI)
        if (auto* image = HealthUI->getComponentInChildren<Image>())
            image->gameObject().setActive(false);
}

void StatsOffline::update() {
    if (HealthBarUI) HealthBarUI->setActive(!isKnock);
    if (knockIcon) knockIcon->setActive(isKnock);
    if (nameText) nameText->text = playerName;
    fillBars();
}

void StatsOffline::fillBars() {
    // The fill is a fraction: health 45 gives 0.45.
    if (healthBar) healthBar->setFillAmount(health / 100);
    if (_statsLocal && _statsLocal->healthBarUI)
        _statsLocal->healthBarUI->setFillAmount(health / 100);
}

void StatsOffline::onTriggerEnter(Collider& other) {
    if (isKnock) return;
    const HitEffect* hit = lookUpHit(other.gameObject().tag());
    if (!hit) return;
    Hit(hit->damage);
    // Damage comes first: if the blow knocks the avatar down, isKnock is already set here and
    // DamagedFX plays nothing.
    DamagedFX(hit->effectIndex);
}

void StatsOffline::Hit(int32_t damage) {
    if (isKnock) return;
    health -= static_cast<float>(damage);
    if (health <= 0) {
        // With health 20, a blow of 35 gives -15, stored as 0. The flag set next turns later blows
        // away, so one knock-down starts one Revive.
        health = 0;
        isKnock = true;
        Knock();
    }
}

void StatsOffline::DamagedFX(int32_t index) {
    if (!isKnock) playHitEffect(hitFx, index);
}

void StatsOffline::Knock() {
    if (attack) attack->setKnocked(true);
    if (anim) {
        anim->isKnock = true;
        // The animation controller returns early while knocked down and would leave the sound as
        // it was, so it is switched off here.
        if (anim->runSound) anim->runSound->setEnabled(false);
    }
    if (auto* over = scene().findInstance<GameOver>(); over && over->gameOverUI)
        over->gameOverUI->setActive(true);
    if (Input* input = scene().service<Input>()) {
        input->setCursorLock(CursorLock::None);
        input->setCursorVisible(true);
    }
    if (animator) animator->setBool("knock", true);
    startSequence(Revive());
}

Sequence StatsOffline::Revive() {
    // Everything below runs only after the wait; until then isKnock stays true and Hit does
    // nothing.
    co_await seconds(kReviveTime);
    isKnock = false;
    health = 100;
    if (animator) animator->setBool("knock", false);
    fillBars();
    if (attack) attack->setKnocked(false);
    if (anim) {
        anim->isKnock = false;
        // Switched on even if the avatar stands still; the animation controller's next update sets
        // it again from IsRunning and the skill state.
        if (anim->runSound) anim->runSound->setEnabled(true);
    }
    if (auto* over = scene().findInstance<GameOver>(); over && over->gameOverUI)
        over->gameOverUI->setActive(false);
    if (Input* input = scene().service<Input>()) {
        // Done on every platform; in touch mode TP_Cam frees the cursor again each frame.
        input->setCursorLock(CursorLock::Locked);
        input->setCursorVisible(false);
    }
}

void StatsOffline::Healing() {
    // From 85 this gives 115, which the last line of the method cuts to 100.
    health += kHealAmount;
    if (healingFx) healingFx->setActive(true);
    // The string has to match the entry in methods(). The healing button's default cooldown of 10
    // s is longer than this delay, so the hide of one heal comes before the next; a cooldown under
    // 8 s could let it cut the next effect short.
    invoke("deleteFxHealing", kHealingFxTime);
    if (health > 100) health = 100;
}

void StatsOffline::deleteFxHealing() {
    if (healingFx) healingFx->setActive(false);
}

void StatsOffline::reflect(FieldVisitor& v) {
    v.refs("hitFx", hitFx);
    v.field("health", health);
    v.ref("healthBar", healthBar);
    v.ref("_statsLocal", _statsLocal);
    v.ref("HealthUI", HealthUI);
    v.ref("healingFx", healingFx);
    v.ref("knockIcon", knockIcon);
    v.ref("HealthBarUI", HealthBarUI);
    v.ref("nameText", nameText);
    v.field("playerName", playerName);
    v.field("isKnock", isKnock);
    v.ref("anim", anim);
    v.ref("attack", attack);
    v.ref("animator", animator);
}

const MethodTable& StatsOffline::methods() const {
    static const MethodTable table = MethodTable()
                                         .add("Hit", &StatsOffline::Hit)
                                         .add("DamagedFX", &StatsOffline::DamagedFX)
                                         .add("Healing", &StatsOffline::Healing)
                                         .add("deleteFxHealing", &StatsOffline::deleteFxHealing)
                                         .add("Knock", &StatsOffline::Knock);
    return table;
}

}  // namespace laga

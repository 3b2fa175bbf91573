/*
 * Carries a blow from the trigger volume to its consequences. onTriggerEnter() looks the tag up
 * and broadcasts the damage, Hit() lowers health on each copy that receives it, and at zero the
 * owning client runs knockDown(), which credits the attacker and starts the Revive() countdown.
 * The credit travels through KillCall to the attacker's Stats, which broadcasts it so that the
 * attacker's own client can pay coins and store the count. update() redraws bars, icons and texts
 * from the synchronised fields every frame, so remote copies need no separate display messages.
 */
#include "online/Stats.h"

#include "avatar/GameOver.h"
#include "foundation/InputNames.h"
#include "foundation/Platform.h"
#include "foundation/ProfileKeys.h"
#include "foundation/StatsLocal.h"
#include "foundation/Wallets.h"
#include "online/Animation_Controller.h"
#include "online/KillCall.h"
#include "online/KillFeed.h"
#include "platform/app/AppControl.h"
#include "platform/input/Input.h"
#include "platform/net/NetAvatar.h"
#include "platform/physics/Collider.h"

namespace laga {

namespace {

// One row of the damage table. Against a full health of 100, "skill1" at 3 needs 34 blows, since
// 33 leave 1; "hit2" at 5 needs 20.
struct OnlineHit {
    std::string_view tag;
    int32_t damage;
    int32_t effectIndex;
};
// Skills hurt less online than in single-player play.
constexpr OnlineHit kOnlineHits[] = {
    {"hit", 3, 0}, {"hit2", 5, 0}, {"skill1", 3, 1}, {"skill2", 5, 2}, {"skill3", 5, 2},
};

void showPanel(Scene& scene, bool on) {
    if (auto* over = scene.findInstance<GameOver>(); over && over->gameOverUI)
        over->gameOverUI->setActive(on);
}

}  // namespace

// Both outputs are written only on a match; for an unknown tag they keep the caller's values.
bool onlineHit(std::string_view tag, int32_t& damage, int32_t& effectIndex) {
    for (const auto& h : kOnlineHits)
        if (h.tag == tag) {
            damage = h.damage;
            effectIndex = h.effectIndex;
            return true;
        }
    return false;
}

// Called on the attacker's collider object by the victim; without a linked Stats the kill is
// dropped.
void KillCall::AddKill() {
    if (stats) stats->AddKill();
}

const MethodTable& KillCall::methods() const {
    static const MethodTable table = MethodTable().add("AddKill", &KillCall::AddKill);
    return table;
}

void Stats::start() {
    _avatar = gameObject().getComponentRef<net::NetAvatar>();
    animator = gameObject().getComponentRef<Animator>();
    anim = gameObject().getComponentRef<Animation_Controller>();
    // Remote copies stop here: their name and kill count arrive as synchronised values, and this
    // machine's profile belongs to a different player.
    if (!isMine()) return;
    ProfileStore* store = profileOf(*this);
    playerName = nameNow = store ? store->getString(keys::username, "") : "";
    kill = store ? store->getInt(keys::kill, 0) : 0;
    invoke("GetName", kNameDelay);
    gameObject().setName("Player [" + playerName + "]");
    if (auto* hud = scene().findInstance<StatsLocal>()) _statsLocal = hud->refAs<StatsLocal>();
    if (nameText) nameText->gameObject().setActive(false);
    if (HealthUI)
        if (auto* image = HealthUI->getComponentInChildren<Image>())
            image->gameObject().setActive(false);
}

void Stats::update() {
    // The kill feed hears of every knock-down this copy sees, by a "Hit" or by the owner's value.
    if (isKnock && !wasKnocked_)
        if (auto* feed = scene().findInstance<KillFeed>()) {
            // With no KillCall on the last collider, or no Stats behind it, the feed gets an empty
            // attacker name.
            Stats* by = statsEnemy ? statsEnemy->stats.get() : nullptr;
            feed->knockedDown(by ? by->playerName : std::string(), playerName);
        }
    // Stored after the comparison, so one knock-down is reported once; the revive sets it back to
    // false and arms the next report.
    wasKnocked_ = isKnock;
    if (HealthBarUI) HealthBarUI->setActive(!isKnock);
    if (knockIcon) knockIcon->setActive(isKnock);
    if (animator) animator->setBool("knock", isKnock);
    if (anim) anim->setEnabled(!isKnock);
    if (nameText) nameText->text = playerName;
    if (killText) killText->text = std::to_string(kill);
    if (verifiedIcon) verifiedIcon->setActive(verified);
    // The fill runs from 0 to 1: health 35 gives 0.35.
    if (healthBar) healthBar->setFillAmount(health / 100);
    if (!isMine()) return;
    if (_statsLocal) {
        if (_statsLocal->healthBarUI) _statsLocal->healthBarUI->setFillAmount(health / 100);
        if (_statsLocal->killTotalTxt) _statsLocal->killTotalTxt->text = std::to_string(kill);
    }
    if (Kick) KickPlayer();
    const Input* input = scene().service<Input>();
    if (input && input->controls().pressed(kHealing)) broadcast("Healing");
}

void Stats::onTriggerEnter(Collider& other) {
    if (isKnock) return;
    int32_t damage = 0, effect = 0;
    if (!onlineHit(other.gameObject().tag(), damage, effect)) return;
    auto* call = other.gameObject().getComponent<KillCall>();
    // Replaced on every damaging contact, even by an empty reference, so an earlier attacker is
    // not credited for a later blow. It is set before the broadcast because the knock-down reads
    // it.
    statsEnemy = call ? call->refAs<KillCall>() : Ref<KillCall>{};
    broadcast("Hit", damage);
    // Follows "Hit" on purpose or not, the order matters: DamagedFX() returns while isKnock is
    // set, so where Hit() has just knocked the avatar down no effect plays.
    broadcast("DamagedFX", effect);
}

// With health 4, a damage of 5 gives -1, which is clamped to 0 and knocks the avatar down; a
// damage of 3 leaves 1 and returns early. Blows that arrive while it is down are ignored.
void Stats::Hit(int32_t damage) {
    if (isKnock) return;
    health -= static_cast<float>(damage);
    if (health > 0) return;
    health = 0;
    isKnock = true;
    knockDown();
}

void Stats::DamagedFX(int32_t damage) {
    // The parameter is an index into hitFx, not an amount, and it arrives by broadcast, so it is
    // checked against the list's size before use.
    if (isKnock || damage < 0 || damage >= static_cast<int32_t>(hitFx.size())) return;
    if (auto& fx = hitFx[damage]) fx->play();
}

void Stats::knockDown() {
    // Several copies can reach this point through Hit(), but only the owner goes on, so the kill
    // is credited once and one countdown runs.
    if (!isMine()) return;
    if (attack) attack->setKnocked(true);
    if (anim) {
        anim->isKnock = true;
        if (anim->runSound) anim->runSound->setEnabled(false);
    }
    showPanel(scene(), true);
    if (statsEnemy) statsEnemy->AddKill();
    if (Platform::Windows)
        if (Input* input = scene().service<Input>()) {
            input->setCursorLock(CursorLock::None);
            input->setCursorVisible(true);
        }
    if (animator) animator->setBool("knock", true);
    if (!_reviveInProgress) startSequence(Revive());
}

// Runs on the owning client as a coroutine: 30 waits of one second, then it undoes what
// knockDown() set. reviveLeft_ ends at 0, the value that means no countdown.
Sequence Stats::Revive() {
    // A second knock-down while the countdown runs does not start another.
    if (_reviveInProgress) co_return;
    _reviveInProgress = true;
    reviveLeft_ = kReviveSteps;
    while (reviveLeft_ > 0) {
        co_await seconds(1);
        reviveLeft_ -= 1;
    }
    // isKnock and health are synchronised, so writing them here also brings the remote copies back
    // up; their update() then switches icons, bar and locomotion.
    isKnock = false;
    health = 100;
    if (animator) animator->setBool("knock", false);
    _reviveInProgress = false;
    if (healthBar) healthBar->setFillAmount(health / 100);
    if (attack) attack->setKnocked(false);
    if (anim) {
        anim->isKnock = false;
        if (anim->runSound) anim->runSound->setEnabled(true);
    }
    showPanel(scene(), false);
    if (Input* input = scene().service<Input>()) {
        input->setCursorLock(CursorLock::Locked);
        input->setCursorVisible(false);
    }
    if (_statsLocal && _statsLocal->healthBarUI)
        _statsLocal->healthBarUI->setFillAmount(health / 100);
}

void Stats::Healing() {
    if (healingFx) healingFx->setActive(true);
    invoke("deleteFxHealing", kHealingFxTime);
    // The effect shows on each copy that receives the call, but only the owner changes health; the
    // others get the synchronised value.
    if (!isMine()) return;
    health += kHealAmount;
    // Health 80 plus 30 would be 110 and is cut to 100.
    if (health > 100) health = 100;
}

void Stats::deleteFxHealing() {
    if (healingFx) healingFx->setActive(false);
}

void Stats::AddKillOnline() {
    kill += 1;
    // Each receiving copy raises its count, but only the attacker's own client pays the coins and
    // writes the profile.
    if (!isMine()) return;
    if (_statsLocal) _statsLocal->AddCoin(kKillCoins);
    if (ProfileStore* store = profileOf(*this)) store->setInt(keys::kill, kill);
}

void Stats::AddKill() {
    // The caller is the victim's client, where this avatar is a remote copy, so the broadcast is
    // needed to reach the client that owns it.
    broadcast("AddKillOnline");
}

void Stats::GetName() {
    playerName = nameNow;
    // nameNow keeps what start() read, so when that was empty the profile is read again every 5
    // seconds.
    if (!nameNow.empty()) return;
    ProfileStore* store = profileOf(*this);
    playerName = store ? store->getString(keys::username, "") : "";
    invoke("GetName", kNameDelay);
}

void Stats::KickPlayer() {
    if (AppControl* app = scene().service<AppControl>()) app->loadScene("KickPage");
}

// A value that other copies must see has to go through synced(). nameNow and _reviveInProgress are
// plain fields because only the owner's logic uses them.
void Stats::reflect(FieldVisitor& v) {
    v.ref("_avatar", _avatar);
    v.refs("hitFx", hitFx);
    v.synced("health", health);
    v.ref("healthBar", healthBar);
    v.ref("_statsLocal", _statsLocal);
    v.ref("HealthUI", HealthUI);
    v.ref("healingFx", healingFx);
    v.synced("verified", verified);
    v.ref("verifiedIcon", verifiedIcon);
    v.ref("knockIcon", knockIcon);
    v.ref("HealthBarUI", HealthBarUI);
    v.ref("nameText", nameText);
    v.synced("playerName", playerName);
    v.field("nameNow", nameNow);
    v.synced("isKnock", isKnock);
    v.synced("Kick", Kick);
    v.field("_reviveInProgress", _reviveInProgress);
    v.ref("anim", anim);
    v.synced("kill", kill);
    v.ref("killText", killText);
    v.ref("statsEnemy", statsEnemy);
    v.ref("attack", attack);
    v.ref("animator", animator);
}

// broadcast() and invoke() refer to methods by string, so a handler used that way must be listed
// here under the same name.
const MethodTable& Stats::methods() const {
    static const MethodTable table = MethodTable()
                                         .add("Hit", &Stats::Hit)
                                         .add("DamagedFX", &Stats::DamagedFX)
                                         .add("Healing", &Stats::Healing)
                                         .add("AddKillOnline", &Stats::AddKillOnline)
                                         .add("AddKill", &Stats::AddKill)
                                         .add("deleteFxHealing", &Stats::deleteFxHealing)
                                         .add("GetName", &Stats::GetName)
                                         .add("KickPlayer", &Stats::KickPlayer);
    return table;
}

}  // namespace laga

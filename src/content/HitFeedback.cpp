#include "content/HitFeedback.h"

#include <algorithm>
#include <cmath>

#include "avatar/StatsOffline.h"
#include "enemies/EnemyAnomali.h"
#include "enemies/EnemyStats.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/FloatingTexts.h"
#include "platform/ui/UiFields.h"

namespace laga::content {

namespace {

/// Every mesh of the figure, the weapons and head decorations included.
void collectMeshes(GameObject& o, std::vector<Ref<MeshRenderer>>& out) {
    for (const auto& c : o.components())
        if (auto* m = dynamic_cast<MeshRenderer*>(c.get())) out.push_back(m->refAs<MeshRenderer>());
    for (GameObject* child : o.children()) collectMeshes(*child, out);
}

/// The reach within which an enemy counts as the one that struck the player.
constexpr float kAttackerReach = 3.5f;

}  // namespace

float HitFeedback::health() const {
    if (player) return player->health;
    if (fighter) return fighter->health;
    if (anomaly) return anomaly->health;
    return 0;
}

void HitFeedback::start() {
    if (figure) collectMeshes(figure->gameObject(), meshes_);
    last_ = health();
}

void HitFeedback::update() {
    const float now = health();
    if (now < last_ - 0.001f) struck(last_ - now);
    last_ = now;
    // The flash is written while it fades and once more as it ends (and at the first frame);
    // between blows the meshes keep the faded colour.
    if (flashLeft_ > 0 || flashPending_) {
        flashPending_ = flashLeft_ > 0;
        flashLeft_ = std::max(0.0f, flashLeft_ - deltaTime());
        const float k = flashSeconds > 0 ? flashLeft_ / flashSeconds : 0;
        const Color c = flashColor.withAlpha(flashColor.a * 0.9f * k);
        for (auto& m : meshes_)
            if (m) m->flash = c;
        if (flashLeft_ <= 0)
            meshes_.erase(
                std::remove_if(meshes_.begin(), meshes_.end(), [](const auto& m) { return !m; }),
                meshes_.end());
    }
}

void HitFeedback::struck(float damage) {
    ++hits_;
    flashLeft_ = flashSeconds;
    if (figure) figure->hitStop(struckStop);
    if (FigureRig* rig = attacker()) rig->hitStop(attackerStop);
    // Numbers step a little to the side in turn, so a quick combo doesn't stack them.
    const float side = static_cast<float>(hits_ % 3 - 1) * 0.35f;
    const Vec3 at = transform().position() + transform().right() * side + Vec3{0, numberHeight, 0};
    const bool big = damage >= 8;
    scene().system<FloatingTexts>().add(FloatingText{
        .position = at,
        .text = std::to_string(static_cast<int>(std::lround(damage))),
        .color = numberColor,
        .size = big ? 40.0f : 30.0f,
        .lifetime = big ? 1.0f : 0.8f,
        .rise = big ? 1.3f : 1.0f,
    });
}

FigureRig* HitFeedback::attacker() const {
    if (!player) {
        GameObject* p = scene().findWithTag("Player");
        return p ? p->getComponentInChildren<FigureRig>() : nullptr;
    }
    GameObject* nearest = nullptr;
    float best = kAttackerReach;
    for (GameObject* e : scene().findAllWithTag("Enemy")) {
        const float d = (e->transform().position() - transform().position()).length();
        if (d <= best) {
            best = d;
            nearest = e;
        }
    }
    return nearest ? nearest->getComponentInChildren<FigureRig>() : nullptr;
}

void HitFeedback::reflect(FieldVisitor& v) {
    v.ref("player", player);
    v.ref("fighter", fighter);
    v.ref("anomaly", anomaly);
    v.ref("figure", figure);
    reflectColor(v, "flashColor", flashColor);
    v.field("flashSeconds", flashSeconds);
    v.field("attackerStop", attackerStop);
    v.field("struckStop", struckStop);
    reflectColor(v, "numberColor", numberColor);
    v.field("numberHeight", numberHeight);
}

}  // namespace laga::content

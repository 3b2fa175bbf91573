#pragma once
// What a blow looks like, on top of the game's own sparks and sounds: the struck figure
// flashes, a damage number rises from it, and the attacker's swing and the struck figure
// freeze for a moment (a hit-stop of the poses only; the game clock runs on). It watches the
// figure's health and changes no rule.

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/FigureRig.h"
#include "platform/render/MeshRenderer.h"

namespace laga {
class EnemyAnomali;
class EnemyStats;
class StatsOffline;
}  // namespace laga

namespace laga::content {

class HitFeedback : public Component {
    LAGA_COMPONENT(HitFeedback)
public:
    /// The health watched: the one of these that is set.
    Ref<StatsOffline> player;
    Ref<EnemyStats> fighter;
    Ref<EnemyAnomali> anomaly;
    /// The figure that flashes and freezes (its meshes are found below it at creation).
    Ref<FigureRig> figure;

    Color flashColor{1, 1, 1, 1};           ///< laid over the figure at the blow, fading
    float flashSeconds = 0.14f;             ///< how long the flash fades
    float attackerStop = 0.09f;             ///< seconds the attacker's swing holds still
    float struckStop = 0.06f;               ///< seconds the struck figure holds still
    Color numberColor{1, 0.92f, 0.45f, 1};  ///< the damage number's colour
    float numberHeight = 1.6f;              ///< where above the figure's feet the number starts

    void start() override;
    void update() override;
    void reflect(FieldVisitor& v) override;

private:
    [[nodiscard]] float health() const;
    void struck(float damage);
    /// The figure whose blow this was: the player for an enemy; for the player, the nearest
    /// enemy within reach.
    [[nodiscard]] FigureRig* attacker() const;

    std::vector<Ref<MeshRenderer>> meshes_;
    float last_ = 0;
    float flashLeft_ = 0;
    bool flashPending_ = true;  ///< the meshes still need the flash written
    int hits_ = 0;
};

}  // namespace laga::content

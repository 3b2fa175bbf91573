/*
 * Turns a press of the healing control into a heal, then ignores the control until readyAt.
 */
#include "avatar/HealingButton.h"

#include "avatar/StatsOffline.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "foundation/InputNames.h"

namespace laga {

void HealingButton::start() {
    if (!stats) stats = gameObject().getComponentRef<StatsOffline>();
}

void HealingButton::update() {
    const Input* input = scene().service<Input>();
    if (!input || !stats || !input->controls().pressed(kHealing) || time() < readyAt) return;
    stats->Healing();
    // With a cooldown of 10, a heal at 42 s blocks presses until 52 s; ignored presses don't
    // extend the wait.
    readyAt = time() + cooldown;
}

void HealingButton::reflect(FieldVisitor& v) {
    v.ref("stats", stats);
    v.field("cooldown", cooldown);
    v.field("readyAt", readyAt);
}

}  // namespace laga

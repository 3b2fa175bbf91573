/*
 * Lets one press of Escape do at most one thing: click a back button or, failing that, close a
 * panel.
 */
#include "content/BackKey.h"

#include "platform/core/Scene.h"
#include "platform/input/Input.h"

namespace laga::content {

void BackKey::update() {
    const Input* input = scene().service<Input>();
    if (!input || !input->getKeyDown(Key::Escape)) return;
    for (auto& b : backButtons)
        if (b && b->interactable && b->isActiveAndEnabled()) {
            b->click();
            return;
        }
    // Searched from the end: with panels 0 and 2 open, the first press closes 2 and the next
    // closes 0.
    for (auto it = panels.rbegin(); it != panels.rend(); ++it)
        if (*it && (*it)->activeSelf()) {
            (*it)->setActive(false);
            return;
        }
}

void BackKey::reflect(FieldVisitor& v) {
    v.refs("panels", panels);
    v.refs("backButtons", backButtons);
}

}  // namespace laga::content

#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"

namespace laga {

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Held on the stack: once a handler has unloaded the scene, `this` is gone too.
    const Ref<GameObject> self = gameObject().ref();
    onClick.invoke(&self);
    return true;
}

void Button::reflect(FieldVisitor& v) {
    v.field("interactable", interactable);
}

}  // namespace laga

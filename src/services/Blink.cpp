/*
 * Every frame queues its own timed hide, and the first to run out switches the object off.
 */
#include "services/Blink.h"

#include "platform/core/GameObject.h"

namespace laga {

void Blink::update() {
    startSequence(HideAfter(blinkTime));
}

Sequence Blink::HideAfter(float wait) {
    co_await seconds(wait);
    gameObject().setActive(false);
}

void Blink::reflect(FieldVisitor& v) {
    v.field("blinkTime", blinkTime);
}

}  // namespace laga

/*
 * Tests the entering collider's own tag, so "hit2" and the skill tags stay silent.
 */
#include "enemies/TungTung.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace laga {

void TungTung::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() == "hit" && audioSource) audioSource->play();
}

}  // namespace laga

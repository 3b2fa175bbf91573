/*
 * Dresses the avatar every frame from its four indices, which `start` loads from the profile only
 * on the owning copy.
 */
#include "cosmetics/Skin.h"

#include "platform/net/NetAvatar.h"

namespace laga {

void Skin::start() {
    _avatar = gameObject().getComponentRef<net::NetAvatar>();
    if (isMine()) readStoredIndices();
}

void Skin::update() {
    applyMaterials();
    applyChangedObjects();
}

void Skin::reflect(FieldVisitor& v) {
    v.ref("_avatar", _avatar);
    reflectLoadout(v, "senjataS", true);
}

}  // namespace laga

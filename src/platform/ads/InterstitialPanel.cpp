/*
 * Adds up the frame time a shown panel has been up and activates the close button, if one is set,
 * at `closeDelay`.
 */
#include "platform/ads/InterstitialPanel.h"

#include "platform/core/GameObject.h"

namespace laga {

void InterstitialPanel::update() {
    shownFor += deltaTime();
    if (shownFor >= closeDelay && closeButton && !closeButton->activeSelf())
        closeButton->setActive(true);
}

void InterstitialPanel::reflect(FieldVisitor& v) {
    v.field("closeDelay", closeDelay);
    v.ref("closeButton", closeButton);
    v.field("shownFor", shownFor);
}

}  // namespace laga

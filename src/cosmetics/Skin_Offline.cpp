/*
 * Loads the stored indices once, then dresses the figure from them on every update.
 */
#include "cosmetics/Skin_Offline.h"

namespace laga {

void Skin_Offline::start() {
    readStoredIndices();
}

void Skin_Offline::update() {
    applyMaterials();
    applyChangedObjects();
}

void Skin_Offline::reflect(FieldVisitor& v) {
    reflectLoadout(v, "senjataS");
}

}  // namespace laga

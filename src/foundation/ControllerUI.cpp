/*
 * Switches the two overlays once from the process-wide flags, which Platform sets in awake and
 * which must be in place before start runs.
 */
#include "foundation/ControllerUI.h"

#include "foundation/Platform.h"

namespace laga {

void ControllerUI::start() {
    // Android is tested first, so it wins when both flags are set.
    if (Platform::Android) {
        if (ControlMobile) ControlMobile->setActive(true);
        if (ControlDekstop) ControlDekstop->setActive(false);
    } else if (Platform::Windows) {
        if (ControlMobile) ControlMobile->setActive(false);
        if (ControlDekstop) ControlDekstop->setActive(true);
    }
}

void ControllerUI::reflect(FieldVisitor& v) {
    v.ref("ControlMobile", ControlMobile);
    v.ref("ControlDekstop", ControlDekstop);
}

}  // namespace laga

/*
 * Turns this object's lower-case settings into the capitalised process-wide flags; a false setting
 * leaves its flag untouched.
 */
#include "foundation/Platform.h"

#include "platform/core/Log.h"

namespace laga {

void Platform::awake() {
    if (android) {
        Android = true;
        log().info("Android");
    }
    if (windows) {
        Windows = true;
        log().info("Windows");
    }
}

void Platform::reflect(FieldVisitor& v) {
    // These two are static, so every instance reports the same values.
    v.field("Android", Android);
    v.field("Windows", Windows);
    v.field("android", android);
    v.field("windows", windows);
}

}  // namespace laga

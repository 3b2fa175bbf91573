/*
 * Passes an image's settings to a field visitor.
 */
#include "platform/ui/Image.h"

#include "platform/ui/UiFields.h"

namespace laga {

void Image::reflect(FieldVisitor& v) {
    reflectColor(v, "color", color);
    float amount = fillAmount_;
    v.field("fillAmount", amount);
    // The setter clamps whatever the visitor left in the copy to 0..1.
    setFillAmount(amount);
    reflectEnum(v, "fillMethod", fillMethod, kFillMethodNames);
    v.field("sprite", sprite);
}

}  // namespace laga

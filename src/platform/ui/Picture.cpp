#include "platform/ui/Picture.h"

#include "platform/ui/UiFields.h"

namespace laga {

void Picture::reflect(FieldVisitor& v) {
    reflectColor(v, "color", color);
    // The pixels aren't a field; their size is, for dumps.
    int32_t width = data ? data->width : 0;
    int32_t height = data ? data->height : 0;
    v.field("width", width);
    v.field("height", height);
}

}  // namespace laga

#pragma once
// A picture made of pixels at run time (an advert's image), drawn in its RectTransform's
// rectangle. Pictures that come with the game's content use `Image` sprites instead.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace laga {

/// Decoded pixels: `width` × `height` RGBA, 8 bits per channel, rows top to bottom.
struct PictureData {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;
};

/// Shows `data` stretched over its rectangle, tinted by `color`; nothing when `data` is null.
class Picture : public Component {
    LAGA_COMPONENT(Picture)
public:
    std::shared_ptr<const PictureData> data;
    Color color = Color::white();

    void reflect(FieldVisitor& v) override;
};

}  // namespace laga

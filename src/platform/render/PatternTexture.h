#pragma once
// Pattern textures on the CPU: a material's pattern painted into a tiling RGBA image, its
// mipmap chain, and the global texture mipmap limit's effect on which level is drawn. The GL
// backend uploads what this makes; tests check it without a display.

#include <cstdint>
#include <vector>

#include "platform/render/Material.h"

namespace laga {

/// An 8-bit RGBA image, rows from the top.
struct TextureImage {
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes.
    std::vector<uint8_t> rgba;

    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    /// The pixel at (x, y) as a colour 0..1.
    [[nodiscard]] Color pixel(int x, int y) const;
};

/// Paints `material`'s pattern into a `size` x `size` image that tiles seamlessly (size a
/// power of two, usually 256). The same material always gives the same image.
TextureImage makePatternTexture(const Material& material, int size = 256);

/// The image halved (2x2 box filter) until 1x1: level 0 is `image` itself.
std::vector<TextureImage> buildMipChain(const TextureImage& image);

/// Number of mip levels of a `width` x `height` texture down to 1x1 (1 for 1x1, 9 for 256).
int mipLevelCount(int width, int height);

/// The first level drawn when `mipmapLimit` top levels are skipped: the limit clamped into
/// 0 .. levelCount - 1 (a texture is never skipped entirely). 0 is full resolution.
int mipBaseLevel(int mipmapLimit, int levelCount);

/// Width or height of level `level` of a `size` texture (never below 1).
int mipSize(int size, int level);

}  // namespace laga

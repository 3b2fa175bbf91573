// Pattern textures: every pattern tiles without a seam, is repeatable, and shows a motif.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/PatternTexture.h"

namespace laga {
namespace {

float diff(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

/// The colour step between columns x and x + 1 (wrapping), averaged down the image.
float columnStep(const TextureImage& img, int x) {
    float sum = 0;
    for (int y = 0; y < img.height; ++y)
        sum += diff(img.pixel(x, y), img.pixel((x + 1) % img.width, y));
    return sum / static_cast<float>(img.height);
}

TEST(PatternTexture, EveryPatternTilesAndIsRepeatable) {
    for (std::size_t p = 0; p < kPatternNames.size(); ++p) {
        SCOPED_TRACE(kPatternNames[p]);
        const Material m{.baseColor = {0.55f, 0.3f, 0.15f, 1},
                         .pattern = static_cast<Pattern>(p),
                         .patternColor = {0.15f, 0.1f, 0.05f, 1},
                         .accentColor = {0.95f, 0.85f, 0.6f, 1},
                         .variant = 1};
        const TextureImage a = makePatternTexture(m, 128);
        ASSERT_EQ(a.rgba.size(), 128u * 128u * 4u);
        EXPECT_EQ(a.rgba, makePatternTexture(m, 128).rgba);
        // A seam shows as a step between the last and first columns bigger than any step
        // inside the tile (motif edges included).
        float inside = 0;
        for (int x = 0; x + 1 < a.width; ++x) inside = std::max(inside, columnStep(a, x));
        EXPECT_LE(columnStep(a, a.width - 1), inside * 1.05f + 0.01f);
    }
}

TEST(PatternTexture, MotifsShowTheirColoursAndVariantsDiffer) {
    Material batik{.baseColor = {0.3f, 0.18f, 0.08f, 1},
                   .pattern = Pattern::Batik,
                   .patternColor = {0.05f, 0.03f, 0.02f, 1},
                   .accentColor = {0.95f, 0.88f, 0.7f, 1}};
    Material plain = batik;
    plain.pattern = Pattern::Plain;
    const TextureImage plainImg = makePatternTexture(plain, 64);
    int light = 0;
    const TextureImage kawung = makePatternTexture(batik, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) light += kawung.pixel(x, y).r > 0.6f ? 1 : 0;
    EXPECT_GT(light, 64 * 64 / 20) << "the cream motif covers a good part of the cloth";
    int plainLight = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) plainLight += plainImg.pixel(x, y).r > 0.6f ? 1 : 0;
    EXPECT_EQ(plainLight, 0);
    for (int v = 1; v < 4; ++v) {
        Material other = batik;
        other.variant = v;
        EXPECT_NE(makePatternTexture(other, 64).rgba, kawung.rgba) << "variant " << v;
    }
}

}  // namespace
}  // namespace laga

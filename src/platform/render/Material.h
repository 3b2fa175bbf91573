#pragma once
// Materials: a colour and a procedural pattern. The backend turns each pattern into a tiling
// texture with mipmaps (see PatternTexture.h); game logic only swaps whole materials.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Color.h"

namespace laga {

/// The procedural pattern painted on a material.
enum class Pattern : uint8_t {
    Plain,    ///< the base colour with a faint cloth grain
    Batik,    ///< wax-resist motifs (variant 0 kawung, 1 parang, 2 truntum, 3 mega mendung)
    Ikat,     ///< tie-dyed diamonds with feathered edges
    Plaid,    ///< checked sarong weave (kotak-kotak); variant 1 stripes across, 2 stripes along
    Songket,  ///< brocade: metallic diamonds and bands on a dark ground
    Wood,     ///< planks with grain
    Thatch,   ///< rows of dry palm leaves or straw
    Leaves,   ///< dense foliage
    Ground,   ///< dirt with pebbles
    Stone,    ///< cobbles or river stones
    Grass,    ///< a lawn of short grass
    Weave,    ///< woven bamboo or rattan (walls, baskets, straw hats)
    Tile,     ///< clay roof tiles
    Fur,      ///< coarse hair
    Knit,     ///< knitted or crocheted cloth (kopiah)
};
inline constexpr std::array<std::string_view, 15> kPatternNames = {
    "Plain",  "Batik", "Ikat",  "Plaid", "Songket", "Wood", "Thatch", "Leaves",
    "Ground", "Stone", "Grass", "Weave", "Tile",    "Fur",  "Knit"};

/// How a surface looks. Shared, immutable once made: `MaterialRef`.
struct Material {
    /// Shown by tools and written by the state dump ("sarung_batik_sogan").
    std::string name;
    /// The ground colour of the pattern.
    Color baseColor{0.8f, 0.8f, 0.8f, 1};
    Pattern pattern = Pattern::Plain;
    /// The main colour of the motif.
    Color patternColor{0.2f, 0.2f, 0.2f, 1};
    /// A second motif colour (dots, gold thread, stripes).
    Color accentColor{0.9f, 0.7f, 0.2f, 1};
    /// Pattern tiles per world unit along the surface; usually 1 to 4.
    float patternScale = 2;
    /// Picks a motif within a pattern (see `Pattern`), 0 and up.
    int32_t variant = 0;
    /// 0 mirror-like .. 1 matte; usually 0.8 for cloth.
    float roughness = 0.8f;
    /// Light of its own, 0..1 (glowing eyes, lanterns).
    float emission = 0;
    /// Drawn from both sides (leaves, cloth tails).
    bool doubleSided = false;
};

using MaterialRef = std::shared_ptr<const Material>;

/// Shares a finished material.
inline MaterialRef makeMaterial(Material material) {
    return std::make_shared<const Material>(std::move(material));
}

/// A colour from 0..255 sRGB-ish bytes, as designers write them.
constexpr Color rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1.0f};
}

}  // namespace laga

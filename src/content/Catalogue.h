#pragma once
// What the four shops sell: each item's name and price, by item index. Item i of a list is
// entry i of the matching look list of Figures.h (sarong and shirt materials, head decorations,
// weapons), so the lists have the same lengths.

#include <cstdint>
#include <span>
#include <string_view>

namespace laga::content {

/// One item of a shop.
struct CatalogueItem {
    std::string_view nama;  ///< the name the shop shows (Indonesian)
    int32_t harga = 0;      ///< price in coins; 0 is free
};

/// Sarongs, by the index of `sarungMaterials()`.
std::span<const CatalogueItem> sarungCatalogue();
/// Clothes, by the index of `bajuMaterials()`.
std::span<const CatalogueItem> bajuCatalogue();
/// Head decorations, by the index of `buildHeadDecoration`.
std::span<const CatalogueItem> kepalaCatalogue();
/// Weapons, by the index of `buildWeapon`.
std::span<const CatalogueItem> senjataCatalogue();

}  // namespace laga::content

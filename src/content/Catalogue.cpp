#include "content/Catalogue.h"

namespace laga::content {

// Item 0 of every slot is what a new player wears, and costs nothing; each slot has a few
// cheap items, one dear one and the rest in between. A new player starts with 1000 coins and
// earns 30 for each fighter defeated.

std::span<const CatalogueItem> sarungCatalogue() {
    static constexpr CatalogueItem items[] = {
        {"Sarung Batik Sogan", 0},        {"Sarung Batik Parang Biru", 150},
        {"Sarung Kotak-Kotak Merah", 50}, {"Sarung Kotak-Kotak Hijau", 50},
        {"Sarung Tenun Ikat Sumba", 400}, {"Sarung Songket Emas", 2500},
        {"Sarung Songket Ungu", 900},     {"Sarung Batik Mega Mendung", 300},
        {"Sarung Kotak-Kotak Biru", 75},  {"Sarung Batik Truntum", 250},
    };
    return items;
}

std::span<const CatalogueItem> bajuCatalogue() {
    static constexpr CatalogueItem items[] = {
        {"Baju Koko Putih", 0},
        {"Baju Koko Hijau", 100},
        {"Kebaya Merah", 450},
        {"Kebaya Putih", 400},
        {"Kaos Biru", 50},
        {"Kaos Belang", 60},
        {"Kemeja Batik Parang", 350},
        {"Baju Pangsi Jawara", 1800},
        {"Kemeja Kotak-Kotak", 120},
        {"Surjan Lurik", 600},
    };
    return items;
}

std::span<const CatalogueItem> kepalaCatalogue() {
    static constexpr CatalogueItem items[] = {
        {"Peci Hitam", 0},    {"Blangkon", 300},       {"Caping", 80},      {"Iket Sunda", 150},
        {"Kopiah Rajut", 60}, {"Mahkota Bunga", 1500}, {"Udeng Bali", 250}, {"Tanpa Hiasan", 0},
    };
    return items;
}

std::span<const CatalogueItem> senjataCatalogue() {
    static constexpr CatalogueItem items[] = {
        {"Golok", 0},  {"Keris", 600}, {"Tongkat Bambu", 40}, {"Celurit", 350},
        {"Rotan", 30}, {"Dayung", 90}, {"Toya", 2200},        {"Bambu Runcing", 200},
    };
    return items;
}

}  // namespace laga::content

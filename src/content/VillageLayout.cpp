#include "content/VillageLayout.h"

#include <array>
#include <cmath>

namespace laga::content {

namespace {

// Eight houses around the square, facing its middle.
constexpr std::array kHouses{
    Placed{{-22, 0, -20}, 45, 0}, Placed{{-26, 0, 4}, 90, 1},   Placed{{-20, 0, 24}, 135, 2},
    Placed{{2, 0, 29}, 180, 0},   Placed{{23, 0, 22}, -135, 1}, Placed{{27, 0, -2}, -90, 2},
    Placed{{21, 0, -24}, -45, 0}, Placed{{-2, 0, -30}, 0, 1},
};

constexpr std::array kTrees{
    Placed{{-12, 0, -14}, 0, 0}, Placed{{-32, 0, -30}, 30, 1}, Placed{{-34, 0, 14}, 60, 2},
    Placed{{-10, 0, 33}, 10, 0}, Placed{{14, 0, 34}, 80, 1},   Placed{{34, 0, 12}, 20, 2},
    Placed{{33, 0, -15}, 45, 0}, Placed{{10, 0, -33}, 0, 1},   Placed{{-14, 0, 14}, 90, 2},
    Placed{{13, 0, 13}, 15, 0},  Placed{{15, 0, -12}, 70, 1},  Placed{{-33, 0, -8}, 5, 2},
    Placed{{-24, 0, 34}, 50, 0}, Placed{{32, 0, 32}, 25, 1},
};

constexpr std::array kFences{
    FenceRun{{-37, 0, -37}, {37, 0, -37}}, FenceRun{{37, 0, -37}, {37, 0, 37}},
    FenceRun{{37, 0, 37}, {-37, 0, 37}},   FenceRun{{-37, 0, 37}, {-37, 0, -37}},
    FenceRun{{-16, 0, -26}, {-8, 0, -26}}, FenceRun{{8, 0, 24}, {16, 0, 24}},
};

constexpr std::array kCrates{
    Placed{{-4, 0, 10}, 10, 0},
    Placed{{-3, 0, 11.2f}, 40, 1},
    Placed{{17, 0, 4}, 0, 0},
    Placed{{-17, 0, -4}, 25, 1},
};

// Fighters spread through the village so that a player meets them one or two at a time: the
// first one within reach of the start, the others beyond the longest detection range (29) from
// it, met as the player walks north. The level starts with the first six.
constexpr std::array kFighterSpawns{
    Vec3{-14, 0, -8}, Vec3{-30, 0, 10}, Vec3{30, 0, 12}, Vec3{-8, 0, 20},
    Vec3{12, 0, 30},  Vec3{30, 0, -30}, Vec3{15, 0, -6}, Vec3{-29, 0, -33},
};

// Anomalies on the paths and between the fighters, where a player walks, spread over the
// village so that a replacement comes from afar, each beyond the longest anomaly detection
// range (19) from the start; the level starts with the first four.
constexpr std::array kAnomalySpawns{
    Vec3{-21, 0, 3},  Vec3{21, 0, -3}, Vec3{1, 0, 10},  Vec3{-3, 0, 23},
    Vec3{-12, 0, -4}, Vec3{14, 0, -1}, Vec3{15, 0, 17}, Vec3{-17, 0, 12},
};

}  // namespace

std::span<const Placed> villageHouses() {
    return kHouses;
}
std::span<const Placed> villageTrees() {
    return kTrees;
}
std::span<const FenceRun> villageFences() {
    return kFences;
}
std::span<const Placed> villageCrates() {
    return kCrates;
}
Placed villageWell() {
    return {{6, 0, 5}, 0, 0};
}
Placed villageKentongan() {
    return {{-7, 0, -5}, 30, 0};
}
Placed villageBedug() {
    return {{9, 0, -7}, -20, 0};
}
Vec3 playerStart() {
    return {0, 0, -20};  // the south end of the main path, facing the village
}
std::span<const Vec3> fighterSpawnPoints() {
    return kFighterSpawns;
}
std::span<const Vec3> anomalySpawnPoints() {
    return kAnomalySpawns;
}

Vec3 ringAroundPlayerStart(int i, int n) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n > 0 ? n : 1);
    const float r = 7 + static_cast<float>(i % 4) * 3;
    return playerStart() + Vec3{std::sin(a) * r, 0, std::cos(a) * r};
}

}  // namespace laga::content

#pragma once
// The seedable random source of a game. Every integer draw is a uniform whole number from an
// inclusive lower bound to an exclusive upper bound; bounds 1 and 2 always yield 1.

#include <cstdint>
#include <random>

namespace laga {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t seed) { engine_.seed(seed); }

    /// Uniform whole number in [lo, hi). Returns `lo` when hi <= lo + 1.
    int32_t range(int32_t lo, int32_t hi);
    /// Uniform float in [lo, hi].
    float rangeFloat(float lo, float hi);

private:
    std::mt19937_64 engine_;
};

}  // namespace laga

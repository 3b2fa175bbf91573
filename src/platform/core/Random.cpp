#include "platform/core/Random.h"

namespace laga {

int32_t Random::range(int32_t lo, int32_t hi) {
    if (hi <= lo + 1) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Rejection sampling keeps the draw uniform and the same on every platform.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v;
    do {
        v = engine_();
    } while (v >= limit);
    return static_cast<int32_t>(lo + static_cast<int64_t>(v % span));
}

float Random::rangeFloat(float lo, float hi) {
    const double unit = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
    return static_cast<float>(lo + (hi - lo) * unit);
}

}  // namespace laga

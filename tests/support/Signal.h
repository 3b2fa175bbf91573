#pragma once
// Loudness figures of a run of sound samples.

#include <algorithm>
#include <cmath>
#include <span>

namespace laga::test {

/// The largest absolute sample.
inline float peak(std::span<const float> s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

/// The root mean square; 0 for no samples.
inline float rms(std::span<const float> s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

}  // namespace laga::test

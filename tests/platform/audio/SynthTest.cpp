// Synthesis helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/Synth.h"

namespace laga {
namespace {

using namespace laga::synth;

// Largest absolute value, so negative swings count as well. An empty span gives 0.
float peak(std::span<const float> s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

// The sum is kept in double because adding tens of thousands of small squares in float would lose
// precision. An empty span returns 0 instead of dividing by zero.
float rms(std::span<const float> s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Counts steps from below zero to zero or above, which happens once per cycle, so over one second
// the count is the frequency. A sample of exactly 0 belongs to the upper side and is not counted
// twice. A rise at the very first sample has no predecessor and is missed.
int risingZeroCrossings(std::span<const float> s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}

TEST(SynthTest, TonesHaveTheirFrequencyLengthAndGlide) {
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
        auto s = tone({.wave = wave, .frequency = 440, .seconds = 1.0f, .amplitude = 0.5f});
        ASSERT_EQ(s.size(), 44100u);
        EXPECT_NEAR(risingZeroCrossings(s), 440, 2) << static_cast<int>(wave);
        EXPECT_NEAR(peak(s), 0.5f, 0.01f);
    }
    auto glide = tone({.frequency = 200, .endFrequency = 800, .seconds = 1.0f});
    const std::span<const float> all(glide);
    // Each window is a tenth of a second. A steady 200 Hz would give 20 cycles and a steady 800 Hz
    // would give 80; the expected 21 and 76 differ because the pitch is already moving inside each
    // window.
    const int early = risingZeroCrossings(all.first(4410));
    const int late = risingZeroCrossings(all.last(4410));
    EXPECT_NEAR(early, 21, 2);  // about 200 Hz at the start
    EXPECT_NEAR(late, 76, 3);   // about 800 Hz at the end
}

TEST(SynthTest, SameSettingsGiveTheSameSamples) {
    EXPECT_EQ(noise({.seconds = 0.1f, .seed = 7}), noise({.seconds = 0.1f, .seed = 7}));
    EXPECT_NE(noise({.seconds = 0.1f, .seed = 7}), noise({.seconds = 0.1f, .seed = 8}));
    auto n = noise({.seconds = 0.5f, .amplitude = 0.8f});
    EXPECT_LE(peak(n), 0.8f);
    // For amplitude 0.8 that is about 0.46, so the bound of 0.3 leaves ample room for chance.
    EXPECT_GT(rms(n), 0.3f);  // uniform noise: rms = amplitude / sqrt(3)
    auto a = tone({.wave = Wave::Saw, .frequency = 300, .endFrequency = 90, .seconds = 0.3f});
    auto b = tone({.wave = Wave::Saw, .frequency = 300, .endFrequency = 90, .seconds = 0.3f});
    EXPECT_EQ(a, b);
}

TEST(SynthTest, FiltersPassTheirBandAndStopTheOther) {
    auto high = tone({.frequency = 8000, .seconds = 0.5f});
    auto low = tone({.frequency = 60, .seconds = 0.5f});
    // The filters change their samples in place, so each works on a copy and the untouched tone
    // stays as the reference level.
    auto highThroughLow = high;
    lowPass(highThroughLow, 200);
    auto lowThroughLow = low;
    lowPass(lowThroughLow, 2000);
    auto lowThroughHigh = low;
    highPass(lowThroughHigh, 2000);
    EXPECT_LT(rms(highThroughLow), 0.05f * rms(high));
    EXPECT_GT(rms(lowThroughLow), 0.9f * rms(low));
    EXPECT_LT(rms(lowThroughHigh), 0.05f * rms(low));

    // A cutoff that glides up lets more through at the end than at the start.
    auto sweep = noise({.seconds = 1.0f});
    lowPass(sweep, 200, kSampleRate, 8000);
    const std::span<const float> s(sweep);
    // Compares the last tenth of a second with the stretch from 0.1 to 0.2 s, leaving out the very
    // first samples.
    EXPECT_GT(rms(s.last(4410)), 2.0f * rms(s.subspan(4410, 4410)));
}

TEST(SynthTest, EnvelopesShapeTheLevel) {
    std::vector<float> ones(44100, 1.0f);
    auto adsr = ones;
    // Applied to ones, the envelope's gain can be read straight from the samples. In this
    // one-second clip the attack ends at 0.1 s, the decay at 0.2 s, and the release fills the last
    // 0.2 s, from 0.8 s on.
    envelope(adsr, {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f});
    EXPECT_EQ(adsr[0], 0.0f);
    EXPECT_NEAR(adsr[samplesFor(0.05f)], 0.5f, 0.01f);  // halfway up
    EXPECT_NEAR(adsr[samplesFor(0.1f)], 1.0f, 0.01f);   // the top
    EXPECT_NEAR(adsr[samplesFor(0.5f)], 0.5f, 0.01f);   // sustain
    EXPECT_NEAR(adsr[samplesFor(0.9f)], 0.25f, 0.01f);  // halfway down the release
    EXPECT_NEAR(adsr.back(), 0.0f, 0.001f);

    auto fall = ones;
    decay(fall, 0.5f);
    EXPECT_NEAR(fall[samplesFor(0.5f)], 0.001f, 0.0002f);  // -60 dB at the given time
}

TEST(SynthTest, MixingGrowsOrWrapsAndJoiningConcatenates) {
    std::vector<float> dst = {1, 1, 1, 1};
    const std::vector<float> src = {1, 2, 3};
    auto grown = dst;
    // From index 3 with gain 2: the last old sample becomes 1 + 2 = 3, and the two samples past
    // the end are appended as 4 and 6.
    mixInto(grown, src, 3, 2.0f);
    EXPECT_EQ(grown, (std::vector<float>{1, 1, 1, 3, 4, 6}));
    auto wrapped = dst;
    // The length stays 4. Index 3 gets 1 + 1 = 2, then the rest goes on at the front: 1 + 2 = 3
    // and 1 + 3 = 4. Index 2 is not touched.
    mixInto(wrapped, src, 3, 1.0f, /*wrap=*/true);
    EXPECT_EQ(wrapped, (std::vector<float>{3, 4, 1, 2}));
    const std::vector<float> parts[] = {{1}, {}, {2, 3}};
    EXPECT_EQ(concat(parts), (std::vector<float>{1, 2, 3}));
}

}  // namespace
}  // namespace laga

// The game's sounds: every clip is audible, of its length, and made once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <string>

#include "content/ClipLibrary.h"

namespace laga {
namespace {

// Works on magnitudes, so a deep trough counts as much as a high crest. An empty span gives 0,
// which fails the audibility check below.
float peak(std::span<const float> s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

// Squares are added in double so small terms are not lost in a long clip. Samples 0.5 and -0.5 sum
// to 0.5, halve to 0.25 and give 0.5. The empty case is answered before it can divide zero by
// zero.
float rms(std::span<const float> s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

TEST(ClipLibraryTest, EveryClipIsAudibleInRangeOfItsLengthAndMadeOnce) {
    struct Case {
        AudioClip clip;
        float minSeconds, maxSeconds;
    };
    // One row for each clip that preload() returns: the sizes are compared at the end, so a new
    // preloaded clip needs its row here.
    const Case cases[] = {
        {clips::swing(0), 0.2f, 0.5f},    {clips::swing(1), 0.2f, 0.5f},
        {clips::swing(2), 0.2f, 0.5f},    {clips::hit(), 0.15f, 0.4f},
        {clips::skill(1), 0.6f, 0.8f},    {clips::skill(2), 0.6f, 0.8f},
        {clips::skill(3), 1.4f, 1.6f},    {clips::emote(1), 0.5f, 2.0f},
        {clips::emote(2), 0.5f, 2.0f},    {clips::emote(3), 0.5f, 2.0f},
        {clips::emote(4), 0.5f, 2.0f},    {clips::footsteps(), 0.6f, 0.6f},
        {clips::kentongan(), 0.5f, 1.0f}, {clips::bedug(), 1.0f, 2.0f},
        {clips::uiRefusal(), 0.2f, 0.4f}, {clips::uiSuccess(), 0.4f, 0.8f},
        {clips::uiEquip(), 0.03f, 0.15f}, {clips::battleMusic(), 4.0f, 4.0f},
    };
    std::set<std::string> names;
    for (const auto& c : cases) {
        ASSERT_TRUE(c.clip);
        SCOPED_TRACE(c.clip->name);
        names.insert(c.clip->name);
        // The millisecond of slack lets a clip with equal bounds pass despite rounding: footsteps
        // may last from 0.599 to 0.601 seconds.
        EXPECT_GE(c.clip->length(), c.minSeconds - 0.001f);
        EXPECT_LE(c.clip->length(), c.maxSeconds + 0.001f);
        EXPECT_GT(peak(c.clip->samples), 0.3f);
        EXPECT_LE(peak(c.clip->samples), 1.0f);
        // A single loud click would satisfy the peak check; the mean level asks for sound across
        // the clip.
        EXPECT_GT(rms(c.clip->samples), 0.01f);
        // peak() passes over a NaN, because std::max keeps its first argument when the comparison
        // is false, so finiteness is checked by itself.
        EXPECT_TRUE(std::all_of(c.clip->samples.begin(), c.clip->samples.end(),
                                [](float v) { return std::isfinite(v); }));
    }
    EXPECT_EQ(names.size(), std::size(cases)) << "every clip has its own name";
    EXPECT_EQ(clips::hit(), clips::hit());
    // Swings have three variants, 0 to 2, so 4 comes round to 1, while skill 9 stops at the last
    // one, 3.
    EXPECT_EQ(clips::swing(4), clips::swing(1)) << "variants wrap";
    EXPECT_EQ(clips::skill(9), clips::skill(3)) << "skill numbers clamp";
    EXPECT_EQ(clips::preload().size(), std::size(cases));
}

}  // namespace
}  // namespace laga

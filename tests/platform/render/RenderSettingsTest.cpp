// Render settings: quality levels, the mipmap limit and change notices.

#include <gtest/gtest.h>

#include "platform/render/RenderSettings.h"

namespace laga {
namespace {

// Pins the values that tell the quality levels apart and the way the settings object handles
// changes. A setter call either takes effect, possibly clamped, or is ignored; each one that takes
// effect here must raise both the listener count and the revision by one, so the two are compared
// at the end.
TEST(RenderSettings, TheSettingsScreenLevelsLookDifferent) {
    const QualityLevel& low = kQualityLevels[2];
    const QualityLevel& medium = kQualityLevels[3];
    const QualityLevel& high = kQualityLevels[4];
    EXPECT_FALSE(low.shadows);
    EXPECT_EQ(low.msaaSamples, 1);
    EXPECT_TRUE(medium.shadows);
    EXPECT_EQ(medium.shadowMapSize, 1024);
    EXPECT_EQ(medium.msaaSamples, 1);
    EXPECT_TRUE(high.shadows);
    EXPECT_EQ(high.shadowMapSize, 2048);
    EXPECT_EQ(high.msaaSamples, 4);
    EXPECT_EQ(RenderSettings::qualityLevelNames().size(), kQualityLevels.size());
}

TEST(RenderSettings, ChangesAreKeptClampedAndAnnounced) {
    RenderSettings s;
    int notices = 0;
    s.addListener([&](const RenderSettings&) { ++notices; });
    const uint32_t before = s.revision();

    s.setQualityLevel(4, true);
    EXPECT_EQ(s.qualityLevel(), 4);
    EXPECT_EQ(s.quality().shadowMapSize, 2048);
    s.setQualityLevel(9, true);  // not a level: ignored
    s.setQualityLevel(-1, false);
    EXPECT_EQ(s.qualityLevel(), 4);

    s.setGlobalTextureMipmapLimit(3);
    EXPECT_EQ(s.globalTextureMipmapLimit(), 3);
    // The limit is 3 at this point, so clamping to 0 is still a real change and counts as a
    // notice.
    s.setGlobalTextureMipmapLimit(-2);
    EXPECT_EQ(s.globalTextureMipmapLimit(), 0);

    s.setVSyncCount(0);
    s.setTargetFrameRate(120);
    EXPECT_EQ(s.vSyncCount(), 0);
    EXPECT_EQ(s.targetFrameRate(), 120);
    s.setTargetFrameRate(0);
    EXPECT_EQ(s.targetFrameRate(), -1);

    // Eight setter calls, less the two with an invalid quality level.
    EXPECT_EQ(notices, 6);
    EXPECT_EQ(s.revision() - before, 6u);
}

}  // namespace
}  // namespace laga

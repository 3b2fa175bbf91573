// The speaker output when there is no usable device: one failure for the caller, no chatter.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/sdl/SdlAudioOutput.h"
#include "support/Portable.h"

namespace laga {
namespace {

TEST(SdlOutput, AMissingDeviceIsOneErrorForTheCallerAndNothingOnTheConsole) {
    test::setEnv("SDL_AUDIODRIVER", "alsa");
    test::setEnv("AUDIODEV", "laga_no_such_device");
    AudioMixer mixer;
    ::testing::internal::CaptureStderr();
    auto out = SdlAudioOutput::open(mixer);
    const std::string console = ::testing::internal::GetCapturedStderr();
    if (out) GTEST_SKIP() << "the device opened after all";
    EXPECT_FALSE(out.error().empty());
    EXPECT_EQ(console, "");
}

}  // namespace
}  // namespace laga

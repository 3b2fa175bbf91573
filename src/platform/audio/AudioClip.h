#pragma once
// A sound clip: mono samples at a sample rate, shared read-only between the game thread (sources)
// and the audio thread (the mixer).

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace laga {

/// The samples of one clip. Never changed once shared through an `AudioClip`.
struct AudioClipData {
    std::string name;            ///< what the "sound" scene event reports, e.g. "hit"
    int sampleRate = 44100;      ///< samples per second, usually 44100
    std::vector<float> samples;  ///< mono, -1..1
    /// Seconds the clip lasts; 0 for an empty clip or a sample rate of 0 or less.
    [[nodiscard]] float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};

/// A shared, immutable clip; null means "no clip".
using AudioClip = std::shared_ptr<const AudioClipData>;

/// The volume group a source belongs to; the mixer has one volume per group.
enum class AudioKind { Effects, Music };
/// The names of AudioKind's values, for reflection.
inline constexpr std::array<std::string_view, 2> kAudioKindNames = {"Effects", "Music"};

}  // namespace laga

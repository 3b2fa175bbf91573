#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace laga {

/// Sound cues of the menus: 0 refusal, 1 success or purchase, 2 equip.
namespace cue {
inline constexpr int refusal = 0;
inline constexpr int success = 1;
inline constexpr int equip = 2;
}  // namespace cue

/// The sound-cue player. Every cue plays through the one source, so a cue that starts while
/// another plays cuts the first one off.
class SFX : public Component {
    LAGA_COMPONENT(SFX)
public:
    Ref<AudioSource> audioSource;       ///< the one source every cue plays through
    std::vector<AudioClip> audioClips;  ///< clip i is cue i

    /// Puts clip `index` into the source and starts it from the beginning; an index outside
    /// `audioClips` plays nothing.
    void PlaySFX(int32_t index);

    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

}  // namespace laga

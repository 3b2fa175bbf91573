#pragma once
// The four emotes shared by the single-player and the networked emote components: which button
// may start one, and playing it (state and clip).

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/net/NetworkedComponent.h"

namespace laga {

class EmoteSet : public net::NetworkedComponent {
public:
    Ref<Animator> animator;             ///< the avatar's controller
    Ref<AudioSource> audioSource;       ///< plays the emote sounds
    std::vector<AudioClip> emotSounds;  ///< clip i is emote i + 1's sound

    /// Plays state `animationName` and clip `soundIndex` from the beginning.
    void PlayEmot(std::string animationName, int32_t soundIndex);

protected:
    /// Switches the source by the running flag (running silences it) and returns the index
    /// (0..3) of the first emote button pressed in this frame, or -1 when none was or when an
    /// emote may not start: knocked down, or running with the melee ready.
    int emotePressed(bool running, bool knocked, bool canAttack);
    void reflectEmotes(FieldVisitor& v);
};

/// The button (and animation state) name of emote `index` (0..3).
std::string_view emoteName(int index);

}  // namespace laga

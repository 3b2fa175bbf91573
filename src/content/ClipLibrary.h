#pragma once
// The game's sounds, synthesised in code. Each clip is made the first time it is asked for and
// shared from then on (once per process; safe to call from any thread). Making the whole
// library takes a few tens of milliseconds; `preload` does it up front.

#include <vector>

#include "platform/audio/AudioClip.h"

namespace laga::clips {

/// A weapon swing: a filtered-noise whoosh, about 0.3 s. Variants 0..2 (others wrap).
AudioClip swing(int variant);
/// A blow landing: a low thump with a click, about 0.25 s.
AudioClip hit();
/// The sound of skill `n` (1..3, clamped): rising tones over noise, 0.7 to 1.5 s.
AudioClip skill(int n);
/// The jingle of emote `n` (1..4, clamped): a short run of metallophone notes.
AudioClip emote(int n);
/// Running footsteps: two steps in 0.6 s, made to loop.
AudioClip footsteps();
/// A wooden slit drum knock: a pitched, resonant double knock, about 0.7 s.
AudioClip kentongan();
/// A big barrel drum: a low pitched thump with a long tail, about 1.5 s.
AudioClip bedug();
/// UI refusal: a low double buzz, about 0.3 s.
AudioClip uiRefusal();
/// UI success or purchase: a bright rising two-note chime, about 0.6 s.
AudioClip uiSuccess();
/// UI equip: a short click, about 0.08 s.
AudioClip uiEquip();
/// Battle music: a four-second pentatonic metallophone phrase over a gong, made to loop.
AudioClip battleMusic();

/// Makes every clip above now; returns them (for tools that list sounds).
std::vector<AudioClip> preload();

}  // namespace laga::clips

/*
 * Holds the button test and the playback that emote components share. `emotePressed` yields an
 * index, `emoteName` turns it into the state name, and `PlayEmot` takes that name with the index
 * as its clip number.
 */
#include "actions/EmoteSet.h"

#include "foundation/InputNames.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

namespace laga {

namespace {
constexpr std::string_view kEmotes[] = {kEmot1, kEmot2, kEmot3, kEmot4};
}

// Any index outside 0..3, including the -1 of `emotePressed`, gives an empty view.
std::string_view emoteName(int index) {
    return index >= 0 && index < 4 ? kEmotes[index] : std::string_view{};
}

int EmoteSet::emotePressed(bool running, bool knocked, bool canAttack) {
    // Running keeps the source disabled, which silences an emote sound on this device.
    if (audioSource) audioSource->setEnabled(!running);
    // The source is switched before this refusal, so it keeps following the running flag while
    // emotes are barred.
    if (knocked || (running && canAttack)) return -1;
    const Input* input = scene().service<Input>();
    if (!input) return -1;
    for (int i = 0; i < 4; ++i)
        if (input->controls().pressed(kEmotes[i])) return i;
    return -1;
}

// The state plays even when the index has no clip; only the sound is skipped.
void EmoteSet::PlayEmot(std::string animationName, int32_t soundIndex) {
    if (animator) animator->play(animationName);
    if (audioSource && soundIndex >= 0 && soundIndex < static_cast<int32_t>(emotSounds.size())) {
        audioSource->clip = emotSounds[soundIndex];
        audioSource->play();
    }
}

void EmoteSet::reflectEmotes(FieldVisitor& v) {
    v.ref("animator", animator);
    v.ref("audioSource", audioSource);
    std::vector<std::string> names;
    for (const auto& c : emotSounds) names.push_back(c ? c->name : "");
    v.field("emotSounds", names);
}

}  // namespace laga

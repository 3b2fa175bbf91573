/*
 * Plays cues by index through one source and lists PlaySFX for calls by name.
 */
#include "foundation/SFX.h"

namespace laga {

void SFX::PlaySFX(int32_t index) {
    // Checked before the clip is replaced, so a bad index leaves the current sound alone.
    if (!audioSource || index < 0 || index >= static_cast<int32_t>(audioClips.size())) return;
    audioSource->clip = audioClips[index];
    audioSource->play();
}

void SFX::reflect(FieldVisitor& v) {
    v.ref("audioSource", audioSource);
    // A temporary list of names; an unset clip adds an empty one, so positions still match cue
    // indices.
    std::vector<std::string> names;
    for (const auto& c : audioClips) names.push_back(c ? c->name : "");
    v.field("audioClips", names);
}

const MethodTable& SFX::methods() const {
    static const MethodTable table = MethodTable().add("PlaySFX", &SFX::PlaySFX);
    return table;
}

}  // namespace laga

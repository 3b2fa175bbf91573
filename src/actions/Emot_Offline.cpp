/*
 * Polls the four emote buttons each frame and plays the matching state and sound. The running flag
 * comes from the movement component, the knock-down and cooldown flags from the melee component;
 * either may be absent, and its condition then doesn't apply.
 */
#include "actions/Emot_Offline.h"

#include "actions/Attack_Offline.h"
#include "avatar/TP_Controller_Offline.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "foundation/InputNames.h"

namespace laga {

void Emot_Offline::update() {
    // Without an audio source no emote starts at all, not even its animation.
    if (!audioSource) return;
    const bool running = tp_Controller && tp_Controller->IsRunning;
    // Running keeps the source disabled, which silences an emote sound on this device.
    audioSource->setEnabled(!running);
    // Running with canAttack false, as during a melee cooldown, passes this test; running with it
    // true does not. The source was switched above, so it follows the running flag even in refused
    // frames.
    if (attack && (attack->isKnock || (running && attack->canAttack))) return;
    const Input* input = scene().service<Input>();
    if (!input) return;
    static constexpr std::string_view kEmotes[] = {kEmot1, kEmot2, kEmot3, kEmot4};
    for (int i = 0; i < 4; ++i) {
        if (input->controls().pressed(kEmotes[i])) {
            PlayEmot(std::string(kEmotes[i]), i);
            return;
        }
    }
}

void Emot_Offline::PlayEmot(std::string animationName, int32_t soundIndex) {
    if (animator) animator->play(animationName);
    if (audioSource && soundIndex >= 0 && soundIndex < static_cast<int32_t>(emotSounds.size())) {
        audioSource->clip = emotSounds[soundIndex];
        audioSource->play();
    }
}

void Emot_Offline::reflect(FieldVisitor& v) {
    v.ref("animator", animator);
    v.ref("audioSource", audioSource);
    // Clips are exposed by name, with "" for an empty entry so that positions still match the
    // emote indexes.
    std::vector<std::string> names;
    for (const auto& c : emotSounds) names.push_back(c ? c->name : "");
    v.field("emotSounds", names);
    v.ref("tp_Controller", tp_Controller);
    v.ref("attack", attack);
}

const MethodTable& Emot_Offline::methods() const {
    static const MethodTable table = MethodTable().add("PlayEmot", &Emot_Offline::PlayEmot);
    return table;
}

}  // namespace laga

#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace laga {

/// A prop that answers a melee strike ("hit") with its sound, from the start each time.
class TungTung : public Component {
    LAGA_COMPONENT(TungTung)
public:
    Ref<AudioSource> audioSource;  ///< the sound played when struck

    void onTriggerEnter(Collider& other) override;
    void reflect(FieldVisitor& v) override { v.ref("audioSource", audioSource); }
};

}  // namespace laga

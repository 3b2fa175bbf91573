#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace laga {

/// Plays the battle music while an object tagged "Enemy" (other than this one) is within
/// `detectionRadius`, and stops it when none is.
class Detect_Enemy : public Component {
    LAGA_COMPONENT(Detect_Enemy)
public:
    float detectionRadius = 10;    ///< world units; an enemy exactly this far counts as near
    Ref<AudioSource> battleMusic;  ///< the battle music

    void update() override;
    void reflect(FieldVisitor& v) override;

private:
    [[nodiscard]] bool enemyNear() const;
};

}  // namespace laga

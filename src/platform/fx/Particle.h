#pragma once
// One live particle of an effect, as the renderer draws it.

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace laga {

/// A particle in world space.
struct Particle {
    Vec3 position;       ///< world units
    Vec3 velocity;       ///< world units per second
    float age = 0;       ///< seconds since it was emitted
    float lifetime = 0;  ///< seconds it lives in all
    float size = 0;      ///< world units across
    Color color;         ///< current colour, blended from the effect's start to end colour
};

}  // namespace laga

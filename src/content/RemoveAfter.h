#pragma once

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace laga::content {

/// Removes its object `seconds` after it wakes (short-lived effects such as the death burst).
class RemoveAfter : public Component {
    LAGA_COMPONENT(RemoveAfter)
public:
    float seconds = 2;  ///< lifetime in game seconds

    void start() override { startSequence(Run()); }
    void reflect(FieldVisitor& v) override { v.field("seconds", seconds); }

private:
    Sequence Run() {
        co_await laga::seconds(seconds);
        scene().destroy(gameObject());
    }
};

}  // namespace laga::content

#pragma once

#include "platform/core/Component.h"

namespace laga {

/// Sets the process-wide platform-mode flags when its object wakes, before any other
/// component of the same scene wakes. Nothing ever clears the flags.
class Platform : public Component {
    LAGA_COMPONENT(Platform)
public:
    /// Android (touch-screen) mode is on; shared by the whole process.
    static inline bool Android = false;
    /// Windows (desktop) mode is on; shared by the whole process.
    static inline bool Windows = false;

    bool android = false;  ///< this build runs in Android mode
    bool windows = false;  ///< this build runs in Windows mode

    void awake() override;
    void reflect(FieldVisitor& v) override;
    int awakeOrder() const override { return -100; }

    /// Clears both flags, as at the start of a new process. For tests and tools only.
    static void resetForNewProcess() { Android = Windows = false; }
};

}  // namespace laga

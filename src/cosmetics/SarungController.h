#pragma once

#include "platform/core/Component.h"

namespace laga {

/// A marker on a figure's sarong object: no fields and no behaviour.
class SarungController : public Component {
    LAGA_COMPONENT(SarungController)
};

}  // namespace laga

#pragma once
// A plain coloured rectangle behind other widgets.

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace laga {

/// Fills its RectTransform's rectangle with a colour.
class Panel : public Component {
    LAGA_COMPONENT(Panel)
public:
    /// Background colour; by default a translucent white.
    Color color{1, 1, 1, 0.4f};

    void reflect(FieldVisitor& v) override;
};

}  // namespace laga

#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace laga::content {

/// The back key (Esc) of a screen without a pause menu: it presses the first shown button of
/// `backButtons` (a screen that needs more than hiding to close, such as a shop), else closes
/// the topmost open panel of `panels`, and does nothing when none is open. The window host
/// offers no pause menu in a scene that has one.
class BackKey : public Component {
    LAGA_COMPONENT(BackKey)
public:
    /// Panels that Esc may close; a later entry counts as above an earlier one.
    std::vector<Ref<GameObject>> panels;
    /// Back buttons of screens above the panels; pressed when shown and interactable.
    std::vector<Ref<Button>> backButtons;

    void update() override;
    void reflect(FieldVisitor& v) override;
};

}  // namespace laga::content

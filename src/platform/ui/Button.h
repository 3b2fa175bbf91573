#pragma once
// A button that runs its click handlers when a person (or a script) clicks it.

#include "platform/core/Component.h"
#include "platform/ui/ClickEvent.h"

namespace laga {

/// A clickable widget. Content binds handlers at build time with `onClick.addMethodCall`
/// (resolved at once); code may add listeners at any time.
class Button : public Component {
    LAGA_COMPONENT(Button)
public:
    /// Clicks are ignored while false (the renderer greys the button).
    bool interactable = true;
    /// Handlers run by `click`, in the order added.
    ClickEvent onClick;  // not reflected: handlers are code, not state

    /// A click: runs every handler in order if the button is interactable, enabled and its
    /// object active in the hierarchy. A handler may remove objects or load a scene. True if
    /// the handlers ran.
    bool click();

    void reflect(FieldVisitor& v) override;
};

}  // namespace laga

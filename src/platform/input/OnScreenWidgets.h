#pragma once
// Widgets of the touch overlay that feed the on-screen controls layer: a button that presses a
// named control and a stick (or look pad) that holds two named axes. The window backend finds
// them on the overlay's objects and feeds `OnScreenControls` from touches and mouse.

#include <string>

#include "platform/core/Component.h"

namespace laga {

/// Pressing the widget presses the on-screen button `control` ("attack", "skill1", ...).
class OnScreenButton : public Component {
    LAGA_COMPONENT(OnScreenButton)
public:
    std::string control;  ///< the on-screen button name

    void reflect(FieldVisitor& v) override { v.field("control", control); }
};

/// Dragging inside the widget holds the axes `horizontal` and `vertical` at -1..1 (a stick),
/// or adds the drag per frame as axis input (a look pad).
class OnScreenStick : public Component {
    LAGA_COMPONENT(OnScreenStick)
public:
    std::string horizontal = "Horizontal";  ///< axis fed by sideways motion
    std::string vertical = "Vertical";      ///< axis fed by up-down motion
    bool lookPad = false;                   ///< true: relative look input ("X", "Y")

    void reflect(FieldVisitor& v) override {
        v.field("horizontal", horizontal);
        v.field("vertical", vertical);
        v.field("lookPad", lookPad);
    }
};

}  // namespace laga

/*
 * Stores named axes and buttons in two vectors that are searched linearly by name. Reads use a
 * const search and treat a missing name as 0 or false; feeding calls add the missing entry first.
 * Button edges last until endFrame, while held flags and axis values carry over.
 */
#include "platform/input/OnScreenControls.h"

namespace laga {

OnScreenControls::OnScreenControls() {
    // Up to 8 axes and 16 buttons fit before a new name makes a vector reallocate.
    axes_.reserve(8);
    buttons_.reserve(16);
}

float OnScreenControls::axis(std::string_view name) const {
    for (const auto& a : axes_)
        if (a.name == name) return a.value;
    return 0;
}

const OnScreenControls::Button* OnScreenControls::findButton(std::string_view name) const {
    for (const auto& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

// The reference holds only until another name is added, since push_back may move the buttons.
// Callers use it at once and don't keep it.
OnScreenControls::Button& OnScreenControls::button(std::string_view name) {
    for (auto& b : buttons_)
        if (b.name == name) return b;
    buttons_.push_back({std::string(name)});
    return buttons_.back();
}

bool OnScreenControls::pressed(std::string_view button) const {
    const Button* b = findButton(button);
    return b && b->pressed;
}

bool OnScreenControls::held(std::string_view button) const {
    const Button* b = findButton(button);
    return b && b->held;
}

bool OnScreenControls::released(std::string_view button) const {
    const Button* b = findButton(button);
    return b && b->released;
}

void OnScreenControls::setAxis(std::string_view name, float value) {
    for (auto& a : axes_)
        if (a.name == name) {
            a.value = value;
            return;
        }
    axes_.push_back({std::string(name), value});
}

void OnScreenControls::press(std::string_view name) {
    Button& b = button(name);
    if (b.held) return;
    b.held = true;
    b.pressed = true;
}

void OnScreenControls::release(std::string_view name) {
    // A name not seen before gets its entry here too, but no edge, because held starts false.
    Button& b = button(name);
    if (!b.held) return;
    b.held = false;
    b.released = true;
}

void OnScreenControls::tap(std::string_view name) {
    // From a button that is up, this ends with held false and both pressed and released true.
    press(name);
    release(name);
}

void OnScreenControls::releaseAll() {
    for (auto& b : buttons_)
        if (b.held) {
            b.held = false;
            b.released = true;
        }
    // Axes have no edges and keep their last value, so without this a stick that was pushed would
    // go on steering.
    for (auto& a : axes_) a.value = 0;
}

void OnScreenControls::endFrame() {
    for (auto& b : buttons_) b.pressed = b.released = false;
}

}  // namespace laga

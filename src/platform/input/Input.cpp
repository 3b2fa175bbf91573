/*
 * Turns key and mouse events into state that components poll during the frame. Keys and mouse
 * buttons each keep three bit sets: held, went down and went up. The feeding calls set them and
 * endFrame clears the two edge sets, so a press and release within one frame leave held clear but
 * both edges readable.
 */
#include "platform/input/Input.h"

#include "platform/input/EngineAxes.h"

namespace laga {

bool Input::getMouseButton(int button) const {
    return validButton(button) && mouseHeld_[button];
}

bool Input::getMouseButtonDown(int button) const {
    return validButton(button) && mouseDown_[button];
}

bool Input::getMouseButtonUp(int button) const {
    return validButton(button) && mouseUp_[button];
}

float Input::keyAxis(Key plus, Key plusAlt, Key minus, Key minusAlt) const {
    float v = 0;
    // Each direction counts once however many of its keys are held: D with the right arrow gives
    // 1, not 2.
    if (getKey(plus) || getKey(plusAlt)) v += 1;
    if (getKey(minus) || getKey(minusAlt)) v -= 1;
    return v;
}

float Input::getAxis(std::string_view name) const {
    if (name == kMouseX) return mouseX_;
    if (name == kMouseY) return mouseY_;
    if (name == kHorizontal) return keyAxis(Key::D, Key::RightArrow, Key::A, Key::LeftArrow);
    if (name == kVertical) return keyAxis(Key::W, Key::UpArrow, Key::S, Key::DownArrow);
    return 0;
}

void Input::keyDown(Key key) {
    const std::size_t i = index(key);
    // The range test must come first, because a bitset's operator[] doesn't check its index.
    if (i >= kKeyCount || held_[i]) return;
    held_[i] = true;
    down_[i] = true;
}

void Input::keyUp(Key key) {
    const std::size_t i = index(key);
    if (i >= kKeyCount || !held_[i]) return;
    held_[i] = false;
    up_[i] = true;
}

void Input::mouseButtonDown(int button) {
    if (!validButton(button) || mouseHeld_[button]) return;
    mouseHeld_[button] = true;
    mouseDown_[button] = true;
}

void Input::mouseButtonUp(int button) {
    if (!validButton(button) || !mouseHeld_[button]) return;
    mouseHeld_[button] = false;
    mouseUp_[button] = true;
}

void Input::addMouseMotion(float dx, float dy) {
    // Windows report y growing down the screen; "Mouse Y" grows up it.
    mouseX_ += dx * mouseSensitivity;
    // At a sensitivity of 0.1, a dy of 20 adds -2, or +2 with invertY.
    mouseY_ += (invertY ? dy : -dy) * mouseSensitivity;
}

void Input::setMouseAxes(float x, float y) {
    mouseX_ = x;
    mouseY_ = y;
}

void Input::releaseAll() {
    // The up edges are taken from the held bits before those are cleared; in the other order no
    // key would report going up. The OR keeps edges already set this frame.
    up_ |= held_;
    held_.reset();
    mouseUp_ |= mouseHeld_;
    mouseHeld_.reset();
    controls_.releaseAll();
}

void Input::endFrame() {
    down_.reset();
    up_.reset();
    mouseDown_.reset();
    mouseUp_.reset();
    mouseX_ = mouseY_ = 0;
    controls_.endFrame();
}

}  // namespace laga

/*
 * Edits a text field by whole UTF-8 characters: typing and backspace change the text and then
 * report it to listeners, while setText changes it silently. User edits and submit need an
 * interactable, active field; setText does not.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Utf8.h"

namespace laga {

void InputField::setText(std::string_view text) {
    text_ = characterLimit > 0 ? utf8Prefix(text, static_cast<std::size_t>(characterLimit)) : text;
}

bool InputField::editable() const {
    return interactable && isActiveAndEnabled();
}

void InputField::notifyChanged() {
    const std::string value = text_;  // a listener may change the text
    onValueChanged.invoke(value);
}

bool InputField::typeText(std::string_view typed) {
    if (!editable() || typed.empty()) return false;
    std::string_view fits = typed;
    if (characterLimit > 0) {
        const std::size_t limit = static_cast<std::size_t>(characterLimit);
        const std::size_t have = utf8Length(text_);
        // Only the room left is filled: with a limit of 5 and 3 characters held, typing "abcd"
        // adds "ab". Testing have first keeps the unsigned subtraction from wrapping.
        fits = have >= limit ? std::string_view{} : utf8Prefix(typed, limit - have);
    }
    if (fits.empty()) return false;
    text_ += fits;
    notifyChanged();
    return true;
}

bool InputField::backspace() {
    if (!editable() || text_.empty()) return false;
    // Cuts at a character boundary, so a multi-byte last character goes as a whole.
    text_.resize(utf8Prefix(text_, utf8Length(text_) - 1).size());
    notifyChanged();
    return true;
}

void InputField::submit() {
    if (!editable()) return;
    const std::string value = text_;
    onEndEdit.invoke(value);
}

void InputField::reflect(FieldVisitor& v) {
    std::string text = text_;
    v.field("text", text);
    if (text != text_) setText(text);
    v.field("placeholder", placeholder);
    v.field("characterLimit", characterLimit);
    v.field("interactable", interactable);
}

}  // namespace laga

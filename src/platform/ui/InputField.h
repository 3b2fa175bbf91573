#pragma once
// A one-line text entry: code sets its text, a person (or a script) types into it.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace laga {

/// An editable text. `characterLimit` counts code points, so a limit of 15 takes 15 letters
/// whatever their byte length.
class InputField : public Component {
    LAGA_COMPONENT(InputField)
public:
    /// Shown greyed while the text is empty.
    std::string placeholder;
    /// Most code points the text may hold; 0 for no limit.
    int32_t characterLimit = 0;
    /// A person can type into it and submit it.
    bool interactable = true;
    /// Called with the new text after typing changed it.
    UiEvent<const std::string&> onValueChanged;  // not reflected: code, not state
    /// Called with the text when editing ends (`submit`).
    UiEvent<const std::string&> onEndEdit;  // not reflected: code, not state

    /// The current text, UTF-8.
    [[nodiscard]] const std::string& text() const { return text_; }
    /// Sets the text from code, cut to `characterLimit`; calls no listeners.
    void setText(std::string_view text);

    /// What a person types: appends as much of `typed` as fits under `characterLimit` and calls
    /// `onValueChanged` once if the text changed. Does nothing unless the field is interactable
    /// and its object active. True if anything was added.
    bool typeText(std::string_view typed);
    /// What a person's backspace does: removes the last code point and calls `onValueChanged`.
    /// Same conditions as `typeText`.
    bool backspace();
    /// Ends editing: calls `onEndEdit` with the text. Same conditions as `typeText`.
    void submit();
    /// Asks for the keyboard: the window gives it to this field the next time it draws it, so
    /// a person can type at once, without clicking the field first.
    void focus() { focusWanted_ = true; }
    /// True once after `focus()`; the window asks when it draws the field.
    bool takeFocusRequest() { return std::exchange(focusWanted_, false); }

    void reflect(FieldVisitor& v) override;

private:
    [[nodiscard]] bool editable() const;
    void notifyChanged();
    std::string text_;
    bool focusWanted_ = false;
};

}  // namespace laga

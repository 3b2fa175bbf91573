#pragma once
// What a player of a room sees beside the fight: the scoreboard (held on Tab or the on-screen
// "scoreboard" button) and the chat panel (Enter on the desktop, the on-screen "chat" button).

#include <string>

#include "platform/core/GameObject.h"
#include "platform/net/NetworkedComponent.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace laga {

/// Every avatar's name and kills, most kills first, shown while Tab is held or after the
/// on-screen "scoreboard" button opened it (pressed again, it closes).
class Scoreboard : public net::NetworkedComponent {
    LAGA_COMPONENT(Scoreboard)
public:
    Ref<GameObject> panel;  ///< shown while held
    Ref<Text> rows;         ///< one line per player: name and kills
    bool toggled = false;   ///< opened by the on-screen button

    void update() override;
    /// The board's lines now, whether shown or not.
    [[nodiscard]] std::string lines() const;
    void reflect(FieldVisitor& v) override;
};

/// The room chat: the newest lines of the layer's chat log (its system entries included), and a
/// field whose submitted text is sent to the room. Enter or "chat" shows the panel and gives
/// the field the keyboard at once.
class ChatPanel : public net::NetworkedComponent {
    LAGA_COMPONENT(ChatPanel)
public:
    Ref<GameObject> panel;  ///< shown by Enter or "chat"
    Ref<Text> chatText;     ///< the newest lines
    Ref<InputField> input;  ///< the line being written
    int shownLines = 8;

    void start() override;
    void update() override;
    /// Sends the input's text to the room and empties it.
    void Send();
    /// The newest `shownLines` lines of the chat log, oldest first.
    [[nodiscard]] std::string lines() const;
    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

}  // namespace laga

#include "online/RoomBoard.h"

#include <algorithm>

#include "online/Stats.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/net/NetClient.h"

namespace laga {

void Scoreboard::update() {
    const Input* input = scene().service<Input>();
    // Held on the desktop; the touch button opens and closes it.
    if (input && input->controls().pressed("scoreboard")) toggled = !toggled;
    const bool shown = toggled || (input && input->getKey(Key::Tab));
    if (panel) panel->setActive(shown);
    if (shown && rows) rows->text = lines();
}

std::string Scoreboard::lines() const {
    std::vector<const Stats*> all;
    for (const Stats* s : scene().findAll<Stats>()) all.push_back(s);
    std::stable_sort(all.begin(), all.end(),
                     [](const Stats* a, const Stats* b) { return a->kill > b->kill; });
    std::string out;
    for (const Stats* s : all) {
        if (!out.empty()) out += '\n';
        out += (s->playerName.empty() ? std::string("(tanpa nama)") : s->playerName) + "  " +
               std::to_string(s->kill);
    }
    return out;
}

void Scoreboard::reflect(FieldVisitor& v) {
    v.ref("panel", panel);
    v.ref("rows", rows);
    v.field("toggled", toggled);
    std::string shown = lines();
    v.field("lines", shown);
}

void ChatPanel::start() {
    static_cast<void>(client());  // the scene polls the client from now on
    if (input) input->onEndEdit.addListener([this](const std::string&) { Send(); });
}

void ChatPanel::update() {
    const Input* in = scene().service<Input>();
    // Enter (which reaches the game only while nobody is typing) or the on-screen button: the
    // panel shows with its field taking the keyboard. Enter in the field sends the line and
    // Esc drops it; either gives the keyboard back to the game.
    if (in && (in->getKeyDown(Key::Enter) || in->controls().pressed("chat"))) {
        if (panel && !panel->activeSelf()) panel->setActive(true);
        if (input) input->focus();
    }
    if (chatText) chatText->text = lines();
}

void ChatPanel::Send() {
    if (!input || input->text().empty()) return;
    if (net::NetClient* net = client()) net->sendChat(input->text());
    input->setText("");
}

std::string ChatPanel::lines() const {
    const net::NetClient* net = scene().service<net::NetClient>();
    if (!net) return {};
    const auto& all = net->chatLog();
    const std::size_t from = all.size() > static_cast<std::size_t>(shownLines)
                                 ? all.size() - static_cast<std::size_t>(shownLines)
                                 : 0;
    std::string out;
    for (std::size_t i = from; i < all.size(); ++i) {
        if (!out.empty()) out += '\n';
        if (!all[i].senderName.empty()) out += all[i].senderName + ": ";
        out += all[i].text;
    }
    return out;
}

void ChatPanel::reflect(FieldVisitor& v) {
    v.ref("panel", panel);
    v.ref("chatText", chatText);
    v.ref("input", input);
    v.field("shownLines", shownLines);
    std::string shown = lines();
    v.field("lines", shown);
}

const MethodTable& ChatPanel::methods() const {
    static const MethodTable table = MethodTable().add("Send", &ChatPanel::Send);
    return table;
}

}  // namespace laga

/*
 * Keeps timed lines in a queue, oldest at the front: knockedDown appends and trims, update drops
 * expired lines and rebuilds the label.
 */
#include "online/KillFeed.h"

#include "platform/core/Log.h"

namespace laga {

void KillFeed::knockedDown(const std::string& attacker, const std::string& victim) {
    const std::string who = victim.empty() ? std::string("?") : victim;
    std::string line = attacker.empty() ? who + " pingsan" : attacker + " menjatuhkan " + who;
    // The expiry is fixed here: added at time 10 with lineSeconds 6, the line goes at 16, even if
    // lineSeconds changes later.
    lines_.push_back({std::move(line), time() + lineSeconds});
    while (static_cast<int>(lines_.size()) > maxLines) lines_.pop_front();
    ++total;
    log().info("kill feed: " + lines_.back().text);
}

void KillFeed::update() {
    while (!lines_.empty() && lines_.front().until <= time()) lines_.pop_front();
    if (feedText) feedText->text = lines();
}

std::string KillFeed::lines() const {
    std::string out;
    for (const auto& l : lines_) {
        if (!out.empty()) out += '\n';
        out += l.text;
    }
    return out;
}

void KillFeed::reflect(FieldVisitor& v) {
    v.ref("feedText", feedText);
    v.field("lineSeconds", lineSeconds);
    v.field("maxLines", maxLines);
    v.field("total", total);
    // Built into a local, so nothing a visitor writes to it reaches lines_.
    std::string shown = lines();
    v.field("lines", shown);
}

}  // namespace laga

/*
 * Supplies display texts for reasons and decides which user names and chat lines are acceptable.
 * Both checks rely on utf16Units(), which validates UTF-8 and counts UTF-16 units in one pass, so
 * length and validity cannot disagree. Nothing here keeps state.
 */
#include "platform/net/NetTypes.h"

#include <string_view>

namespace laga::net {

namespace {

/// UTF-16 code units of `text`, or -1 when it is not valid UTF-8 (overlong forms, surrogates
/// and code points past U+10FFFF are invalid).
long utf16Units(std::string_view text) {
    long units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int len;
        uint32_t cp;
        // The lead byte's high bits give the sequence length and its low bits start the code
        // point. E2 82 AC has length 3 and grows from 2 to 0x82 to 0x20AC.
        if (b < 0x80) {
            len = 1;
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07;
        } else {
            return -1;
        }
        // Tested before the continuation bytes are read, so a sequence cut off at the end never
        // reads past the text.
        if (i + len > text.size()) return -1;
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return -1;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // Indexed by length: C0 80 decodes to 0, below the two-byte minimum of 0x80, and is
        // refused as overlong.
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
        // Code points from 0x10000 up need a surrogate pair in UTF-16.
        units += cp >= 0x10000 ? 2 : 1;
        i += len;
    }
    return units;
}

}  // namespace

const char* reasonText(Reason reason) {
    switch (reason) {
        case Reason::None:
            return "none";
        case Reason::Unreachable:
            return "server unreachable";
        case Reason::Disconnected:
            return "connection lost";
        case Reason::RoomFull:
            return "room full";
        case Reason::WrongPin:
            return "wrong PIN";
        case Reason::LockedOut:
            return "too many wrong PINs; try again later";
        case Reason::NoSuchRoom:
            return "no such room";
        case Reason::TooManyRooms:
            return "the server has no room for another room";
        case Reason::ServerFull:
            return "server full";
        case Reason::BadName:
            return "invalid user name";
        case Reason::NotInRoom:
            return "not in a room";
        case Reason::Busy:
            return "another request is waiting";
        case Reason::Kicked:
            return "kicked by a moderator";
        case Reason::ServerClosing:
            return "server closing";
        case Reason::Left:
            return "left the room";
        case Reason::Protocol:
            return "malformed request";
    }
    // Reached only by a value that matches no case, so callers always get a printable string.
    return "?";
}

bool validUserName(std::string_view name) {
    const long units = utf16Units(name);
    // Invalid UTF-8 yields -1 and fails, while an empty name counts 0 and passes. Seven emoji of
    // two units each fit; eight make 16 and do not.
    return units >= 0 && units <= 15;
}

bool validChatLine(std::string_view text) {
    // The limit of 320 is in bytes, not characters, and is tested before the text is scanned.
    return !text.empty() && text.size() <= 320 && utf16Units(text) >= 0;
}

}  // namespace laga::net

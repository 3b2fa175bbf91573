/*
 * Counts and cuts UTF-8 by skipping continuation bytes (10xxxxxx); it does not validate the text.
 */
#include "platform/ui/Utf8.h"

namespace laga {

namespace {
constexpr bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

std::size_t utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if (!isContinuation(c)) ++n;
    return n;
}

std::string_view utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(text[i])) continue;
        // This byte starts code point count + 1, so cutting before it keeps the previous one
        // whole.
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

}  // namespace laga

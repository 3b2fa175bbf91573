/*
 * Translates between keys and their names through one table indexed by the key's numeric value.
 * keyName looks the name up directly, while keyFromName scans the table and then a short list of
 * aliases. Aliases work in one direction only: "Esc" gives Key::Escape, whose name comes back as
 * "Escape".
 */
#include "platform/input/Key.h"

#include <array>
#include <utility>

namespace laga {

namespace {

// Entry i names the key whose value is i, so a key added to the enum needs its name at the same
// position here.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A",          "B",        "C",       "D",         "E",          "F",         "G",
    "H",          "I",        "J",       "K",         "L",          "M",         "N",
    "O",          "P",        "Q",       "R",         "S",          "T",         "U",
    "V",          "W",        "X",       "Y",         "Z",          "0",         "1",
    "2",          "3",        "4",       "5",         "6",          "7",         "8",
    "9",          "Space",    "Enter",   "Escape",    "Tab",        "Backspace", "LeftShift",
    "RightShift", "LeftCtrl", "LeftAlt", "LeftArrow", "RightArrow", "UpArrow",   "DownArrow",
    "F1",         "F2",       "F3",      "F4",        "F5",         "F6",        "F7",
    "F8",         "F9",       "F10",     "F11",       "F12",
};
// A missing name leaves the last entry empty and stops the build. Only that entry is compared, so
// the order of the others has to be kept by hand.
static_assert(kNames.back() == "F12", "key names must follow the order of Key");

constexpr std::array<std::pair<std::string_view, Key>, 6> kAliases = {{
    {"Return", Key::Enter},
    {"Esc", Key::Escape},
    {"Left", Key::LeftArrow},
    {"Right", Key::RightArrow},
    {"Up", Key::UpArrow},
    {"Down", Key::DownArrow},
}};

// Changes ASCII letters only, whatever the locale.
constexpr char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Equal sizes also keep b[i] in range in the loop below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (equalsIgnoringCase(name, kNames[i])) return static_cast<Key>(i);
    for (const auto& [alias, key] : kAliases)
        if (equalsIgnoringCase(name, alias)) return key;
    return std::nullopt;
}

std::string_view keyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    // A value cast from outside the enum gives an empty name.
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

}  // namespace laga

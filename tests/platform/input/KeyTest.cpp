/*
 * Checks the two directions between keys and their names: keyFromName accepts aliases and any
 * letter case, and gives nullopt for text it does not know, while keyName gives one name that must
 * read back as the same key.
 */
#include <gtest/gtest.h>

#include "platform/input/Key.h"

namespace laga {
namespace {

TEST(KeyNames, ReadsNamesIgnoringCaseAndAliases) {
    struct Case {
        std::string_view name;
        Key key;
    };
    const Case cases[] = {
        {"Q", Key::Q},
        {"q", Key::Q},
        {"1", Key::Digit1},
        {"0", Key::Digit0},
        {"Space", Key::Space},
        {"space", Key::Space},
        {"Escape", Key::Escape},
        {"Esc", Key::Escape},
        {"Enter", Key::Enter},
        {"Return", Key::Enter},
        {"LeftArrow", Key::LeftArrow},
        {"RIGHTARROW", Key::RightArrow},
        {"Left", Key::LeftArrow},
        {"Down", Key::DownArrow},
        {"LeftShift", Key::LeftShift},
        {"F1", Key::F1},
        {"f12", Key::F12},
        {"Backspace", Key::Backspace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyFromName(c.name), c.key);
    }
}

TEST(KeyNames, RefusesOtherNames) {
    // Matching takes the whole text: "10" is not read as the digit 1, the space in " Q" is not
    // trimmed, and "Shift" without a side is refused.
    for (std::string_view name : {"", "Shift", "F13", "QQ", "10", " Q", "Mouse0"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(keyFromName(name), std::nullopt);
    }
}

TEST(KeyNames, EveryKeyNameReadsBack) {
    // Relies on the Key values running from 0 to kKeyCount - 1 without gaps, as every index is
    // cast to a Key.
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        SCOPED_TRACE(keyName(key));
        EXPECT_EQ(keyFromName(keyName(key)), key);
    }
    EXPECT_EQ(keyName(Key::Digit7), "7");
    EXPECT_EQ(keyName(Key::UpArrow), "UpArrow");
}

}  // namespace
}  // namespace laga

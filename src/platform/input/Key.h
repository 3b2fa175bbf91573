#pragma once
// Keyboard keys as the game reads them, and their names as content and scripts write them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace laga {

// clang-format off
/// A keyboard key. `Digit0`..`Digit9` are the number row; their names are "0".."9".
enum class Key : uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftCtrl, LeftAlt,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on

/// Number of keys in `Key`.
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::F12) + 1;

/// The key called `name`, ignoring case: "Q", "q", "1", "Space", "Escape", "LeftArrow", "F5".
/// Also accepts "Return", "Esc", "Left", "Right", "Up" and "Down". Empty for any other name.
std::optional<Key> keyFromName(std::string_view name);

/// The canonical name of `key` ("Q", "1", "LeftArrow"); `keyFromName` reads it back.
std::string_view keyName(Key key);

}  // namespace laga

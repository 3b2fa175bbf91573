#pragma once
// Counting and cutting UTF-8 text by code points (what a person sees as characters).

#include <cstddef>
#include <string_view>

namespace laga {

/// Number of code points in `text` (bytes that start a code point).
std::size_t utf8Length(std::string_view text);
/// The first `count` code points of `text`, never cutting one in half.
std::string_view utf8Prefix(std::string_view text, std::size_t count);

}  // namespace laga

// SPDX-License-Identifier: MIT
// The one UTF-8 decoder of the tree. File names on Linux are bytes and need
// not be valid UTF-8, so a broken byte is not an error: it stands for itself.
#pragma once

#include <cstddef>
#include <string_view>

namespace common {

// The code point that starts at text[at], moving `at` past it. A byte that
// starts no valid sequence (a stray continuation byte, a sequence cut short
// or too long, a surrogate, anything beyond U+10FFFF) gives
// kBrokenByte + that byte and moves one byte on, so two texts decode alike
// exactly when their bytes are alike. `at` must be below text.size().
inline constexpr char32_t kBrokenByte = 0xDC00;
char32_t NextCodePoint(std::string_view text, std::size_t& at);

}  // namespace common

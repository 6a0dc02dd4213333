// SPDX-License-Identifier: MIT
// How a key of the desktop is known to the game: its Windows virtual-key
// code for the key state, and the character code a KeyPress carries.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace forms::keys {

// The virtual-key code of a Qt key, or 0 for a key the game never asks about.
int VirtualKeyOf(int qt_key);

// The character code of a key press, or nothing for a key that makes no
// character (arrows, function keys, a modifier alone). text is what the
// keyboard layout produced, in UTF-8; ctrl tells whether Control was held.
std::optional<std::int16_t> KeyAsciiOf(int qt_key, std::string_view text, bool ctrl);

}  // namespace forms::keys

// SPDX-License-Identifier: MIT
// How a key of the desktop is known to the game: its Windows virtual-key
// code for the key state, and the character code a KeyPress carries.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/forms/forms.h"
#include "platform/forms/forms_core.h"

namespace forms::keys {

// The virtual-key code of a Qt key, or 0 for a key the game never asks about.
int VirtualKeyOf(int qt_key);

// The modifiers that change whether a key makes a character.
struct Held {
  bool ctrl = false;
  bool alt = false;
};

// The character code of a key press, or nothing for a key that makes no
// character (arrows, function keys, a modifier alone, anything with Alt).
// text is what the keyboard layout produced, in UTF-8.
std::optional<std::int16_t> KeyAsciiOf(int qt_key, std::string_view text, Held held);

// What the view keys know of a key: Plus (also Equal, which is Plus without
// Shift on many layouts, and the keypad's), Minus, 0, F11, Return or Enter.
internal::ViewCap ViewCapOf(int qt_key);

}  // namespace forms::keys

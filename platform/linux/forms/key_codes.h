// SPDX-License-Identifier: MIT
// How a key of the desktop is known to the game: its Windows virtual-key
// code for the key state, and the character code a KeyPress carries.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/forms/forms.h"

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

// The view key a press makes: Ctrl with Plus, Equal or Minus (the keypad's
// too, Shift allowed, since Plus needs it on many layouts), Ctrl+0, and F11
// or Alt+Enter. Nothing with another modifier, or for an auto-repeat.
struct ViewPress {
  int qt_key = 0;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  bool auto_repeat = false;
};
std::optional<ViewKey> ViewKeyOf(const ViewPress& press);

}  // namespace forms::keys

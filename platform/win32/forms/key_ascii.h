// SPDX-License-Identifier: MIT
// Which characters of the keyboard raise a KeyPress, and with what code.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/forms/forms.h"

namespace forms::keys {

// The KeyPress code of a character message (one UTF-16 unit) typed with or
// without Control held; nothing for one that raises no KeyPress (Tab, or a
// control character Control did not make).
std::optional<std::int16_t> KeyAsciiOfChar(wchar_t unit, bool ctrl);

// The view key a key-down message makes: Ctrl with the Plus or Minus key
// (the keypad's too; Shift allowed, since Plus needs it on many layouts),
// Ctrl+0, and F11 or Alt+Enter. Nothing with another modifier, or for a
// key that was down already (auto-repeat).
struct ViewPress {
  unsigned virtual_key = 0;
  bool ctrl = false;
  bool alt = false;
  bool win = false;
  bool repeat = false;
};
std::optional<ViewKey> ViewKeyOf(const ViewPress& press);

}  // namespace forms::keys

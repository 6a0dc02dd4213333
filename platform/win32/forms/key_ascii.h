// SPDX-License-Identifier: MIT
// Which characters of the keyboard raise a KeyPress, and with what code.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/forms/forms.h"
#include "platform/forms/forms_core.h"

namespace forms::keys {

// The KeyPress code of a character message (one UTF-16 unit) typed with or
// without Control held; nothing for one that raises no KeyPress (Tab, or a
// control character Control did not make).
std::optional<std::int16_t> KeyAsciiOfChar(wchar_t unit, bool ctrl);

// What the view keys know of a virtual key: Plus and Minus (the main
// keyboard's and the keypad's), 0 (both), F11 and Return.
internal::ViewCap ViewCapOf(unsigned virtual_key);

}  // namespace forms::keys

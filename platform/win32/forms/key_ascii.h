// SPDX-License-Identifier: MIT
// Which characters of the keyboard raise a KeyPress, and with what code.
#pragma once

#include <cstdint>
#include <optional>

namespace forms::keys {

// The KeyPress code of a character message (one UTF-16 unit) typed with or
// without Control held; nothing for one that raises no KeyPress (Tab, or a
// control character Control did not make).
std::optional<std::int16_t> KeyAsciiOfChar(wchar_t unit, bool ctrl);

}  // namespace forms::keys

// SPDX-License-Identifier: MIT
#include "platform/win32/forms/key_ascii.h"

namespace forms::keys {

std::optional<std::int16_t> KeyAsciiOfChar(wchar_t unit, bool ctrl) {
  const auto code = static_cast<std::uint32_t>(unit);
  // Backspace, Enter and Escape are characters of their own.
  if (code == 8 || code == 13 || code == 27) return static_cast<std::int16_t>(code);
  if (code < 32) {
    // Ctrl with a letter gives 1 to 26; Tab, which types 9 too, gives none.
    if (ctrl && code >= 1 && code <= 26) return static_cast<std::int16_t>(code);
    return std::nullopt;
  }
  if (code == 127) return std::nullopt;  // Ctrl+Backspace
  // Beyond the 8-bit code page the character has no code of its own there.
  // One beyond the first 65536 comes as two halves: one KeyPress for both.
  if (code >= 0xDC00 && code <= 0xDFFF) return std::nullopt;
  if (code > 255) return std::int16_t{'?'};
  return static_cast<std::int16_t>(code);
}

internal::ViewCap ViewCapOf(unsigned virtual_key) {
  using internal::ViewCap;
  constexpr unsigned kReturn = 0x0D, kF11 = 0x7A, kZero = 0x30, kNumpadZero = 0x60;
  constexpr unsigned kAdd = 0x6B, kSubtract = 0x6D, kOemPlus = 0xBB, kOemMinus = 0xBD;
  switch (virtual_key) {
    case kOemPlus:
    case kAdd:
      return ViewCap::kPlus;
    case kOemMinus:
    case kSubtract:
      return ViewCap::kMinus;
    case kZero:
    case kNumpadZero:
      return ViewCap::kZero;
    case kF11:
      return ViewCap::kF11;
    case kReturn:
      return ViewCap::kEnter;
    default:
      return ViewCap::kOther;
  }
}

}  // namespace forms::keys

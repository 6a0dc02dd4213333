// SPDX-License-Identifier: MIT
#include "platform/common/utf8.h"

namespace common {

char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
  if (extra == 0 || lead > 0xF4) return kBrokenByte + lead;
  char32_t value = lead & (0x3Fu >> extra);
  const std::size_t start = at;
  for (int i = 0; i < extra; ++i) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
      at = start;
      return kBrokenByte + lead;
    }
    value = value << 6 | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
  }
  // The shortest form only, and no surrogates: anything else is bytes that
  // happen to look like UTF-8.
  constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (value < kLeast[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    at = start;
    return kBrokenByte + lead;
  }
  return value;
}

}  // namespace common

// SPDX-License-Identifier: MIT
// Reads Windows BMP files into 32-bit 0x00RRGGBB pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace win {

struct DecodedBmp {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // top row first
};

// 1, 4 and 8 bits with a palette, 24 bits, 32 bits (plain or with bit
// fields), bottom-up or top-down, any header from BITMAPINFOHEADER on.
// Nothing for anything else: compressed, cut short, inconsistent, or wider
// or higher than max_side. Never allocates more than the file can fill.
std::optional<DecodedBmp> DecodeBmp(std::span<const std::uint8_t> file, int max_side = 16384);

}  // namespace win

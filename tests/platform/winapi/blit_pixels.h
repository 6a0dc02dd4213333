// SPDX-License-Identifier: MIT
// Pixels that tell where they came from: every one differs from its
// neighbours and from every pixel of the other picture, so a pixel out of
// place or from the wrong picture shows.
#pragma once

#include <cstdint>

namespace win::testing {

inline std::uint32_t DstPixel(int x, int y) {
  return 0x00D00000u | static_cast<std::uint32_t>(y << 4 | x);
}
inline std::uint32_t SrcPixel(int x, int y) {
  return 0x000A0000u | static_cast<std::uint32_t>(y << 12 | x << 8);
}

}  // namespace win::testing

// SPDX-License-Identifier: MIT
// The project's one BMP writer lives in platform/common. Until that folder
// reaches this branch, a stand-in with the same declaration keeps the
// Windows build going; it goes once the writer is here.
#pragma once

#if __has_include("platform/common/bmp_writer.h")
#include "platform/common/bmp_writer.h"
#else
#include <cstddef>
#include <cstdint>
#include <vector>

namespace common {

struct Rgb32Rows {
  const std::uint32_t* top = nullptr;
  std::size_t stride = 0;
  int width = 0;
  int height = 0;
};

// 24 bits, bottom-up, BITMAPINFOHEADER; empty for a size a BMP cannot hold.
inline std::vector<std::uint8_t> EncodeBmp24(const Rgb32Rows& pixels) {
  if (pixels.width <= 0 || pixels.height <= 0 || !pixels.top) return {};
  const std::size_t row = (static_cast<std::size_t>(pixels.width) * 3 + 3) & ~std::size_t{3};
  const std::size_t size = 54 + row * static_cast<std::size_t>(pixels.height);
  if (size > 0xFFFFFFFFu) return {};
  std::vector<std::uint8_t> out(size, 0);
  const auto put = [&out](std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put(2, static_cast<std::uint32_t>(size), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<std::uint32_t>(pixels.width), 4);
  put(22, static_cast<std::uint32_t>(pixels.height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, static_cast<std::uint32_t>(size - 54), 4);
  put(38, 3780, 4);
  put(42, 3780, 4);
  for (int y = 0; y < pixels.height; ++y) {
    const std::uint32_t* source = pixels.top + static_cast<std::size_t>(y) * pixels.stride;
    const std::size_t at = 54 + static_cast<std::size_t>(pixels.height - 1 - y) * row;
    for (int x = 0; x < pixels.width; ++x) put(at + 3 * static_cast<std::size_t>(x), source[x], 3);
  }
  return out;
}

}  // namespace common
#endif

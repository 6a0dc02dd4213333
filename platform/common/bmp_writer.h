// SPDX-License-Identifier: MIT
// The one BMP writer of the tree: 24 bits, bottom-up, BITMAPINFOHEADER, the
// form every Windows bitmap loader reads, ours included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace common {

// Rows of 32-bit pixels 0xAARRGGBB (the top byte is not written), the top
// row first; `stride` counts pixels from the start of one row to the next.
// This is how both Qt's RGB32 images and our bitmaps lie in memory.
struct Rgb32Rows {
  const std::uint32_t* top = nullptr;
  std::size_t stride = 0;
  int width = 0;
  int height = 0;
};

inline constexpr std::size_t kBmpHeaderBytes = 14 + 40;

// Bytes of the whole file; 0 for a size the format cannot hold (a side not
// above 0, or a file beyond 4 GiB).
std::size_t Bmp24FileSize(int width, int height);

// Writes the whole file into `out`, which holds Bmp24FileSize bytes; false,
// with nothing written, when it does not or the size is not one a BMP holds.
bool EncodeBmp24(const Rgb32Rows& pixels, std::span<std::uint8_t> out);

// The same into a new buffer; empty for a size a BMP cannot hold.
std::vector<std::uint8_t> EncodeBmp24(const Rgb32Rows& pixels);

// The file in pieces of a few tens of kilobytes, in order, each handed to
// `sink` as soon as it is made, so a large picture never needs a buffer of
// its whole size. False when the size is not one a BMP holds (then `sink` is
// never called) or as soon as `sink` returns false.
using BmpSink = std::function<bool(std::span<const std::uint8_t>)>;
bool WriteBmp24(const Rgb32Rows& pixels, const BmpSink& sink);

}  // namespace common

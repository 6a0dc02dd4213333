// SPDX-License-Identifier: MIT
#include "platform/common/bmp_writer.h"

#include <bit>
#include <cstring>
#include <limits>

namespace common {
namespace {

void Put(std::uint8_t* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::size_t RowBytes(int width) { return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3}; }

void WriteHeader(std::uint8_t* out, int width, int height, std::size_t file_bytes) {
  std::memset(out, 0, kBmpHeaderBytes);
  out[0] = 'B';
  out[1] = 'M';
  Put(out + 2, static_cast<std::uint32_t>(file_bytes), 4);
  Put(out + 10, static_cast<std::uint32_t>(kBmpHeaderBytes), 4);
  Put(out + 14, 40, 4);
  Put(out + 18, static_cast<std::uint32_t>(width), 4);
  Put(out + 22, static_cast<std::uint32_t>(height), 4);  // positive: bottom-up
  Put(out + 26, 1, 2);                                   // planes
  Put(out + 28, 24, 2);                                  // bits per pixel
  Put(out + 34, static_cast<std::uint32_t>(file_bytes - kBmpHeaderBytes), 4);
  Put(out + 38, 3780, 4);  // 96 dots per inch, in dots per metre
  Put(out + 42, 3780, 4);
}

// Four pixels at a time become three whole words: this loop is most of the
// time a picture conversion takes beyond decoding, and runs at every
// activation of the game's window.
void WriteRow(const std::uint32_t* source, int width, std::uint8_t* row, std::size_t row_bytes) {
  std::size_t x = 0;
  std::uint8_t* at = row;
  const auto count = static_cast<std::size_t>(width);
  for (; x + 4 <= count; x += 4, at += 12) {
    const std::uint32_t p0 = source[x] & 0xFFFFFFu, p1 = source[x + 1] & 0xFFFFFFu;
    const std::uint32_t p2 = source[x + 2] & 0xFFFFFFu, p3 = source[x + 3] & 0xFFFFFFu;
    const std::uint32_t words[3] = {p0 | p1 << 24, p1 >> 8 | p2 << 16, p2 >> 16 | p3 << 8};
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(at, words, 12);
    } else {
      for (int w = 0; w < 3; ++w) Put(at + 4 * w, words[w], 4);
    }
  }
  for (; x < count; ++x, at += 3) Put(at, source[x], 3);
  std::memset(at, 0, row_bytes - static_cast<std::size_t>(at - row));
}

}  // namespace

std::size_t Bmp24FileSize(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  const std::size_t pixels = RowBytes(width) * static_cast<std::size_t>(height);
  if (pixels / static_cast<std::size_t>(height) != RowBytes(width)) return 0;
  if (pixels > std::numeric_limits<std::uint32_t>::max() - kBmpHeaderBytes) return 0;
  return kBmpHeaderBytes + pixels;
}

bool EncodeBmp24(const Rgb32Rows& pixels, std::span<std::uint8_t> out) {
  const std::size_t file_bytes = Bmp24FileSize(pixels.width, pixels.height);
  if (file_bytes == 0 || out.size() < file_bytes || pixels.top == nullptr ||
      pixels.stride < static_cast<std::size_t>(pixels.width)) {
    return false;
  }
  WriteHeader(out.data(), pixels.width, pixels.height, file_bytes);
  const std::size_t row_bytes = RowBytes(pixels.width);
  std::uint8_t* bottom_row = out.data() + kBmpHeaderBytes;
  for (int y = 0; y < pixels.height; ++y) {
    const std::uint32_t* source = pixels.top + static_cast<std::size_t>(y) * pixels.stride;
    std::uint8_t* row = bottom_row + static_cast<std::size_t>(pixels.height - 1 - y) * row_bytes;
    WriteRow(source, pixels.width, row, row_bytes);
  }
  return true;
}

std::vector<std::uint8_t> EncodeBmp24(const Rgb32Rows& pixels) {
  std::vector<std::uint8_t> out(Bmp24FileSize(pixels.width, pixels.height));
  if (out.empty() || !EncodeBmp24(pixels, out)) return {};
  return out;
}

}  // namespace common

// SPDX-License-Identifier: MIT
#include "platform/common/bmp_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace common {
namespace {

void Put(std::uint8_t* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::size_t RowBytes(int width) {
  return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
}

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

void WritePixel(std::uint32_t pixel, std::uint8_t* at) {
  at[0] = static_cast<std::uint8_t>(pixel);  // blue
  at[1] = static_cast<std::uint8_t>(pixel >> 8);
  at[2] = static_cast<std::uint8_t>(pixel >> 16);
}

// Two pixels go out in one eight-byte store whose last two bytes the next
// pair writes over: almost twice as fast as byte by byte, and this loop is
// most of what a picture conversion costs beyond decoding, at every
// activation of the game's window.
void WriteRow(const std::uint32_t* source, int width, std::uint8_t* row, std::size_t row_bytes) {
  const auto count = static_cast<std::size_t>(width);
  std::size_t x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; x + 2 < count; x += 2) {
      const std::uint64_t pair = (source[x] & 0xFFFFFFu) | std::uint64_t{source[x + 1]} << 24;
      std::memcpy(row + 3 * x, &pair, sizeof pair);
    }
  }
  for (; x < count; ++x) WritePixel(source[x], row + 3 * x);
  std::memset(row + 3 * count, 0, row_bytes - 3 * count);
}

}  // namespace

std::size_t Bmp24FileSize(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  const std::size_t pixels = RowBytes(width) * static_cast<std::size_t>(height);
  if (pixels / static_cast<std::size_t>(height) != RowBytes(width)) return 0;
  if (pixels > std::numeric_limits<std::uint32_t>::max() - kBmpHeaderBytes) return 0;
  return kBmpHeaderBytes + pixels;
}

namespace {

bool Writable(const Rgb32Rows& pixels) {
  return Bmp24FileSize(pixels.width, pixels.height) != 0 && pixels.top != nullptr &&
         pixels.stride >= static_cast<std::size_t>(pixels.width);
}

// Stored rows [first, first + count), bottom row first, into `out`.
void WriteRows(const Rgb32Rows& pixels, int first, int count, std::uint8_t* out) {
  const std::size_t row_bytes = RowBytes(pixels.width);
  for (int stored = first; stored < first + count; ++stored, out += row_bytes) {
    const int y = pixels.height - 1 - stored;
    WriteRow(pixels.top + static_cast<std::size_t>(y) * pixels.stride, pixels.width, out,
             row_bytes);
  }
}

}  // namespace

bool EncodeBmp24(const Rgb32Rows& pixels, std::span<std::uint8_t> out) {
  if (!Writable(pixels)) return false;
  const std::size_t file_bytes = Bmp24FileSize(pixels.width, pixels.height);
  if (out.size() < file_bytes) return false;
  WriteHeader(out.data(), pixels.width, pixels.height, file_bytes);
  WriteRows(pixels, 0, pixels.height, out.data() + kBmpHeaderBytes);
  return true;
}

std::vector<std::uint8_t> EncodeBmp24(const Rgb32Rows& pixels) {
  std::vector<std::uint8_t> out(Bmp24FileSize(pixels.width, pixels.height));
  if (out.empty() || !EncodeBmp24(pixels, out)) return {};
  return out;
}

bool WriteBmp24(const Rgb32Rows& pixels, const BmpSink& sink) {
  if (!Writable(pixels)) return false;
  // Small enough to stay in the cache between encoding and writing, large
  // enough that a picture of the game's size goes in a few dozen pieces.
  constexpr std::size_t kPieceBytes = 64 * 1024;
  const std::size_t row_bytes = RowBytes(pixels.width);
  const int rows_per_piece = static_cast<int>(std::max<std::size_t>(1, kPieceBytes / row_bytes));
  std::vector<std::uint8_t> piece(
      kBmpHeaderBytes +
      row_bytes * static_cast<std::size_t>(std::min(rows_per_piece, pixels.height)));
  WriteHeader(piece.data(), pixels.width, pixels.height,
              Bmp24FileSize(pixels.width, pixels.height));
  std::size_t used = kBmpHeaderBytes;  // the header goes with the first rows
  for (int first = 0; first < pixels.height; first += rows_per_piece) {
    const int count = std::min(rows_per_piece, pixels.height - first);
    WriteRows(pixels, first, count, piece.data() + used);
    used += row_bytes * static_cast<std::size_t>(count);
    if (!sink(std::span<const std::uint8_t>(piece.data(), used))) return false;
    used = 0;
  }
  return true;
}

}  // namespace common

// SPDX-License-Identifier: MIT
// Writes small BMP files of any kind the reader should take, so the tests
// know every byte of them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace win::testing {

// Describes a file for EncodeBmp, which takes the height from `rows` and writes the other fields
// as given, without checking that they agree; tests use this to make bad files. Each row must hold
// at least `width` values, as they are read unchecked.
struct BmpSpec {
  int bits = 24;
  int width = 0;
  bool top_down = false;
  std::uint32_t header_size = 40;
  std::uint32_t compression = 0;         // BI_RGB
  std::vector<std::uint32_t> palette{};  // 0x00RRGGBB
  std::uint32_t colours_used = 0;
  std::vector<std::uint32_t> masks{};  // red, green, blue for BI_BITFIELDS
  // Top row first: palette indices, 0x00RRGGBB for 24 bits, the raw 32-bit
  // word for 32 bits.
  std::vector<std::vector<std::uint32_t>> rows{};
};

// Low byte first, as BMP stores numbers; `out` must already reach past `at` + 1.
inline void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  Put16(out, at, v & 0xFFFF);
  Put16(out, at + 2, v >> 16);
}

// Lays out the file header of 14 bytes, the info header, any masks, the palette and the rows, in
// that order. The buffer starts as zeros, so padding and unset fields stay 0.
inline std::vector<std::uint8_t> EncodeBmp(const BmpSpec& layout) {
  const int height = static_cast<int>(layout.rows.size());
  // Rows are padded to whole 4-byte units: 3 pixels of 24 bits give (72 + 31) / 32 * 4 = 12 bytes.
  const std::size_t stride = (static_cast<std::size_t>(layout.width) * layout.bits + 31) / 32 * 4;
  const bool masks_after_header = layout.header_size == 40 && !layout.masks.empty();
  const std::size_t palette_at = 14 + layout.header_size + (masks_after_header ? 12 : 0);
  const std::size_t data_at = palette_at + 4 * layout.palette.size();
  std::vector<std::uint8_t> out(data_at + stride * static_cast<std::size_t>(height), 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<std::uint32_t>(out.size()));
  Put32(out, 10, static_cast<std::uint32_t>(data_at));
  Put32(out, 14, layout.header_size);
  Put32(out, 18, static_cast<std::uint32_t>(layout.width));
  // A negative height marks rows stored top first.
  Put32(out, 22, static_cast<std::uint32_t>(layout.top_down ? -height : height));
  Put16(out, 26, 1);
  Put16(out, 28, static_cast<std::uint32_t>(layout.bits));
  Put32(out, 30, layout.compression);
  Put32(out, 34, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height)));
  Put32(out, 46, layout.colours_used);
  // Offset 54 serves both forms: right after a 40-byte header, or inside a longer one.
  for (std::size_t i = 0; i < layout.masks.size(); ++i) Put32(out, 54 + 4 * i, layout.masks[i]);
  for (std::size_t i = 0; i < layout.palette.size(); ++i) {
    const std::uint32_t c = layout.palette[i];
    out[palette_at + 4 * i] = static_cast<std::uint8_t>(c);
    out[palette_at + 4 * i + 1] = static_cast<std::uint8_t>(c >> 8);
    out[palette_at + 4 * i + 2] = static_cast<std::uint8_t>(c >> 16);
  }
  for (int y = 0; y < height; ++y) {
    // Bottom-up files store the top row last: with height 2, row 0 goes to place 1.
    const int stored = layout.top_down ? y : height - 1 - y;
    std::uint8_t* row = out.data() + data_at + static_cast<std::size_t>(stored) * stride;
    for (int x = 0; x < layout.width; ++x) {
      const std::uint32_t v = layout.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      switch (layout.bits) {
        case 1:
        case 4:
        case 8: {
          const int per_byte = 8 / layout.bits;
          // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
          // 0. A value wider than `bits` would spill into its neighbour.
          const int shift = 8 - layout.bits * (x % per_byte + 1);
          row[x / per_byte] = static_cast<std::uint8_t>(row[x / per_byte] | v << shift);
          break;
        }
        case 24:
          row[3 * x] = static_cast<std::uint8_t>(v);
          row[3 * x + 1] = static_cast<std::uint8_t>(v >> 8);
          row[3 * x + 2] = static_cast<std::uint8_t>(v >> 16);
          break;
        default:
          for (int b = 0; b < 4; ++b) row[4 * x + b] = static_cast<std::uint8_t>(v >> (8 * b));
      }
    }
  }
  return out;
}

// The temporary stream closes at the end of the statement, so the file can be read on return; a
// failed write is not reported.
inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace win::testing

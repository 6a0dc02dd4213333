// SPDX-License-Identifier: MIT
// The BMP writer's files, byte by byte where the layout matters, and read
// back by the game's own bitmap loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/common/bmp_writer.h"
#include "tests/platform/winapi/loaded_bitmap.h"

namespace common {
namespace {

std::uint32_t Le(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// A picture whose every pixel differs in all three channels, with junk in
// the top byte that must never reach the file.
std::vector<std::uint32_t> Pattern(int width, int height, std::size_t stride) {
  std::vector<std::uint32_t> pixels(stride * static_cast<std::size_t>(height), 0xDEADBEEFu);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)] =
          0xA5000000u | static_cast<std::uint32_t>(x * 37 + 1) << 16 |
          static_cast<std::uint32_t>(y * 53 + 2) << 8 |
          static_cast<std::uint32_t>(x * 11 + y * 7 + 3);
    }
  }
  return pixels;
}

// Widths around the four-pixel step of the row loop and every row padding.
TEST(BmpWriter, RoundTripsThroughTheBitmapLoaderAtEveryRowPadding) {
  for (const int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13}) {
    SCOPED_TRACE(width);
    const int height = 3;
    const std::size_t stride = static_cast<std::size_t>(width) + 2;  // rows apart, as in a QImage
    const std::vector<std::uint32_t> pixels = Pattern(width, height, stride);
    const std::vector<std::uint8_t> file = EncodeBmp24({pixels.data(), stride, width, height});
    const std::size_t row_bytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    ASSERT_EQ(file.size(), 54 + row_bytes * height);

    // Read back by the game's bitmap loader: the Linux layer's, or Windows'.
    const win::testing::LoadedBitmap read(file);
    ASSERT_TRUE(read.Loaded());
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        EXPECT_EQ(
            read.At(x, y),
            pixels[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)] & 0xFFFFFFu)
            << x << "," << y;
      }
    }
    EXPECT_EQ(read.At(width, 0), win::CLR_INVALID);
    EXPECT_EQ(read.At(0, height), win::CLR_INVALID);
    // The padding is zero, so equal pictures give equal files.
    for (int row = 0; row < height; ++row) {
      for (std::size_t pad = static_cast<std::size_t>(width) * 3; pad < row_bytes; ++pad) {
        EXPECT_EQ(file[54 + static_cast<std::size_t>(row) * row_bytes + pad], 0);
      }
    }
  }
}

TEST(BmpWriter, HeaderIsThePlainBottomUpTwentyFourBitOne) {
  const std::vector<std::uint32_t> pixels = Pattern(5, 2, 5);
  const std::vector<std::uint8_t> file = EncodeBmp24({pixels.data(), 5, 5, 2});
  ASSERT_EQ(file.size(), 86u);  // 54 + 2 rows of 16
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(Le(file, 2, 4), 86u);   // file size
  EXPECT_EQ(Le(file, 6, 4), 0u);    // reserved
  EXPECT_EQ(Le(file, 10, 4), 54u);  // pixels start
  EXPECT_EQ(Le(file, 14, 4), 40u);  // BITMAPINFOHEADER
  EXPECT_EQ(Le(file, 18, 4), 5u);
  EXPECT_EQ(Le(file, 22, 4), 2u);  // positive height: bottom-up
  EXPECT_EQ(Le(file, 26, 2), 1u);
  EXPECT_EQ(Le(file, 28, 2), 24u);
  EXPECT_EQ(Le(file, 30, 4), 0u);  // BI_RGB
  EXPECT_EQ(Le(file, 34, 4), 32u);
  EXPECT_EQ(Le(file, 46, 4), 0u);  // no palette
  // The first stored row is the picture's bottom row, blue first.
  const std::uint32_t bottom_left = pixels[5];
  EXPECT_EQ(file[54], bottom_left & 0xFF);
  EXPECT_EQ(file[55], bottom_left >> 8 & 0xFF);
  EXPECT_EQ(file[56], bottom_left >> 16 & 0xFF);
}

TEST(BmpWriter, RefusesWhatABmpCannotHold) {
  const std::uint32_t pixel = 0;
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{0, 1}, Case{1, 0}, Case{-1, 1}, Case{1, -1}, Case{65536, 65536}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(Bmp24FileSize(c.width, c.height), 0u);
    EXPECT_TRUE(EncodeBmp24({&pixel, 1, c.width, c.height}).empty());
  }
}

TEST(BmpWriter, AShortBufferIsLeftUntouched) {
  const std::vector<std::uint32_t> pixels = Pattern(3, 3, 3);
  std::vector<std::uint8_t> out(Bmp24FileSize(3, 3) - 1, 0x77);
  EXPECT_FALSE(EncodeBmp24({pixels.data(), 3, 3, 3}, out));
  EXPECT_EQ(std::count(out.begin(), out.end(), 0x77), static_cast<std::ptrdiff_t>(out.size()));
}

}  // namespace
}  // namespace common

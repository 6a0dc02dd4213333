// SPDX-License-Identifier: MIT
// LoadImageA on BMP files of every kind the game may meet, written here
// byte by byte, and on files no reader should take.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/linux/winapi/bmp_reader.h"
#include "tests/platform/linux/winapi/bmp_samples.h"
#include "tests/platform/linux/winapi/gdi_fixture.h"
#include "tests/support/temp_folder.h"

namespace win {
namespace {

using test_support::TempFolder;
using testing::BmpSpec;
using testing::EncodeBmp;
using testing::PixelOf;

// Loads the file into a DC and reads back its pixels, top row first; empty
// when LoadImageA refuses it.
std::vector<std::vector<std::uint32_t>> LoadPixels(const std::string& path) {
  const HANDLE bitmap = LoadImageA(0, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  if (bitmap == 0) return {};
  const HDC dc = CreateCompatibleDC(0);
  SelectObject(dc, bitmap);
  std::vector<std::vector<std::uint32_t>> rows;
  // The bitmap's size is not asked for: GetPixel gives CLR_INVALID outside it, so probing column 0
  // finds the last row, and probing along a row finds its end.
  for (int y = 0; GetPixel(dc, 0, y) != CLR_INVALID; ++y) {
    rows.emplace_back();
    for (int x = 0; GetPixel(dc, x, y) != CLR_INVALID; ++x)
      rows.back().push_back(PixelOf(dc, x, y));
  }
  // The DC goes first: GDI does not delete a bitmap that is still selected into a DC.
  DeleteDC(dc);
  DeleteObject(bitmap);
  return rows;
}

using Rows = std::vector<std::vector<std::uint32_t>>;

// Entry 3 is 0x333333 ^ 0x000F00 = 0x333C33: the xor sets green apart from red and blue, so the
// entries are not plain greys.
const std::vector<std::uint32_t> kPalette16 = [] {
  std::vector<std::uint32_t> p;
  for (std::uint32_t i = 0; i < 16; ++i) p.push_back(i * 0x00111111u ^ 0x00000F00u);
  return p;
}();
// Red, green and blue differ in each entry, so swapped channels show up as a wrong colour. Entry
// 200 is red 0xC8, green 255 - 200 = 0x37, blue 0xC8 ^ 0x5A = 0x92, together 0xC83792.
const std::vector<std::uint32_t> kPalette256 = [] {
  std::vector<std::uint32_t> p;
  for (std::uint32_t i = 0; i < 256; ++i) p.push_back(i << 16 | (255 - i) << 8 | (i ^ 0x5Au));
  return p;
}();

// Turns rows of palette indices into the colours expected after loading. The lookup is unchecked,
// so each index must lie inside the palette; the ShortPalette case, which has one outside, spells
// out its colours instead.
Rows Colours(const std::vector<std::uint32_t>& palette, const Rows& indices) {
  Rows out = indices;
  for (auto& row : out) {
    for (auto& v : row) v = palette[v];
  }
  return out;
}

// One layout and the pixels it must load as, top row first. The name becomes part of the test's
// name, so it must be unique and hold letters and digits, without blanks.
struct KindCase {
  std::string name;
  BmpSpec layout;
  Rows expected;
};

// Builds nine layouts, each stored bottom-up and top-down, 18 cases in all. The expected rows are
// the same for both orders, since only the place of a row in the file changes. A width of 3 leaves
// padding in the rows below 32 bits: a 24-bit row has 9 bytes of pixels in a stride of 12.
std::vector<KindCase> Kinds() {
  const Rows rgb{{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0x123456}};
  const std::vector<std::uint32_t> two{0x00112233, 0x00FFEEDD};
  const Rows one_bit{{1, 0, 1}, {0, 1, 1}};
  const Rows four_bit{{15, 3, 9}, {0, 7, 12}};
  const Rows eight_bit{{200, 1, 77}, {255, 0, 128}};
  // Blue in the low byte, green next, red above, as the masks of our 32-bit
  // bit-field file swap red and blue.
  const Rows swapped{{0x0000FF, 0x00FF00, 0xFF0000}, {0xFFFFFF, 0x000000, 0x563412}};
  std::vector<KindCase> kinds;
  for (const bool top_down : {false, true}) {
    const std::string order = top_down ? "TopDown" : "BottomUp";
    // The layout is taken by value, so the order can be set on this copy before it is moved into
    // the case.
    auto add = [&](const std::string& name, BmpSpec layout, const Rows& expected) {
      layout.top_down = top_down;
      kinds.push_back({name + order, std::move(layout), expected});
    };
    add("OneBit", {.bits = 1, .width = 3, .palette = two, .rows = one_bit}, Colours(two, one_bit));
    add("FourBit", {.bits = 4, .width = 3, .palette = kPalette16, .rows = four_bit},
        Colours(kPalette16, four_bit));
    add("EightBit", {.bits = 8, .width = 3, .palette = kPalette256, .rows = eight_bit},
        Colours(kPalette256, eight_bit));
    add("TwentyFourBit", {.bits = 24, .width = 3, .rows = rgb}, rgb);
    add("ThirtyTwoBit", {.bits = 32, .width = 3, .rows = rgb}, rgb);
    // The red mask picks the low byte, so the stored word 0x563412 gives red 0x12, green 0x34 and
    // blue 0x56, which is 0x123456. A reader that ignored the masks would return red and blue
    // exchanged.
    add("ThirtyTwoBitFields",
        {.bits = 32,
         .width = 3,
         .compression = 3,
         .masks = {0xFF, 0xFF00, 0xFF0000},
         .rows = swapped},
        rgb);
    // The longer header moves the pixels to 14 + 108 = 122, so a reader that assumed 40 bytes
    // would start too early.
    add("V4Header", {.bits = 24, .width = 3, .header_size = 108, .rows = rgb}, rgb);
    // Here the masks lie inside the 124-byte header and take no extra 12 bytes after it, unlike
    // with the 40-byte header above.
    add("V5HeaderBitFields",
        {.bits = 32,
         .width = 3,
         .header_size = 124,
         .compression = 3,
         .masks = {0xFF, 0xFF00, 0xFF0000},
         .rows = swapped},
        rgb);
    // Index 5 lies past the two colours the file has; such a pixel must come out black and the
    // file still be taken.
    add("ShortPalette",
        {.bits = 8, .width = 3, .palette = two, .colours_used = 2, .rows = {{0, 1, 5}}},
        {{0x00112233, 0x00FFEEDD, 0}});
  }
  return kinds;
}

class BmpKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(BmpKind, LoadsEveryPixelInItsPlace) {
  const TempFolder dir;
  const std::string path = dir / "picture.bmp";
  testing::WriteFile(path, EncodeBmp(GetParam().layout));
  EXPECT_EQ(LoadPixels(path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(LoadImage, BmpKind, ::testing::ValuesIn(Kinds()),
                         [](const auto& test) { return test.param.name; });

// The second word has red 0x3FF, green 0x200 and blue 0. Full range must become 0xFF, and 0x200,
// about half of 0x3FF, must become 0x80, hence 0xFF8000.
TEST(LoadImage, BitFieldsOfFewerBitsAreWidenedToFullRange) {
  // 32-bit words holding 10 bits per colour, red highest.
  const BmpSpec layout{.bits = 32,
                       .width = 2,
                       .compression = 3,
                       .masks = {0x3FF00000, 0x000FFC00, 0x000003FF},
                       .rows = {{0x3FFFFFFF, 0x3FF00000 | 0x200 << 10}}};
  const std::optional<DecodedBmp> image = DecodeBmp(EncodeBmp(layout));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{0xFFFFFF, 0xFF8000}));
}

// One good 2 x 2 24-bit file, then spoilt one field at a time.
std::vector<std::uint8_t> GoodFile() {
  // The file has 70 bytes: 54 of headers, then two rows of 6 bytes padded to 8. The offsets and
  // cut lengths in the corrupt cases rely on this.
  return EncodeBmp({.bits = 24, .width = 2, .rows = {{1, 2}, {3, 4}}});
}

struct CorruptCase {
  const char* name;
  std::size_t at;  // byte to overwrite; SIZE_MAX: cut the file to `value` bytes
  int width;       // 1, 2 or 4 bytes written
  std::uint32_t value;
};

class CorruptBmp : public ::testing::TestWithParam<CorruptCase> {};

// The unspoilt file is decoded first, so a refusal afterwards can come only from the one change
// made.
TEST_P(CorruptBmp, IsRefused) {
  std::vector<std::uint8_t> file = GoodFile();
  ASSERT_TRUE(DecodeBmp(file));
  const CorruptCase& c = GetParam();
  if (c.at == SIZE_MAX) {
    file.resize(c.value);
  } else if (c.width == 1) {
    file[c.at] = static_cast<std::uint8_t>(c.value);
  } else if (c.width == 2) {
    testing::Put16(file, c.at, c.value);
  } else {
    testing::Put32(file, c.at, c.value);
  }
  EXPECT_FALSE(DecodeBmp(file));
}

// Offsets: 10 pixel data, 14 header size, 18 width, 22 height, 26 planes, 28 bits, 30 compression.
// Some values aim at arithmetic: height 0x80000000 has no positive counterpart in 32 bits, and
// 0xFFFFFFF0 plus the 16 bytes of pixels wraps to 0. Height 16384 is within the limit on sides,
// but needs 16384 * 8 bytes of rows that the file lacks.
INSTANTIATE_TEST_SUITE_P(
    LoadImage, CorruptBmp,
    ::testing::Values(
        CorruptCase{"Empty", SIZE_MAX, 0, 0}, CorruptCase{"OnlyFileHeader", SIZE_MAX, 0, 14},
        CorruptCase{"CutInHeader", SIZE_MAX, 0, 40},
        CorruptCase{"LastByteMissing", SIZE_MAX, 0, 69}, CorruptCase{"NotBM", 0, 1, 'X'},
        CorruptCase{"CoreHeader", 14, 4, 12}, CorruptCase{"UnknownHeaderSize", 14, 4, 41},
        CorruptCase{"HeaderLargerThanFile", 14, 4, 124}, CorruptCase{"WidthZero", 18, 4, 0},
        CorruptCase{"WidthNegative", 18, 4, 0xFFFFFFFF}, CorruptCase{"WidthAbsurd", 18, 4, 16385},
        CorruptCase{"HeightZero", 22, 4, 0}, CorruptCase{"HeightAbsurd", 22, 4, 16385},
        CorruptCase{"HeightAbsurdTopDown", 22, 4, static_cast<std::uint32_t>(-16385)},
        CorruptCase{"HeightMostNegative", 22, 4, 0x80000000},
        CorruptCase{"LargestSizeInATinyFile", 22, 4, 16384}, CorruptCase{"TwoPlanes", 26, 2, 2},
        CorruptCase{"SixteenBits", 28, 2, 16}, CorruptCase{"TwoBits", 28, 2, 2},
        CorruptCase{"ZeroBits", 28, 2, 0}, CorruptCase{"Rle8", 30, 4, 1},
        CorruptCase{"Rle4", 30, 4, 2}, CorruptCase{"BitFieldsOn24Bits", 30, 4, 3},
        CorruptCase{"Jpeg", 30, 4, 4}, CorruptCase{"DataOffsetPastEnd", 10, 4, 1000},
        CorruptCase{"DataOffsetInsideHeader", 10, 4, 20},
        CorruptCase{"DataOffsetHuge", 10, 4, 0xFFFFFFF0}),
    [](const auto& test) { return std::string(test.param.name); });

// 16384 pixels is the longest side taken, across or down and either way up;
// one more is refused, by the reader and by LoadImageA alike.
TEST(LoadImage, TakesSidesUpTo16384AndNotOneMore) {
  struct SideCase {
    int width;
    int height;
    bool top_down;
    bool taken;
  };
  const TempFolder dir;
  for (const SideCase c : {SideCase{16384, 1, false, true}, SideCase{1, 16384, false, true},
                           SideCase{1, 16384, true, true}, SideCase{16385, 1, false, false},
                           SideCase{1, 16385, false, false}, SideCase{1, 16385, true, false}}) {
    const std::string name = std::to_string(c.width) + " x " + std::to_string(c.height) +
                             (c.top_down ? " top-down" : " bottom-up");
    // Each file holds all its pixels, even those one too long, so a refusal is due to the side and
    // not to missing data.
    Rows rows(static_cast<std::size_t>(c.height),
              std::vector<std::uint32_t>(static_cast<std::size_t>(c.width), 0x123456));
    // The bottom right pixel differs from the rest, which shows that the decoder reached the far
    // end and put the bottom row last in either order.
    rows.back().back() = 0xABCDEF;
    const std::vector<std::uint8_t> file =
        EncodeBmp({.bits = 24, .width = c.width, .top_down = c.top_down, .rows = rows});
    const std::optional<DecodedBmp> image = DecodeBmp(file);
    ASSERT_EQ(image.has_value(), c.taken) << name;
    if (image) {
      EXPECT_EQ(image->width, c.width) << name;
      EXPECT_EQ(image->height, c.height) << name;
      EXPECT_EQ(image->pixels.back(), 0xABCDEFu) << name;
    }
    const std::string path = dir / "side.bmp";
    testing::WriteFile(path, file);
    const HANDLE loaded = LoadImageA(0, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    EXPECT_EQ(loaded != 0, c.taken) << name;
    if (loaded != 0) {
      EXPECT_TRUE(DeleteObject(loaded));
    }
  }
}

TEST(LoadImage, RefusesPalettesThatDoNotFit) {
  BmpSpec layout{.bits = 8, .width = 1, .palette = {0x1, 0x2}, .colours_used = 2, .rows = {{1}}};
  ASSERT_TRUE(DecodeBmp(EncodeBmp(layout)));
  layout.colours_used = 257;  // more than 8 bits can index
  EXPECT_FALSE(DecodeBmp(EncodeBmp(layout)));
  // 200 entries need 800 bytes after the 54 of headers, but the pixels start at 54 + 2 * 4 = 62.
  layout.colours_used = 200;  // more than the file holds before its pixels
  EXPECT_FALSE(DecodeBmp(EncodeBmp(layout)));
}

// Covers bad files and bad arguments. The good file is used for the wrong type, the missing flag
// and the unwanted size, and is loaded properly at the end, so those refusals come from the
// arguments.
TEST(LoadImage, GivesNothingForWhatItCannotLoad) {
  const TempFolder dir;
  const std::string good = dir / "good.bmp";
  testing::WriteFile(good, GoodFile());
  const std::string corrupt = dir / "corrupt.bmp";
  std::vector<std::uint8_t> cut = GoodFile();
  // 30 bytes end inside the 40-byte header that starts at 14.
  cut.resize(30);
  testing::WriteFile(corrupt, cut);

  EXPECT_EQ(LoadImageA(0, (dir / "missing.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
  EXPECT_EQ(LoadImageA(0, corrupt.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
  EXPECT_EQ(LoadImageA(0, dir.path().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
  // A named pipe would hold the game in open() until a writer came.
  const std::string pipe = dir / "pipe.bmp";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  EXPECT_EQ(LoadImageA(0, pipe.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
  EXPECT_EQ(LoadImageA(0, nullptr, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
  EXPECT_EQ(LoadImageA(0, good.c_str(), 1 /* IMAGE_ICON */, 0, 0, LR_LOADFROMFILE), 0u);
  EXPECT_EQ(LoadImageA(0, good.c_str(), IMAGE_BITMAP, 0, 0, 0), 0u);
  // The picture is 2 x 2, so a size of 4 x 4 would need scaling, which is refused.
  EXPECT_EQ(LoadImageA(0, good.c_str(), IMAGE_BITMAP, 4, 4, LR_LOADFROMFILE), 0u);
  const HANDLE loaded = LoadImageA(0, good.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  EXPECT_NE(loaded, 0u);
  EXPECT_TRUE(DeleteObject(loaded));
}

// The file exists under one spelling and is asked for with backslashes and other case, in Cyrillic
// as well as Latin letters, so folding ASCII alone would not find it.
TEST(LoadImage, FindsTheFileAsWindowsWould) {
  const TempFolder dir;
  std::filesystem::create_directory(dir.path() / "Игра с пробелом");
  testing::WriteFile(dir.path() / "Игра с пробелом" / "Kavrel mask.bmp", GoodFile());
  const std::string windows_name = dir.path().string() + "\\игра с пробелом\\kavrel MASK.bmp";
  EXPECT_EQ(LoadPixels(windows_name), (Rows{{1, 2}, {3, 4}}));
}

}  // namespace
}  // namespace win

// SPDX-License-Identifier: MIT
// The blitter pixel by pixel: each raster operation, each way a rectangle
// can stick out of either picture, and blits within one picture.
#include <gtest/gtest.h>

#include <climits>

#include "tests/platform/linux/winapi/gdi_fixture.h"

namespace win {
namespace {

using testing::PaintedDC;

std::uint32_t DstPixel(int x, int y) {
  return 0x00D00000u | static_cast<std::uint32_t>(y << 4 | x);
}
std::uint32_t SrcPixel(int x, int y) {
  return 0x000A0000u | static_cast<std::uint32_t>(y << 12 | x << 8);
}

struct RopCase {
  const char* name;
  DWORD rop;
  std::uint32_t expected;  // for D = 0x00F0F00F, S = 0x00AA55CC
};

class RasterOperation : public ::testing::TestWithParam<RopCase> {};

TEST_P(RasterOperation, CombinesSourceAndDestinationBitwise) {
  const PaintedDC dst(3, 1, [](int, int) { return 0x00F0F00Fu; });
  const PaintedDC src(2, 1, [](int, int) { return 0x00AA55CCu; });
  ASSERT_TRUE(BitBlt(dst.dc, 1, 0, 2, 1, src.dc, 0, 0, GetParam().rop));
  EXPECT_EQ(dst.At(0, 0), 0x00F0F00Fu);
  EXPECT_EQ(dst.At(1, 0), GetParam().expected);
  EXPECT_EQ(dst.At(2, 0), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Blit, RasterOperation,
                         ::testing::Values(RopCase{"SrcCopy", SRCCOPY, 0x00AA55CCu},
                                           RopCase{"SrcAnd", SRCAND, 0x00A0500Cu},
                                           RopCase{"SrcPaint", SRCPAINT, 0x00FAF5CFu}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Blit, UnknownRasterOperationChangesNothing) {
  const PaintedDC dst(2, 2, DstPixel);
  const PaintedDC src(2, 2, SrcPixel);
  for (const DWORD rop : {DWORD{0}, DWORD{0x00660046} /* SRCINVERT */,
                          DWORD{0x00330008} /* NOTSRCCOPY */, DWORD{0x00CC0021}}) {
    EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, rop)) << std::hex << rop;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 2; ++x) EXPECT_EQ(dst.At(x, y), DstPixel(x, y));
    }
  }
}

// Destination 5 x 4, source 3 x 3. `changed` is the part of the destination
// the blit must write; everything else keeps its pixels.
struct ClipCase {
  const char* name;
  int x, y, cx, cy, x1, y1;
  int changed_x, changed_y, changed_w, changed_h;
};

class Clipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Clipping, WritesOnlyWhereBothPicturesAre) {
  const ClipCase& c = GetParam();
  const PaintedDC dst(5, 4, DstPixel);
  const PaintedDC src(3, 3, SrcPixel);
  ASSERT_TRUE(BitBlt(dst.dc, c.x, c.y, c.cx, c.cy, src.dc, c.x1, c.y1, SRCCOPY));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool inside = x >= c.changed_x && x < c.changed_x + c.changed_w && y >= c.changed_y &&
                          y < c.changed_y + c.changed_h;
      const std::uint32_t expected =
          inside ? SrcPixel(x - c.x + c.x1, y - c.y + c.y1) : DstPixel(x, y);
      EXPECT_EQ(dst.At(x, y), expected) << "at " << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Blit, Clipping,
    ::testing::Values(ClipCase{"Inside", 1, 1, 3, 3, 0, 0, 1, 1, 3, 3},
                      ClipCase{"PartOfSource", 2, 0, 2, 2, 1, 1, 2, 0, 2, 2},
                      ClipCase{"LeftOfDestination", -1, 0, 3, 3, 0, 0, 0, 0, 2, 3},
                      ClipCase{"AboveDestination", 0, -2, 3, 3, 0, 0, 0, 0, 3, 1},
                      ClipCase{"PastRightAndBottom", 3, 2, 3, 3, 0, 0, 3, 2, 2, 2},
                      ClipCase{"RectangleLargerThanSource", 0, 0, 4, 4, 1, 1, 0, 0, 2, 2},
                      ClipCase{"NegativeSourcePosition", 2, 1, 3, 3, -1, -1, 3, 2, 2, 2},
                      ClipCase{"SourceCutOnAllSides", 0, 0, 5, 4, -1, -1, 1, 1, 3, 3},
                      ClipCase{"WhollyRightOfDestination", 5, 0, 3, 3, 0, 0, 0, 0, 0, 0},
                      ClipCase{"WhollyAboveDestination", 0, -3, 3, 3, 0, 0, 0, 0, 0, 0},
                      ClipCase{"WhollyOutsideSource", 0, 0, 2, 2, 3, 0, 0, 0, 0, 0},
                      ClipCase{"ZeroWidth", 0, 0, 0, 3, 0, 0, 0, 0, 0, 0},
                      ClipCase{"ZeroHeight", 0, 0, 3, 0, 0, 0, 0, 0, 0, 0},
                      ClipCase{"NegativeSize", 2, 2, -2, -2, 0, 0, 0, 0, 0, 0},
                      ClipCase{"HugeSize", 0, 0, INT_MAX, INT_MAX, 0, 0, 0, 0, 3, 3},
                      ClipCase{"ExtremePositions", INT_MAX, INT_MIN, 3, 3, INT_MIN, INT_MAX, 0, 0,
                               0, 0},
                      ClipCase{"ExtremeSourceOnly", 0, 0, 3, 3, INT_MIN, 0, 0, 0, 0, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// A 4 x 1 row or 1 x 4 column holding 1, 2, 4, 8, blitted onto itself one
// pixel further on or back: the result must be as if the source had been
// read whole before anything was written.
struct OverlapCase {
  const char* name;
  bool vertical;
  int to, from, length;
  DWORD rop;
  std::array<std::uint32_t, 4> expected;
};

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(Overlap, ActsAsIfTheSourceWereCopiedFirst) {
  const OverlapCase& c = GetParam();
  const std::array<std::uint32_t, 4> start{1, 2, 4, 8};
  const PaintedDC self(c.vertical ? 1 : 4, c.vertical ? 4 : 1,
                       [&](int x, int y) { return start[static_cast<std::size_t>(x + y)]; });
  if (c.vertical) {
    ASSERT_TRUE(BitBlt(self.dc, 0, c.to, 1, c.length, self.dc, 0, c.from, c.rop));
  } else {
    ASSERT_TRUE(BitBlt(self.dc, c.to, 0, c.length, 1, self.dc, c.from, 0, c.rop));
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(self.At(c.vertical ? 0 : i, c.vertical ? i : 0),
              c.expected[static_cast<std::size_t>(i)])
        << "pixel " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Blit, Overlap,
    ::testing::Values(OverlapCase{"CopyRight", false, 1, 0, 3, SRCCOPY, {1, 1, 2, 4}},
                      OverlapCase{"CopyLeft", false, 0, 1, 3, SRCCOPY, {2, 4, 8, 8}},
                      OverlapCase{"PaintRight", false, 1, 0, 3, SRCPAINT, {1, 3, 6, 12}},
                      OverlapCase{"PaintLeft", false, 0, 1, 3, SRCPAINT, {3, 6, 12, 8}},
                      OverlapCase{"AndRight", false, 1, 0, 3, SRCAND, {1, 0, 0, 0}},
                      OverlapCase{"CopyDown", true, 1, 0, 3, SRCCOPY, {1, 1, 2, 4}},
                      OverlapCase{"CopyUp", true, 0, 1, 3, SRCCOPY, {2, 4, 8, 8}},
                      OverlapCase{"PaintDown", true, 1, 0, 3, SRCPAINT, {1, 3, 6, 12}},
                      OverlapCase{"PaintUp", true, 0, 1, 3, SRCPAINT, {3, 6, 12, 8}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Blit, SourceLeftOnItsDefaultBitmapContributesOnlyItsOnePixel) {
  // A sheet that failed to load leaves its DC with the 1 x 1 black bitmap.
  const PaintedDC dst(3, 3, DstPixel);
  const HDC empty = CreateCompatibleDC(0);
  EXPECT_TRUE(BitBlt(dst.dc, 1, 1, 2, 2, empty, 0, 0, SRCCOPY));
  EXPECT_EQ(dst.At(1, 1), 0u);
  EXPECT_EQ(dst.At(2, 1), DstPixel(2, 1));
  EXPECT_EQ(dst.At(1, 2), DstPixel(1, 2));
  DeleteDC(empty);
}

}  // namespace
}  // namespace win

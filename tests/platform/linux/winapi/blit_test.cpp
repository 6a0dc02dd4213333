// SPDX-License-Identifier: MIT
// The blitter pixel by pixel: each raster operation and blits within one
// picture (how a rectangle is clipped is tested on both GDIs, in
// tests/platform/winapi).
#include <gtest/gtest.h>

#include <climits>

#include "tests/platform/linux/winapi/gdi_fixture.h"
#include "tests/platform/winapi/blit_pixels.h"

namespace win {
namespace {

using testing::DstPixel;
using testing::PaintedDC;
using testing::SrcPixel;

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

// The real GDI takes a negative extent for a mirrored blit, as StretchBlt
// does; the game never asks for one, and this layer writes nothing for it.
TEST(Blit, ANegativeSizeWritesNothing) {
  const PaintedDC dst(5, 4, DstPixel);
  const PaintedDC src(3, 3, SrcPixel);
  ASSERT_TRUE(BitBlt(dst.dc, 2, 2, -2, -2, src.dc, 0, 0, SRCCOPY));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(dst.At(x, y), DstPixel(x, y)) << "at " << x << ", " << y;
  }
}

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

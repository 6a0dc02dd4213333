// SPDX-License-Identifier: MIT
// Each way a blit's rectangle can stick out of either picture, on whichever
// GDI the build has: the Linux layer's, or the real one under Wine.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/platform/winapi/blit_pixels.h"
#include "tests/platform/winapi/loaded_bitmap.h"

namespace win {
namespace {

using testing::LoadedBitmap;

using testing::DstPixel;
using testing::SrcPixel;

// Destination 5 x 4, source 3 x 3. `changed` is the part of the destination
// the blit must write; everything else keeps its pixels.
struct ClipCase {
  // Becomes part of the test's name, so it must be unique and hold just letters, digits or
  // underscores, as GoogleTest requires.
  const char* name;
  // The rectangle's corner and size on the destination, then the source point that its corner maps
  // to.
  int x, y, cx, cy, x1, y1;
  // A width or height of 0 means that no pixel may change.
  int changed_x, changed_y, changed_w, changed_h;
};

class Clipping : public ::testing::TestWithParam<ClipCase> {};

// Both bitmaps are made anew for each case, so pixels written by one case can't hide a failure in
// the next.
TEST_P(Clipping, WritesOnlyWhereBothPicturesAre) {
  const ClipCase& c = GetParam();
  const LoadedBitmap dst(5, 4, DstPixel);
  const LoadedBitmap src(3, 3, SrcPixel);
  ASSERT_TRUE(dst.Loaded() && src.Loaded());
  // The call must report success even when clipping leaves nothing to copy, as with the zero sizes
  // and the rectangles wholly outside.
  ASSERT_TRUE(BitBlt(dst.dc(), c.x, c.y, c.cx, c.cy, src.dc(), c.x1, c.y1, SRCCOPY));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool inside = x >= c.changed_x && x < c.changed_x + c.changed_w && y >= c.changed_y &&
                          y < c.changed_y + c.changed_h;
      // Clipping must not shift the picture: with x = -1 and x1 = 0, destination column 0 shows
      // source column 1. The source position is worked out for inside pixels alone, so the extreme
      // cases, whose changed part is empty, never overflow this sum.
      const std::uint32_t expected =
          inside ? SrcPixel(x - c.x + c.x1, y - c.y + c.y1) : DstPixel(x, y);
      EXPECT_EQ(dst.At(x, y), expected) << "at " << x << ", " << y;
    }
  }
}

// The changed part is the rectangle cut to both pictures. In NegativeSourcePosition the rectangle
// starts at (2, 1) and the source at (-1, -1), so the first real source pixel lands on (3, 2); the
// 5 x 4 destination then leaves 2 x 2. ExtremePositions has a right edge, INT_MAX + 3, that does
// not fit an int.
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
                      ClipCase{"HugeSize", 0, 0, INT_MAX, INT_MAX, 0, 0, 0, 0, 3, 3},
                      ClipCase{"ExtremePositions", INT_MAX, INT_MIN, 3, 3, INT_MIN, INT_MAX, 0, 0,
                               0, 0},
                      ClipCase{"ExtremeSourceOnly", 0, 0, 3, 3, INT_MIN, 0, 0, 0, 0, 0}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace win

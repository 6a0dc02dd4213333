// SPDX-License-Identifier: MIT
// Device contexts and bitmaps: what each handle allows while it lives, and
// that a dead or foreign one is refused without harm.
#include <gtest/gtest.h>

#include <set>

#include "tests/platform/linux/winapi/gdi_fixture.h"

namespace win {
namespace {

using testing::PaintedDC;
using testing::PixelOf;

TEST(Gdi, FreshMemoryDCHoldsOneBlackPixelAndGivesItsDefaultBitmapBack) {
  const HDC dc = CreateCompatibleDC(0);
  ASSERT_NE(dc, 0u);
  EXPECT_EQ(GetPixel(dc, 0, 0), 0u);
  // A new DC's own bitmap is 1 x 1, so (0, 0) is its only pixel and one step along either axis
  // already reads CLR_INVALID.
  EXPECT_EQ(GetPixel(dc, 1, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc, 0, 1), CLR_INVALID);

  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 2);
  // SelectObject answers with the handle it displaces: here the DC's own bitmap, and in the swap
  // back, the new one.
  const HGDIOBJ first = SelectObject(dc, bitmap);
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, bitmap);
  EXPECT_EQ(SelectObject(dc, first), bitmap);  // putting the old one back
  // Deletion succeeds here only because the swap above took the bitmap out of the DC; while
  // selected it would be refused.
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(Gdi, CompatibleBitmapHasTheAskedSizeAndStartsBlack) {
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 300, 330);
  ASSERT_NE(bitmap, 0u);
  SelectObject(dc, bitmap);
  EXPECT_EQ(GetPixel(dc, 0, 0), 0u);
  // Coordinates run from 0 to size - 1, so (299, 329) is the last pixel of 300 x 330, and 300 or
  // 330 is the first one outside.
  EXPECT_EQ(GetPixel(dc, 299, 329), 0u);
  EXPECT_EQ(GetPixel(dc, 300, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc, 0, 330), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

// Either side may be 16384 pixels long, not one more.
TEST(Gdi, RefusesImpossibleBitmapsAndUnknownDCs) {
  const HDC dc = CreateCompatibleDC(0);
  for (const auto& [cx, cy] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {16385, 1}, {1, 16385}}) {
    EXPECT_EQ(CreateCompatibleBitmap(dc, cx, cy), 0u) << cx << " x " << cy;
  }
  // The other side is 1, so each limit is tried by itself and the largest bitmap here has only
  // 16384 pixels.
  for (const auto& [cx, cy] : {std::pair{16384, 1}, {1, 16384}}) {
    const HBITMAP largest = CreateCompatibleBitmap(dc, cx, cy);
    EXPECT_NE(largest, 0u) << cx << " x " << cy;
    DeleteObject(largest);
  }
  // Zero is no DC to make a bitmap from, though CreateCompatibleDC takes it.
  EXPECT_EQ(CreateCompatibleBitmap(0, 4, 4), 0u);
  EXPECT_EQ(CreateCompatibleBitmap(0x12345, 4, 4), 0u);
  EXPECT_EQ(CreateCompatibleDC(0x12345), 0u);
  const HDC second = CreateCompatibleDC(dc);
  EXPECT_NE(second, 0u);
  DeleteDC(second);
  DeleteDC(dc);
}

TEST(Gdi, GetPixelAnswersInColorRefOrder) {
  const PaintedDC painted(1, 1, [](int, int) { return 0x00112233u; });
  // Stored red 0x11 sits in bits 16 to 23, but a COLORREF keeps red in its low byte, so 0x112233
  // is answered as 0x332211.
  EXPECT_EQ(GetPixel(painted.dc, 0, 0), 0x00332211u);
}

TEST(Gdi, SelectingNothingOrAStrangerChangesNothing) {
  // The four pixels are 0x01, 0x11, 0x02 and 0x12, all different and none black, so a swapped-in
  // blank bitmap would show at (1, 1).
  const PaintedDC painted(2, 2, [](int x, int y) { return 0x10u * x + y + 1; });
  const HDC other_dc = CreateCompatibleDC(0);
  for (const HGDIOBJ bad : {HGDIOBJ{0}, HGDIOBJ{0x7777}, HGDIOBJ{other_dc}}) {
    EXPECT_EQ(SelectObject(painted.dc, bad), 0u) << bad;
    EXPECT_EQ(PixelOf(painted.dc, 1, 1), 0x12u) << bad;
  }
  // A bitmap lives in one DC at a time.
  EXPECT_EQ(SelectObject(other_dc, painted.bitmap), 0u);
  // The refused DC still has its 1 x 1 bitmap, so (1, 1) lies outside; had the selection gone
  // through, it would read a colour.
  EXPECT_EQ(GetPixel(other_dc, 1, 1), CLR_INVALID);
  EXPECT_EQ(SelectObject(0, painted.bitmap), 0u);
  DeleteDC(other_dc);
}

TEST(Gdi, SelectedBitmapCannotBeDeletedUntilItsDCIsGone) {
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
  SelectObject(dc, bitmap);
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_EQ(GetPixel(dc, 1, 1), 0u);  // still there

  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);

  // The bitmap outlived its DC and can move on to another one.
  const HDC next = CreateCompatibleDC(0);
  // A non-zero answer is the new DC's own bitmap being displaced, which shows that deleting the
  // old DC ended its hold on this one.
  EXPECT_NE(SelectObject(next, bitmap), 0u);
  EXPECT_EQ(GetPixel(next, 1, 1), 0u);
  DeleteDC(next);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(bitmap));
}

TEST(Gdi, ReleasingSurfacesDCsFirstThenBitmapsSucceedsForEach) {
  std::vector<HDC> dcs;
  std::vector<HBITMAP> bitmaps;
  for (int i = 0; i < 4; ++i) {
    dcs.push_back(CreateCompatibleDC(0));
    bitmaps.push_back(CreateCompatibleBitmap(dcs.back(), 8, 8));
    SelectObject(dcs.back(), bitmaps.back());
  }
  // The order matters: each bitmap is still selected, so deleting the bitmaps first would fail for
  // all four.
  for (const HDC dc : dcs) EXPECT_TRUE(DeleteDC(dc));
  for (const HBITMAP bitmap : bitmaps) EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(Gdi, NullAndMixedUpHandlesAreRefusedQuietly) {
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 1, 1);
  EXPECT_FALSE(DeleteDC(0));
  EXPECT_FALSE(DeleteObject(0));
  EXPECT_FALSE(DeleteDC(bitmap));  // not a DC
  EXPECT_FALSE(DeleteObject(dc));  // a DC is not deleted as an object
  EXPECT_EQ(GetPixel(0, 0, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(bitmap, 0, 0), CLR_INVALID);
  EXPECT_FALSE(BitBlt(0, 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, 0, 0, 0, SRCCOPY));
  // Neither the refused blits nor DeleteObject on the DC's handle harmed it: it still reads its
  // black pixel.
  EXPECT_EQ(GetPixel(dc, 0, 0), 0u);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(Gdi, StaleHandleStaysStaleWhileItsSlotIsUsedAgain) {
  const HDC stale = CreateCompatibleDC(0);
  ASSERT_TRUE(DeleteDC(stale));
  // DC and bitmap handles go into one set, since a stale DC handle must not come back as either
  // kind.
  std::set<std::uint32_t> made;
  std::vector<HDC> alive;
  // The DCs stay alive while each bitmap is deleted at once, so the rounds mix handles that pile
  // up with ones given back.
  for (int i = 0; i < 200; ++i) {
    alive.push_back(CreateCompatibleDC(0));
    made.insert(alive.back());
    const HBITMAP bitmap = CreateCompatibleBitmap(alive.back(), 1, 1);
    made.insert(bitmap);
    DeleteObject(bitmap);
  }
  EXPECT_EQ(made.count(stale), 0u);
  EXPECT_EQ(GetPixel(stale, 0, 0), CLR_INVALID);
  EXPECT_FALSE(DeleteDC(stale));
  for (const HDC dc : alive) DeleteDC(dc);
}

TEST(Gdi, DeletingTheDefaultBitmapLeavesItWithItsDC) {
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
  const HGDIOBJ first = SelectObject(dc, bitmap);
  // Deleting the default bitmap reports success but removes nothing, so the DC can still take it
  // back below.
  EXPECT_TRUE(DeleteObject(first));
  EXPECT_EQ(SelectObject(dc, first), bitmap);  // still a bitmap to select
  EXPECT_EQ(GetPixel(dc, 0, 0), 0u);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteObject(first));  // gone with its DC
  // The swap back had already displaced this bitmap, so it did not go with the DC and is deleted
  // by itself.
  EXPECT_TRUE(DeleteObject(bitmap));
}

}  // namespace
}  // namespace win

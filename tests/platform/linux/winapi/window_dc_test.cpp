// SPDX-License-Identifier: MIT
// A window's DC: blits land in the window's own pixels, wherever they are
// at that moment, and are shown before BitBlt returns.
#include <gtest/gtest.h>

#include "tests/platform/linux/winapi/gdi_fixture.h"

namespace win {
namespace {

using testing::FakeSurface;
using testing::PaintedDC;
using testing::PixelOf;

constexpr std::uint32_t kRed = 0x00FF0000u;

PixelRect AreaOf(const FakeSurface::Presented& shown) {
  return {shown.x, shown.y, shown.width, shown.height};
}

TEST(WindowDC, BlitLandsInTheWindowAndIsPresentedClippedBeforeReturning) {
  FakeSurface window(6, 4, 8);
  const HDC wdc = BindWindowSurface(window);
  ASSERT_NE(wdc, 0u);
  const PaintedDC sprite(3, 3, [](int, int) { return kRed; });

  ASSERT_TRUE(BitBlt(wdc, 4, -1, 3, 3, sprite.dc, 0, 0, SRCCOPY));
  ASSERT_EQ(window.presented.size(), 1u);
  const FakeSurface::Presented& shown = window.presented[0];
  EXPECT_EQ(AreaOf(shown), (PixelRect{4, 0, 2, 2}));
  EXPECT_EQ(shown.pixels_then[1 * 8 + 5], kRed);  // drawn before it was shown
  EXPECT_EQ(window.At(4, 0), kRed);
  EXPECT_EQ(window.At(5, 1), kRed);
  EXPECT_EQ(window.At(3, 0), 0u);
  EXPECT_EQ(window.At(4, 2), 0u);
  EXPECT_EQ(window.Raw(6, 0), 0u);  // the padding past the width is not the window's
  UnbindWindowSurface(wdc);
}

// The mask one column wider than the picture, as the enemy's shot has it:
// the window shows both rectangles at once, with both passes done.
TEST(WindowDC, SpriteIsPresentedOnceWithBothPassesDrawn) {
  FakeSurface window(6, 4, 8);
  const HDC wdc = BindWindowSurface(window);
  window.Raw(1, 1) = window.Raw(3, 2) = 0x00000707u;
  const PaintedDC mask(3, 2, [](int, int) { return 0x00000003u; });
  const PaintedDC picture(2, 2, [](int, int) { return kRed; });

  ASSERT_TRUE(SpriteBlt(wdc, 1, 1, {mask.dc, 0, 0, 3, 2}, {picture.dc, 0, 0, 2, 2}));
  ASSERT_EQ(window.presented.size(), 1u);
  const FakeSurface::Presented& shown = window.presented[0];
  EXPECT_EQ(AreaOf(shown), (PixelRect{1, 1, 3, 2}));
  EXPECT_EQ(shown.pixels_then[1 * 8 + 1], kRed | 3u);
  EXPECT_EQ(window.At(3, 2), 3u);  // the mask's column alone
  EXPECT_EQ(window.At(4, 1), 0u);
  EXPECT_TRUE(SpriteBlt(wdc, 0, -5, {mask.dc, 0, 0, 3, 2}, {picture.dc, 0, 0, 2, 2}));
  EXPECT_EQ(window.presented.size(), 1u);  // nothing drawn, nothing shown
  UnbindWindowSurface(wdc);
}

TEST(WindowDC, NothingIsPresentedWhenNothingIsDrawn) {
  FakeSurface window(4, 4, 4);
  const HDC wdc = BindWindowSurface(window);
  const PaintedDC sprite(2, 2, [](int, int) { return kRed; });
  EXPECT_TRUE(BitBlt(wdc, 0, -5, 2, 2, sprite.dc, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(wdc, 0, 0, 2, 2, sprite.dc, 0, 0, 0x00660046));
  EXPECT_TRUE(window.presented.empty());
  UnbindWindowSurface(wdc);
}

TEST(WindowDC, AsksForThePixelsAgainAtEveryBlit) {
  FakeSurface window(4, 4, 4);
  const HDC wdc = BindWindowSurface(window);
  const PaintedDC sprite(1, 1, [](int, int) { return kRed; });
  ASSERT_TRUE(BitBlt(wdc, 0, 0, 1, 1, sprite.dc, 0, 0, SRCCOPY));
  window.Reallocate(0x00000007u);  // resized: the old buffer is gone
  ASSERT_TRUE(BitBlt(wdc, 2, 2, 1, 1, sprite.dc, 0, 0, SRCPAINT));
  EXPECT_EQ(window.At(2, 2), kRed | 7u);
  EXPECT_EQ(window.At(0, 0), 7u);
  EXPECT_EQ(PixelOf(wdc, 2, 2), kRed | 7u);
  EXPECT_EQ(GetPixel(wdc, 4, 0), CLR_INVALID);
  UnbindWindowSurface(wdc);
}

TEST(WindowDC, IsASourceAndTheModelForMemorySurfaces) {
  FakeSurface window(300, 330, 320);
  window.Raw(10, 20) = 0x00123456u;
  const HDC wdc = BindWindowSurface(window);

  const HDC memory = CreateCompatibleDC(wdc);
  const HBITMAP back_buffer = CreateCompatibleBitmap(wdc, 300, 330);
  ASSERT_NE(memory, 0u);
  ASSERT_NE(back_buffer, 0u);
  EXPECT_EQ(SelectObject(wdc, back_buffer), 0u);  // a window DC draws on its window only
  ASSERT_NE(SelectObject(memory, back_buffer), 0u);

  ASSERT_TRUE(BitBlt(memory, 0, 0, 300, 330, wdc, 0, 0, SRCCOPY));
  EXPECT_EQ(PixelOf(memory, 10, 20), 0x00123456u);
  EXPECT_EQ(PixelOf(memory, 299, 329), 0u);

  // Onto itself, one row down: the window's own pixels move.
  ASSERT_TRUE(BitBlt(wdc, 0, 1, 300, 329, wdc, 0, 0, SRCCOPY));
  EXPECT_EQ(window.At(10, 21), 0x00123456u);

  DeleteDC(memory);
  DeleteObject(back_buffer);
  UnbindWindowSurface(wdc);
}

TEST(WindowDC, EndedBindingIsRefusedQuietly) {
  const PaintedDC sprite(1, 1, [](int, int) { return kRed; });
  for (const bool by_delete : {false, true}) {
    FakeSurface window(2, 2, 2);
    const HDC wdc = BindWindowSurface(window);
    if (by_delete) {
      EXPECT_TRUE(DeleteDC(wdc));
    } else {
      UnbindWindowSurface(wdc);
    }
    const int asked_before = window.pixel_requests;
    EXPECT_FALSE(BitBlt(wdc, 0, 0, 1, 1, sprite.dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(sprite.dc, 0, 0, 1, 1, wdc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(wdc, 0, 0), CLR_INVALID);
    EXPECT_EQ(CreateCompatibleDC(wdc), 0u);
    EXPECT_EQ(window.pixel_requests, asked_before);
    EXPECT_EQ(window.At(0, 0), 0u);
    UnbindWindowSurface(wdc);  // twice: no harm
  }
}

}  // namespace
}  // namespace win

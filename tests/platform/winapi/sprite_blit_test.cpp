// SPDX-License-Identifier: MIT
// A sprite's pair of blits in one call must draw exactly what BitBlt with
// SRCAND and then with SRCPAINT draws, however the two rectangles differ or
// are cut, on whichever GDI the build has.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/platform/winapi/loaded_bitmap.h"

namespace win {
namespace {

using testing::LoadedBitmap;

constexpr int kDstW = 8, kDstH = 6;

// Every bit pattern differs from pixel to pixel and between the pictures,
// so a pixel ANDed or ORed twice, or not at all, or from the wrong place,
// comes out different.
std::uint32_t DstPixel(int x, int y) {
  return 0x00C3A5F0u ^ static_cast<std::uint32_t>(x * 0x010307 + y * 0x0B0D11);
}
std::uint32_t MaskPixel(int x, int y) {
  return 0x00F0F0FFu ^ static_cast<std::uint32_t>(x * 0x1300C5 + y * 0x00A117);
}
std::uint32_t PicturePixel(int x, int y) {
  return 0x00010204u * static_cast<std::uint32_t>(1 + x + 5 * y);
}

// Which picture the mask pass reads.
enum class MaskFrom { kMaskSheet, kPictureSheet, kDestination, kNoDC };

struct SpriteCase {
  const char* name;
  int x, y;
  BlitSource mask;  // dc filled in by the test
  BlitSource picture;
  MaskFrom mask_from = MaskFrom::kMaskSheet;
};

class SpriteBlit : public ::testing::TestWithParam<SpriteCase> {};

TEST_P(SpriteBlit, DrawsWhatTheTwoBlitsDraw) {
  const SpriteCase& c = GetParam();
  const LoadedBitmap mask_sheet(5, 5, MaskPixel);
  const LoadedBitmap picture_sheet(6, 4, PicturePixel);
  const LoadedBitmap by_pair(kDstW, kDstH, DstPixel);
  const LoadedBitmap by_two_blits(kDstW, kDstH, DstPixel);
  ASSERT_TRUE(mask_sheet.Loaded() && picture_sheet.Loaded() && by_pair.Loaded() &&
              by_two_blits.Loaded());

  const auto mask_dc = [&](const LoadedBitmap& dst) -> HDC {
    switch (c.mask_from) {
      case MaskFrom::kMaskSheet:
        return mask_sheet.dc();
      case MaskFrom::kPictureSheet:
        return picture_sheet.dc();
      case MaskFrom::kDestination:
        return dst.dc();
      case MaskFrom::kNoDC:
        return 0;
    }
    return 0;
  };
  BlitSource mask = c.mask;
  BlitSource picture = c.picture;
  picture.dc = picture_sheet.dc();

  mask.dc = mask_dc(by_two_blits);
  const bool masked = BitBlt(by_two_blits.dc(), c.x, c.y, mask.cx, mask.cy, mask.dc, mask.x, mask.y,
                             SRCAND) != FALSE;
  const bool painted = BitBlt(by_two_blits.dc(), c.x, c.y, picture.cx, picture.cy, picture.dc,
                              picture.x, picture.y, SRCPAINT) != FALSE;

  mask.dc = mask_dc(by_pair);
  EXPECT_EQ(SpriteBlt(by_pair.dc(), c.x, c.y, mask, picture) != FALSE, masked && painted);
  for (int y = 0; y < kDstH; ++y) {
    for (int x = 0; x < kDstW; ++x) {
      EXPECT_EQ(by_pair.At(x, y), by_two_blits.At(x, y)) << "at " << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Blit, SpriteBlit,
    ::testing::Values(
        SpriteCase{"SameRectangle", 2, 1, {0, 1, 1, 3, 3}, {0, 2, 0, 3, 3}},
        SpriteCase{"MaskOneColumnWider", 2, 1, {0, 0, 0, 4, 3}, {0, 0, 0, 3, 3}},
        SpriteCase{"PictureTallerThanMask", 2, 1, {0, 0, 0, 3, 2}, {0, 0, 0, 3, 4}},
        SpriteCase{"RectanglesCrossing", 1, 1, {0, 0, 1, 5, 2}, {0, 1, 0, 2, 4}},
        SpriteCase{"AcrossTopLeftEdges", -1, -2, {0, 0, 0, 4, 4}, {0, 1, 0, 4, 4}},
        SpriteCase{"AcrossBottomRightEdges", 6, 4, {0, 0, 0, 4, 4}, {0, 0, 0, 3, 3}},
        SpriteCase{"MaskCutByItsSheet", 1, 1, {0, 3, 3, 4, 4}, {0, 0, 0, 4, 4}},
        SpriteCase{"NegativeSourcePositions", 3, 2, {0, -1, -1, 3, 3}, {0, 0, -2, 3, 3}},
        SpriteCase{"MaskWhollyOutsideItsSheet", 2, 2, {0, -3, 0, 2, 2}, {0, 0, 0, 2, 2}},
        SpriteCase{"PictureWhollyOutsideItsSheet", 2, 2, {0, 0, 0, 2, 2}, {0, 6, 0, 2, 2}},
        SpriteCase{"ZeroSizes", 2, 2, {0, 0, 0, 0, 3}, {0, 0, 0, 3, 0}},
        SpriteCase{"WhollyOutsideTheDestination", 20, 1, {0, 0, 0, 3, 3}, {0, 0, 0, 3, 3}},
        SpriteCase{"ExtremePositions",
                   INT_MAX,
                   INT_MIN,
                   {0, INT_MIN, INT_MAX, 3, 3},
                   {0, 0, 0, INT_MAX, INT_MAX}},
        SpriteCase{
            "BothFromOneSheet", 1, 2, {0, 3, 0, 3, 3}, {0, 0, 1, 3, 3}, MaskFrom::kPictureSheet},
        SpriteCase{
            "MaskIsTheDestination", 2, 1, {0, 1, 0, 4, 3}, {0, 0, 0, 3, 3}, MaskFrom::kDestination},
        SpriteCase{"NoMaskDC", 2, 1, {0, 0, 0, 3, 3}, {0, 0, 0, 3, 3}, MaskFrom::kNoDC}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace win

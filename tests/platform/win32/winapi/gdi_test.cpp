// SPDX-License-Identifier: MIT
// The game's GDI calls through the layer land on real GDI objects: tiny
// bitmaps, read back pixel by pixel with GetPixel.
#include "platform/win32/winapi/handles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace win {
namespace {

using native::FromNative;
using native::ToNative;

// A memory DC with a w x h bitmap in the screen's colours, pixel (x, y)
// painted with colour(x, y) (a COLORREF, 0x00BBGGRR).
class PaintedDC {
 public:
  template <class Colour>
  PaintedDC(int w, int h, Colour colour) {
    ::HDC screen = ::GetDC(nullptr);
    dc_ = CreateCompatibleDC(FromNative(screen));
    // Compatible with the screen: one made from the memory DC would take
    // its 1 x 1 monochrome default.
    bitmap_ = CreateCompatibleBitmap(FromNative(screen), w, h);
    ::ReleaseDC(nullptr, screen);
    SelectObject(dc_, bitmap_);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) ::SetPixel(ToNative<::HDC>(dc_), x, y, colour(x, y));
    }
  }
  ~PaintedDC() {
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  PaintedDC(const PaintedDC&) = delete;
  PaintedDC& operator=(const PaintedDC&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }

 private:
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
};

TEST(RealGdi, HandlesAreMadeAndReleased) {
  PaintedDC painted(2, 2, [](int, int) { return COLORREF{0}; });
  EXPECT_NE(painted.dc(), 0u);
  EXPECT_NE(painted.bitmap(), 0u);
  EXPECT_EQ(::GetObjectType(ToNative<::HGDIOBJ>(painted.dc())), static_cast<DWORD>(OBJ_MEMDC));
  EXPECT_EQ(::GetObjectType(ToNative<::HGDIOBJ>(painted.bitmap())), static_cast<DWORD>(OBJ_BITMAP));
  // Selecting the same bitmap again gives it back: the layer returns the
  // real previous object, cut to 32 bits.
  EXPECT_EQ(SelectObject(painted.dc(), painted.bitmap()), painted.bitmap());
}

TEST(RealGdi, RasterOperationsCombineSourceAndDestination) {
  const COLORREF source = 0x00F0A05A;
  const COLORREF destination = 0x003C6699;
  const struct {
    const char* name;
    DWORD rop;
    COLORREF expected;
  } cases[] = {
      {"SRCCOPY", 0x00CC0020, source},
      {"SRCAND", 0x008800C6, source & destination},
      {"SRCPAINT", 0x00EE0086, source | destination},
  };
  for (const auto& c : cases) {
    PaintedDC from(3, 3, [&](int, int) { return source; });
    PaintedDC to(3, 3, [&](int, int) { return destination; });
    EXPECT_NE(BitBlt(to.dc(), 1, 1, 2, 2, from.dc(), 0, 0, c.rop), 0) << c.name;
    EXPECT_EQ(GetPixel(to.dc(), 1, 1), c.expected) << c.name;
    EXPECT_EQ(GetPixel(to.dc(), 2, 2), c.expected) << c.name;
    EXPECT_EQ(GetPixel(to.dc(), 0, 0), destination) << c.name << ": outside the rectangle";
  }
}

TEST(RealGdi, BlitCopiesTheRightPixelsAndGetPixelOutsideIsInvalid) {
  PaintedDC from(4, 3, [](int x, int y) { return RGB(x * 60, y * 80, 7); });
  PaintedDC to(4, 3, [](int, int) { return COLORREF{0}; });
  BitBlt(to.dc(), 0, 0, 4, 3, from.dc(), 0, 0, 0x00CC0020);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(to.dc(), x, y), RGB(x * 60, y * 80, 7));
  }
  EXPECT_EQ(GetPixel(to.dc(), 4, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(to.dc(), 0, -1), CLR_INVALID);
}

// As on Linux, a bitmap made for a fresh memory DC, which still holds its
// monochrome default, has the screen's colours.
TEST(RealGdi, BitmapForAFreshMemoryDCHasTheScreensColours) {
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  ASSERT_NE(bitmap, 0u);
  ::BITMAP info{};
  ASSERT_NE(::GetObjectA(ToNative<::HBITMAP>(bitmap), sizeof info, &info), 0);
  ::HDC screen = ::GetDC(nullptr);
  EXPECT_EQ(info.bmBitsPixel, ::GetDeviceCaps(screen, BITSPIXEL));
  ::ReleaseDC(nullptr, screen);
  SelectObject(dc, bitmap);
  ::SetPixel(ToNative<::HDC>(dc), 1, 1, RGB(200, 100, 50));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(200, 100, 50));
  DeleteDC(dc);
  DeleteObject(bitmap);
  EXPECT_EQ(CreateCompatibleBitmap(0x12345, 4, 4), 0u) << "a DC that does not exist";
}

TEST(RealGdi, NullHandlesAreRefused) {
  EXPECT_EQ(SelectObject(0, 0), 0u);
  EXPECT_EQ(DeleteDC(0), 0);
  EXPECT_EQ(DeleteObject(0), 0);
  EXPECT_EQ(GetPixel(0, 0, 0), CLR_INVALID);
}

// A 24-bit bottom-up BMP of w x h pixels, pixel (x, y) = rgb(x, y).
std::string Bmp24(int w, int h, COLORREF (*pixel)(int, int)) {
  const int row = (w * 3 + 3) / 4 * 4;
  const int size = 54 + row * h;
  std::string bmp(static_cast<std::size_t>(size), '\0');
  auto put = [&](int at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
      bmp[static_cast<std::size_t>(at + i)] = static_cast<char>(value >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put(2, static_cast<std::uint32_t>(size), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<std::uint32_t>(w), 4);
  put(22, static_cast<std::uint32_t>(h), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const COLORREF c = pixel(x, y);
      const int at = 54 + (h - 1 - y) * row + x * 3;
      put(at, GetBValue(c), 1);
      put(at + 1, GetGValue(c), 1);
      put(at + 2, GetRValue(c), 1);
    }
  }
  return bmp;
}

TEST(RealGdi, LoadImageReadsABmpFileWhicheverSeparatorTheNameUses) {
  const auto folder = std::filesystem::temp_directory_path() / "kavrel win32 gdi test";
  std::filesystem::create_directories(folder);
  const auto pixel = [](int x, int y) -> COLORREF { return RGB(40 + x, 90 + y, 200); };
  std::ofstream(folder / "Sheet.bmp", std::ios::binary) << Bmp24(3, 2, pixel);

  const std::string windows_name = folder.string() + "\\sheet.bmp";  // another case
  std::string forward_name = windows_name;
  for (char& c : forward_name) c = c == '\\' ? '/' : c;
  for (const std::string& name : {windows_name, forward_name}) {
    const HANDLE image = LoadImageA(0, name.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    ASSERT_NE(image, 0u) << name;
    const HDC dc = CreateCompatibleDC(0);
    SelectObject(dc, image);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) EXPECT_EQ(GetPixel(dc, x, y), pixel(x, y)) << name;
    }
    DeleteDC(dc);
    EXPECT_NE(DeleteObject(image), 0);
  }

  const std::string missing = folder.string() + "\\missing.bmp";
  EXPECT_EQ(LoadImageA(0, missing.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
  // A module handle has no 32-bit form, so none is taken.
  EXPECT_EQ(LoadImageA(1, windows_name.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace win

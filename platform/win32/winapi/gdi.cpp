// SPDX-License-Identifier: MIT
// gdi32 and the picture loader of user32, straight through: the game's
// handles are converted at the call and nothing is kept on the side.
#include "platform/win32/winapi/handles.h"

namespace win {
namespace {

using native::FromNative;
using native::ToNative;

// A new object whose handle would not survive the cut to 32 bits is given
// back at once, so that the game sees a failed creation instead of a handle
// that names something else.
HGDIOBJ Keep(::HGDIOBJ object) {
  if (object == nullptr) return 0;
  if (!native::Fits(object)) {
    ::DeleteObject(object);
    return 0;
  }
  return FromNative(object);
}

}  // namespace

HDC CreateCompatibleDC(HDC hdc) {
  ::HDC dc = ::CreateCompatibleDC(ToNative<::HDC>(hdc));
  if (dc != nullptr && !native::Fits(dc)) {
    ::DeleteDC(dc);
    return 0;
  }
  return FromNative(dc);
}

// Every bitmap of the layer is in the screen's colours, on Windows as on
// Linux. A memory DC starts on a 1 x 1 monochrome bitmap, and one made
// compatible with it would be monochrome, so for a memory DC the screen
// stands in; it has the same colours as every bitmap selected into it.
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  ::HDC dc = ToNative<::HDC>(hdc);
  if (::GetObjectType(dc) != OBJ_MEMDC) return Keep(::CreateCompatibleBitmap(dc, cx, cy));
  ::HDC screen = ::GetDC(nullptr);
  const HBITMAP bitmap = Keep(::CreateCompatibleBitmap(screen, cx, cy));
  ::ReleaseDC(nullptr, screen);
  return bitmap;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  // The object it gives back was selected before, so it came from the game
  // or is a stock object; both have 32-bit handles.
  return FromNative(::SelectObject(ToNative<::HDC>(hdc), ToNative<::HGDIOBJ>(h)));
}

BOOL DeleteDC(HDC hdc) { return ::DeleteDC(ToNative<::HDC>(hdc)); }

BOOL DeleteObject(HGDIOBJ h) { return ::DeleteObject(ToNative<::HGDIOBJ>(h)); }

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  return ::BitBlt(ToNative<::HDC>(hdc), x, y, cx, cy, ToNative<::HDC>(hdcSrc), x1, y1, rop);
}

BOOL SpriteBlt(HDC hdc, int x, int y, const BlitSource& mask, const BlitSource& picture) {
  // gdi32 has no single call for the pair (MaskBlt takes a monochrome mask
  // and a raster operation per bit), and the two calls are what the game
  // always made.
  const BOOL masked = BitBlt(hdc, x, y, mask.cx, mask.cy, mask.dc, mask.x, mask.y, SRCAND);
  const BOOL painted =
      BitBlt(hdc, x, y, picture.cx, picture.cy, picture.dc, picture.x, picture.y, SRCPAINT);
  return masked && painted ? TRUE : FALSE;
}

COLORREF GetPixel(HDC hdc, int x, int y) { return ::GetPixel(ToNative<::HDC>(hdc), x, y); }

HANDLE LoadImageA(HINSTANCE hInst, const char* name, UINT type, int cx, int cy, UINT fuLoad) {
  // A module handle is an address and has no 32-bit form; the game loads
  // from files only, with no module.
  if (hInst != 0) return 0;
  ::HANDLE image = ::LoadImageA(nullptr, name, type, cx, cy, fuLoad);
  if (image == nullptr) return 0;
  if (!native::Fits(image)) {
    // Only bitmaps are asked for; an icon or cursor handle is never cut.
    if (type == IMAGE_BITMAP) ::DeleteObject(image);
    return 0;
  }
  return FromNative(image);
}

}  // namespace win

// SPDX-License-Identifier: MIT
// The device contexts and bitmaps behind GDI handles. Every bitmap holds
// 32-bit 0x00RRGGBB pixels, the window's format, so blits never convert.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "platform/linux/winapi/blitter.h"
#include "platform/linux/winapi/window_surface.h"
#include "platform/winapi/winapi.h"

namespace win {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // row after row, no padding
  HDC selected_into = 0;
  HDC default_of = 0;  // the memory DC that made it as its first bitmap
};

struct DeviceContext {
  HBITMAP bitmap = 0;                // memory DC: the bitmap selected now
  HBITMAP default_bitmap = 0;        // memory DC: the one it was made with
  WindowSurface* surface = nullptr;  // window DC: the window's pixels
};

using GdiObject = std::variant<Bitmap, DeviceContext>;

// The GDI is used from the game's one thread, as on Windows each object
// belongs to the thread that made it; the table takes no lock.
Bitmap* FindBitmap(HGDIOBJ handle);
DeviceContext* FindDeviceContext(HDC handle);

// A new black bitmap; 0 when the size is not positive, too large or the
// memory cannot be had.
HBITMAP MakeBitmap(int width, int height);
HBITMAP AdoptBitmap(Bitmap bitmap);

// The pixels a DC draws on now: its selected bitmap, or for a window DC the
// window's pixels as the window gives them at this moment. Empty view for a
// bad handle.
PixelView PixelsOf(HDC handle);
PixelView PixelsOf(const DeviceContext& dc);

inline constexpr int kMaxBitmapSide = 16384;

}  // namespace win

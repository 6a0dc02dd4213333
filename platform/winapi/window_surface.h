// SPDX-License-Identifier: MIT
// How the forms runtime lends a window's visible pixels to the GDI layer, so
// that a blit to the window's device context is on screen when BitBlt returns.
#pragma once

#include <cstdint>

#include "platform/winapi/winapi.h"

namespace win {

// A window's client pixels as 32-bit 0x00RRGGBB values, row after row.
struct PixelRows {
  std::uint32_t* first_row = nullptr;
  int width = 0;
  int height = 0;
  int stride_pixels = 0;  // distance from one row to the next, in pixels
};

class WindowSurface {
 public:
  virtual ~WindowSurface() = default;
  // The pixels a blit writes to. They stay valid until the next call of
  // any member, so the blitter asks again for every blit.
  virtual PixelRows Pixels() = 0;
  // Puts the given client rectangle on screen before returning.
  virtual void Present(int x, int y, int width, int height) = 0;
};

// Makes a device context handle that draws on the surface. The surface must
// outlive the handle; UnbindWindowSurface (or DeleteDC) ends the binding.
HDC BindWindowSurface(WindowSurface& surface);
void UnbindWindowSurface(HDC hdc);

}  // namespace win

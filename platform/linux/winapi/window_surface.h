// SPDX-License-Identifier: MIT
// How the forms runtime lends a window's visible pixels to the GDI layer, so
// that a blit to the window's device context is on screen when BitBlt returns.
#pragma once

#include "platform/linux/winapi/pixel_view.h"
#include "platform/winapi/winapi.h"

namespace win {

class WindowSurface {
 public:
  virtual ~WindowSurface() = default;
  // The window's client pixels, at the client's logical size. They stay
  // valid until the next call of any member, so the blitter asks again for
  // every blit.
  virtual PixelView Pixels() = 0;
  // Puts the given part of the client pixels on screen before returning.
  virtual void Present(const PixelRect& area) = 0;
};

// Makes a device context handle that draws on the surface. The surface must
// outlive the handle; UnbindWindowSurface (or DeleteDC) ends the binding.
HDC BindWindowSurface(WindowSurface& surface);
void UnbindWindowSurface(HDC hdc);

}  // namespace win

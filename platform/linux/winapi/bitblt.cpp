// SPDX-License-Identifier: MIT
// BitBlt: find both pictures, clip, run the pixel loop, and show what a blit
// to a window drew before returning.
#include "platform/linux/winapi/blitter.h"
#include "platform/linux/winapi/gdi_objects.h"

namespace win {

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  const RowOp op = RowOpFor(rop);
  if (op == nullptr) return FALSE;
  DeviceContext* dst_dc = FindDeviceContext(hdc);
  if (!dst_dc || !FindDeviceContext(hdcSrc)) return FALSE;
  // The window's pixels are asked for once per blit: the window may have
  // moved them since the last one.
  const PixelView dst = PixelsOf(hdc);
  const PixelView src = hdcSrc == hdc ? dst : PixelsOf(hdcSrc);
  if (dst.empty() || src.empty()) return FALSE;

  const PixelRect area = ClipBlit(dst, x, y, cx, cy, src, x1, y1);
  if (area.empty()) return TRUE;
  BlitRect(dst, area, src, x1 - x, y1 - y, op);
  if (WindowSurface* window = dst_dc->surface) window->Present(area);
  return TRUE;
}

}  // namespace win

// SPDX-License-Identifier: MIT
// BitBlt and a sprite's pair of blits: find the pictures, clip, run the
// pixel loop, and show what a blit to a window drew before returning.
#include <algorithm>

#include "platform/linux/winapi/blitter.h"
#include "platform/linux/winapi/gdi_objects.h"

namespace win {
namespace {

// The smallest rectangle holding both; a window shows the pair's two
// rectangles in one go.
PixelRect Bounding(const PixelRect& a, const PixelRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

// The offset to the source is taken only for a rectangle that lies in both
// pictures: then it is the difference of two points inside them, where for
// any positions at all it might not fit an int.
SpriteLayer LayerOf(const PixelView& dst, int x, int y, const BlitSource& from,
                    const PixelView& src) {
  const PixelRect area = ClipBlit(dst, x, y, from.cx, from.cy, src, from.x, from.y);
  if (area.Empty()) return {};
  return {area, src, from.x - x, from.y - y};
}

}  // namespace

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  const std::optional<RasterOp> op = RasterOpFor(rop);
  if (!op) return FALSE;
  DeviceContext* dst_dc = FindDeviceContext(hdc);
  const DeviceContext* src_dc = hdcSrc == hdc ? dst_dc : FindDeviceContext(hdcSrc);
  if (!dst_dc || !src_dc) return FALSE;
  // The window's pixels are asked for once per blit: the window may have
  // moved them since the last one.
  const PixelView dst = PixelsOf(*dst_dc);
  const PixelView src = src_dc == dst_dc ? dst : PixelsOf(*src_dc);
  if (dst.Empty() || src.Empty()) return FALSE;

  const PixelRect area = ClipBlit(dst, x, y, cx, cy, src, x1, y1);
  if (area.Empty()) return TRUE;
  BlitRect(dst, area, src, x1 - x, y1 - y, *op);
  if (WindowSurface* window = dst_dc->surface) window->Present(area);
  return TRUE;
}

BOOL SpriteBlt(HDC hdc, int x, int y, const BlitSource& mask, const BlitSource& picture) {
  DeviceContext* dst_dc = FindDeviceContext(hdc);
  const DeviceContext* mask_dc = FindDeviceContext(mask.dc);
  const DeviceContext* picture_dc = FindDeviceContext(picture.dc);
  // A bad handle, an empty picture or a sheet drawn onto itself goes the
  // way of the two blits, which know what each of those means.
  if (dst_dc && mask_dc && picture_dc && mask_dc != dst_dc && picture_dc != dst_dc) {
    const PixelView dst = PixelsOf(*dst_dc);
    const PixelView mask_pixels = PixelsOf(*mask_dc);
    const PixelView picture_pixels = picture_dc == mask_dc ? mask_pixels : PixelsOf(*picture_dc);
    if (!dst.Empty() && !mask_pixels.Empty() && !picture_pixels.Empty() &&
        mask_pixels.first_row != dst.first_row && picture_pixels.first_row != dst.first_row) {
      const SpriteLayer mask_layer = LayerOf(dst, x, y, mask, mask_pixels);
      const SpriteLayer picture_layer = LayerOf(dst, x, y, picture, picture_pixels);
      BlitSprite(dst, mask_layer, picture_layer);
      const PixelRect drawn = Bounding(mask_layer.area, picture_layer.area);
      if (WindowSurface* window = dst_dc->surface; window && !drawn.Empty()) {
        window->Present(drawn);
      }
      return TRUE;
    }
  }
  const BOOL masked = BitBlt(hdc, x, y, mask.cx, mask.cy, mask.dc, mask.x, mask.y, SRCAND);
  const BOOL painted =
      BitBlt(hdc, x, y, picture.cx, picture.cy, picture.dc, picture.x, picture.y, SRCPAINT);
  return masked && painted ? TRUE : FALSE;
}

}  // namespace win

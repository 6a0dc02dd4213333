// SPDX-License-Identifier: MIT
// The pixel loops of BitBlt, on plain views of 32-bit pixel rows.
#pragma once

#include <cstdint>

namespace win {

struct PixelView {
  std::uint32_t* first_row = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels from one row to the next

  bool empty() const { return first_row == nullptr || width <= 0 || height <= 0; }
};

struct ClipRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
};

// Where a blit of cx x cy pixels from (x1, y1) of the source to (x, y) of
// the destination lands once cut to both pictures: the part outside the
// source contributes nothing, the part outside the destination is dropped.
// The result is in destination coordinates; the source position follows from
// the offset (x1 - x, y1 - y).
ClipRect ClipBlit(const PixelView& dst, int x, int y, int cx, int cy, const PixelView& src,
                  int x1, int y1);

// Applies the raster operation to the clipped rectangle. False, with nothing
// changed, for a raster operation this blitter does not know. Source and
// destination may be the same pixels, overlapping in any direction.
bool BlitRect(const PixelView& dst, const ClipRect& area, const PixelView& src, int src_dx,
              int src_dy, std::uint32_t rop);

bool IsKnownRop(std::uint32_t rop);

}  // namespace win

// SPDX-License-Identifier: MIT
// The pixel loops of BitBlt, on views of 32-bit pixel rows.
#pragma once

#include <cstdint>

#include "platform/linux/winapi/pixel_view.h"

namespace win {

// Where a blit of cx x cy pixels from (x1, y1) of the source to (x, y) of
// the destination lands once cut to both pictures: the part outside the
// source contributes nothing, the part outside the destination is dropped.
// The result is in destination coordinates; the source position follows from
// the offset (x1 - x, y1 - y).
PixelRect ClipBlit(const PixelView& dst, int x, int y, int cx, int cy, const PixelView& src, int x1,
                   int y1);

// One raster operation over a row of n pixels: d = op(s, d).
using RowOp = void (*)(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n);

// The row operation of a raster operation code; null for one this blitter
// does not know.
RowOp RowOpFor(std::uint32_t rop);

// Applies the row operation to the clipped rectangle. Source and destination
// may be the same pixels, overlapping in any direction.
void BlitRect(const PixelView& dst, const PixelRect& area, const PixelView& src, int src_dx,
              int src_dy, RowOp op);

}  // namespace win

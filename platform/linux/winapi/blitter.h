// SPDX-License-Identifier: MIT
// The pixel loops of BitBlt, on views of 32-bit pixel rows.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/linux/winapi/pixel_view.h"

namespace win {

// Where a blit of cx x cy pixels from (x1, y1) of the source to (x, y) of
// the destination lands once cut to both pictures: the part outside the
// source contributes nothing, the part outside the destination is dropped.
// The result is in destination coordinates; the source position follows from
// the offset (x1 - x, y1 - y).
PixelRect ClipBlit(const PixelView& dst, int x, int y, int cx, int cy, const PixelView& src, int x1,
                   int y1);

// The raster operations this blitter knows: d = op(s, d).
enum class RasterOp { kSrcCopy, kSrcAnd, kSrcPaint };

// The operation of a raster operation code; nothing for one this blitter
// does not know.
std::optional<RasterOp> RasterOpFor(std::uint32_t rop);

// Applies the operation to the clipped rectangle. Source and destination
// may be the same pixels, overlapping in any direction.
void BlitRect(const PixelView& dst, const PixelRect& area, const PixelView& src, int src_dx,
              int src_dy, RasterOp op);

// One source of a sprite: the clipped rectangle it covers in the
// destination, and its pixels, offset by (src_dx, src_dy) from there.
struct SpriteLayer {
  PixelRect area;
  PixelView src;
  int src_dx = 0;
  int src_dy = 0;
};

// The mask ANDed onto the destination and then the picture ORed onto it,
// each over its own rectangle: what BlitRect with kSrcAnd and then with
// kSrcPaint makes, in one pass where the two rectangles overlap. Neither
// source may share the destination's pixels; both may be the same picture.
void BlitSprite(const PixelView& dst, const SpriteLayer& mask, const SpriteLayer& picture);

}  // namespace win

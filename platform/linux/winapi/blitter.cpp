// SPDX-License-Identifier: MIT
#include "platform/linux/winapi/blitter.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/winapi/winapi.h"

namespace win {
namespace {

// The mask rows are short and many: in AVX2 registers they take half the
// time they take in SSE2's, the most any x86-64 is sure to have, which the
// loader picks for a processor without AVX2. A whole rectangle is one call,
// so the processor's choice is looked up once a blit, not once a row.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KAVREL_WIDE_ROWS __attribute__((target_clones("avx2", "default")))
#else
#define KAVREL_WIDE_ROWS
#endif

using RowOp = void (*)(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n);

/* 0xCC0020 S */
void SrcCopyRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
  std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
}

/* 0x8800C6 S & D */
inline void SrcAndRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
  for (int i = 0; i < n; ++i) d[i] &= s[i];
}

/* 0xEE0086 S | D */
inline void SrcPaintRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
  for (int i = 0; i < n; ++i) d[i] |= s[i];
}

// A sprite's two blits on one pixel, SRCAND of the mask M and then SRCPAINT
// of the picture P: M and P are only read, so they may be the same sheet.
inline void MaskThenPaintRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict m,
                             const std::uint32_t* __restrict p, int n) {
  for (int i = 0; i < n; ++i) d[i] = (d[i] & m[i]) | p[i];
}

RowOp RowOpOf(RasterOp op) {
  switch (op) {
    case RasterOp::kSrcCopy:
      return SrcCopyRow;
    case RasterOp::kSrcAnd:
      return SrcAndRow;
    case RasterOp::kSrcPaint:
      return SrcPaintRow;
  }
  return nullptr;
}

// A rectangle's rows in the destination and in one source of other pixels.
struct Rows {
  std::uint32_t* d;
  const std::uint32_t* s;
  std::ptrdiff_t d_stride;
  std::ptrdiff_t s_stride;
  int width;
  int height;
};

Rows RowsOf(const PixelView& dst, const PixelRect& area, const PixelView& src, int src_dx,
            int src_dy) {
  return {dst.At(area.x, area.y),
          src.At(area.x + src_dx, area.y + src_dy),
          dst.stride,
          src.stride,
          area.width,
          area.height};
}

template <RowOp row>
inline void EachRow(const Rows& r) {
  std::uint32_t* d = r.d;
  const std::uint32_t* s = r.s;
  for (int y = 0; y < r.height; ++y, d += r.d_stride, s += r.s_stride) row(d, s, r.width);
}

// Whole rows of two pictures as wide as the blit lie end to end, so the
// copy is one block, at the speed of memcpy itself rather than a call per
// row.
void SrcCopyRows(const Rows& r) {
  if (r.d_stride == r.width && r.s_stride == r.width) {
    SrcCopyRow(r.d, r.s, r.width * r.height);
  } else {
    EachRow<SrcCopyRow>(r);
  }
}

KAVREL_WIDE_ROWS void SrcAndRows(const Rows& r) { EachRow<SrcAndRow>(r); }

KAVREL_WIDE_ROWS void SrcPaintRows(const Rows& r) { EachRow<SrcPaintRow>(r); }

void ApplyToRows(RasterOp op, const Rows& r) {
  switch (op) {
    case RasterOp::kSrcCopy:
      return SrcCopyRows(r);
    case RasterOp::kSrcAnd:
      return SrcAndRows(r);
    case RasterOp::kSrcPaint:
      return SrcPaintRows(r);
  }
}

struct SpriteRows {
  std::uint32_t* d;
  const std::uint32_t* m;
  const std::uint32_t* p;
  std::ptrdiff_t d_stride;
  std::ptrdiff_t m_stride;
  std::ptrdiff_t p_stride;
  int width;
  int height;
};

KAVREL_WIDE_ROWS void MaskThenPaintRows(const SpriteRows& r) {
  std::uint32_t* d = r.d;
  const std::uint32_t* m = r.m;
  const std::uint32_t* p = r.p;
  for (int y = 0; y < r.height; ++y, d += r.d_stride, m += r.m_stride, p += r.p_stride) {
    MaskThenPaintRow(d, m, p, r.width);
  }
}

// Overlap within one bitmap: rows are walked away from the direction of the
// move, so a source row is read before the blit overwrites it. Only a row
// that overlaps itself (same y) needs more: SRCCOPY then moves it with
// memmove, the other operations read it from a copy first.
void BlitWithinOnePicture(const PixelView& pixels, const PixelRect& area, int src_dx, int src_dy,
                          RasterOp op) {
  const auto n = static_cast<std::size_t>(area.width);
  const RowOp row_op = RowOpOf(op);
  if (src_dy == 0) {
    static thread_local std::vector<std::uint32_t> row_copy;
    for (int row = area.y; row < area.y + area.height; ++row) {
      std::uint32_t* d = pixels.At(area.x, row);
      const std::uint32_t* s = pixels.At(area.x + src_dx, row);
      if (op == RasterOp::kSrcCopy) {
        std::memmove(d, s, n * sizeof(std::uint32_t));
      } else {
        row_copy.assign(s, s + n);
        row_op(d, row_copy.data(), area.width);
      }
    }
    return;
  }
  if (op == RasterOp::kSrcCopy && pixels.stride == area.width) {
    std::memmove(pixels.At(area.x, area.y), pixels.At(area.x + src_dx, area.y + src_dy),
                 n * static_cast<std::size_t>(area.height) * sizeof(std::uint32_t));
    return;
  }
  const bool bottom_up = src_dy < 0;
  for (int i = 0; i < area.height; ++i) {
    const int row = bottom_up ? area.y + area.height - 1 - i : area.y + i;
    row_op(pixels.At(area.x, row), pixels.At(area.x + src_dx, row + src_dy), area.width);
  }
}

// The up to four rectangles that make up r outside hole, which lies within
// r (or is empty); some may come out empty.
template <class Part>
void ForEachPartOutside(const PixelRect& r, const PixelRect& hole, Part part) {
  if (hole.Empty()) {
    part(r);
    return;
  }
  const int hole_bottom = hole.y + hole.height;
  const int hole_right = hole.x + hole.width;
  part(PixelRect{r.x, r.y, r.width, hole.y - r.y});
  part(PixelRect{r.x, hole_bottom, r.width, r.y + r.height - hole_bottom});
  part(PixelRect{r.x, hole.y, hole.x - r.x, hole.height});
  part(PixelRect{hole_right, hole.y, r.x + r.width - hole_right, hole.height});
}

}  // namespace

std::optional<RasterOp> RasterOpFor(std::uint32_t rop) {
  switch (rop) {
    case SRCCOPY:
      return RasterOp::kSrcCopy;
    case SRCAND:
      return RasterOp::kSrcAnd;
    case SRCPAINT:
      return RasterOp::kSrcPaint;
    default:
      return std::nullopt;
  }
}

PixelRect ClipBlit(const PixelView& dst, int x, int y, int cx, int cy, const PixelView& src, int x1,
                   int y1) {
  // Intersect with the source, move into the destination, intersect again.
  const PixelRect from = PixelRect{x1, y1, cx, cy}.Intersected(src.Bounds());
  const long long dx = static_cast<long long>(x) - x1;
  const long long dy = static_cast<long long>(y) - y1;
  return from.Translated(dx, dy).Intersected(dst.Bounds());
}

void BlitRect(const PixelView& dst, const PixelRect& area, const PixelView& src, int src_dx,
              int src_dy, RasterOp op) {
  if (area.Empty()) return;
  if (dst.first_row == src.first_row) {
    BlitWithinOnePicture(dst, area, src_dx, src_dy, op);
  } else {
    ApplyToRows(op, RowsOf(dst, area, src, src_dx, src_dy));
  }
}

// Each pixel gets its ops in order and once: both where the rectangles
// overlap, the mask's or the picture's alone where only one of them lies.
void BlitSprite(const PixelView& dst, const SpriteLayer& mask, const SpriteLayer& picture) {
  const PixelRect both = mask.area.Intersected(picture.area);
  if (!both.Empty()) {
    MaskThenPaintRows({dst.At(both.x, both.y),
                       mask.src.At(both.x + mask.src_dx, both.y + mask.src_dy),
                       picture.src.At(both.x + picture.src_dx, both.y + picture.src_dy), dst.stride,
                       mask.src.stride, picture.src.stride, both.width, both.height});
  }
  ForEachPartOutside(mask.area, both, [&](const PixelRect& part) {
    if (!part.Empty()) SrcAndRows(RowsOf(dst, part, mask.src, mask.src_dx, mask.src_dy));
  });
  ForEachPartOutside(picture.area, both, [&](const PixelRect& part) {
    if (!part.Empty()) SrcPaintRows(RowsOf(dst, part, picture.src, picture.src_dx, picture.src_dy));
  });
}

}  // namespace win

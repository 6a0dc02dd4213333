// SPDX-License-Identifier: MIT
#include "platform/linux/winapi/blitter.h"

#include <cstring>
#include <vector>

#include "platform/winapi/winapi.h"

namespace win {
namespace {

// The mask rows are short and many: in AVX2 registers they take half the
// time they take in SSE2's, the most any x86-64 is sure to have, which the
// loader picks for a processor without AVX2.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KAVREL_WIDE_ROWS __attribute__((target_clones("avx2", "default")))
#else
#define KAVREL_WIDE_ROWS
#endif

/* 0xCC0020 S */
void SrcCopyRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
  std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
}

/* 0x8800C6 S & D */
KAVREL_WIDE_ROWS void SrcAndRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s,
                                int n) {
  for (int i = 0; i < n; ++i) d[i] &= s[i];
}

/* 0xEE0086 S | D */
KAVREL_WIDE_ROWS void SrcPaintRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s,
                                  int n) {
  for (int i = 0; i < n; ++i) d[i] |= s[i];
}

}  // namespace

RowOp RowOpFor(std::uint32_t rop) {
  switch (rop) {
    case SRCCOPY:
      return SrcCopyRow;
    case SRCAND:
      return SrcAndRow;
    case SRCPAINT:
      return SrcPaintRow;
    default:
      return nullptr;
  }
}

PixelRect ClipBlit(const PixelView& dst, int x, int y, int cx, int cy, const PixelView& src, int x1,
                   int y1) {
  // Intersect with the source, move into the destination, intersect again.
  const PixelRect from = PixelRect{x1, y1, cx, cy}.Intersected(src.bounds());
  const long long dx = static_cast<long long>(x) - x1;
  const long long dy = static_cast<long long>(y) - y1;
  return from.Translated(dx, dy).Intersected(dst.bounds());
}

// Overlap within one bitmap: rows are walked away from the direction of the
// move, so a source row is read before the blit overwrites it. Only a row
// that overlaps itself (same y) needs more: SRCCOPY then moves it with
// memmove, the other operations read it from a copy first.
void BlitRect(const PixelView& dst, const PixelRect& area, const PixelView& src, int src_dx,
              int src_dy, RowOp op) {
  if (area.empty() || op == nullptr) return;

  const bool same_pixels = dst.first_row == src.first_row;
  const bool bottom_up = same_pixels && src_dy < 0;
  const bool row_aliases = same_pixels && src_dy == 0;
  static thread_local std::vector<std::uint32_t> row_copy;

  const auto n = static_cast<std::size_t>(area.width);
  // Whole rows of two pictures as wide as the blit lie end to end, so the
  // copy is one block (overlapping or not), at the speed of memmove
  // itself rather than a call per row.
  if (op == SrcCopyRow && !row_aliases && dst.stride == area.width && src.stride == area.width) {
    std::memmove(dst.at(area.x, area.y), src.at(area.x + src_dx, area.y + src_dy),
                 n * static_cast<std::size_t>(area.height) * sizeof(std::uint32_t));
    return;
  }
  for (int i = 0; i < area.height; ++i) {
    const int row = bottom_up ? area.y + area.height - 1 - i : area.y + i;
    std::uint32_t* d = dst.at(area.x, row);
    const std::uint32_t* s = src.at(area.x + src_dx, row + src_dy);
    if (row_aliases) {
      if (op == SrcCopyRow) {
        std::memmove(d, s, n * sizeof(std::uint32_t));
        continue;
      }
      row_copy.assign(s, s + n);
      s = row_copy.data();
    }
    op(d, s, area.width);
  }
}

}  // namespace win

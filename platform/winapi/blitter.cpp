// SPDX-License-Identifier: MIT
#include "platform/winapi/blitter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/winapi/winapi.h"

namespace win {
namespace {

using RowOp = void (*)(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n);

/* 0xCC0020 S */
void SrcCopyRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
  std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
}

/* 0x8800C6 S & D */
void SrcAndRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
  for (int i = 0; i < n; ++i) d[i] &= s[i];
}

/* 0xEE0086 S | D */
void SrcPaintRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
  for (int i = 0; i < n; ++i) d[i] |= s[i];
}

RowOp RowOpFor(std::uint32_t rop) {
  switch (rop) {
    case SRCCOPY: return SrcCopyRow;
    case SRCAND: return SrcAndRow;
    case SRCPAINT: return SrcPaintRow;
    default: return nullptr;
  }
}

// Half-open interval [begin, end) cut to [0, limit), in 64 bits so that no
// argument can overflow the sums.
struct Span {
  long long begin;
  long long end;
};

Span Cut(Span span, long long limit) {
  return {std::max(span.begin, 0LL), std::min(span.end, limit)};
}

}  // namespace

bool IsKnownRop(std::uint32_t rop) { return RowOpFor(rop) != nullptr; }

ClipRect ClipBlit(const PixelView& dst, int x, int y, int cx, int cy, const PixelView& src,
                  int x1, int y1) {
  if (cx <= 0 || cy <= 0 || dst.empty() || src.empty()) return {};
  const long long dx = static_cast<long long>(x) - x1;
  const long long dy = static_cast<long long>(y) - y1;
  // Intersect with the source, move into the destination, intersect again.
  Span cols = Cut({x1, static_cast<long long>(x1) + cx}, src.width);
  Span rows = Cut({y1, static_cast<long long>(y1) + cy}, src.height);
  cols = Cut({cols.begin + dx, cols.end + dx}, dst.width);
  rows = Cut({rows.begin + dy, rows.end + dy}, dst.height);
  if (cols.end <= cols.begin || rows.end <= rows.begin) return {};
  return {static_cast<int>(cols.begin), static_cast<int>(rows.begin),
          static_cast<int>(cols.end - cols.begin), static_cast<int>(rows.end - rows.begin)};
}

// Overlap within one bitmap: rows are walked away from the direction of the
// move, so a source row is read before the blit overwrites it. Only a row
// that overlaps itself (same y) needs more: SRCCOPY then moves it with
// memmove, the other operations read it from a copy first.
bool BlitRect(const PixelView& dst, const ClipRect& area, const PixelView& src, int src_dx,
              int src_dy, std::uint32_t rop) {
  const RowOp op = RowOpFor(rop);
  if (op == nullptr) return false;
  if (area.empty()) return true;

  const bool same_pixels = dst.first_row == src.first_row;
  const bool bottom_up = same_pixels && src_dy < 0;
  const bool row_aliases = same_pixels && src_dy == 0;
  static thread_local std::vector<std::uint32_t> row_copy;

  const auto n = static_cast<std::size_t>(area.width);
  for (int i = 0; i < area.height; ++i) {
    const int row = bottom_up ? area.y + area.height - 1 - i : area.y + i;
    std::uint32_t* d = dst.first_row + static_cast<std::ptrdiff_t>(row) * dst.stride + area.x;
    const std::uint32_t* s = src.first_row +
                             static_cast<std::ptrdiff_t>(row + src_dy) * src.stride +
                             (area.x + src_dx);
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
  return true;
}

}  // namespace win

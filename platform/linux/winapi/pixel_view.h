// SPDX-License-Identifier: MIT
// A rectangle of 32-bit 0x00RRGGBB pixels lent by whoever owns them: a
// bitmap of the GDI or a window's client area. Blits, reads and the present
// all see pixels through this one view.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace win {

// A rectangle in pixels, half-open: x to x + width, y to y + height.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int px, int py) const {
    return !Empty() && px >= x && py >= y && static_cast<long long>(px) - x < width &&
           static_cast<long long>(py) - y < height;
  }

  // Sums are taken in 64 bits: a blit may name any int for a position or a
  // size, and x + width must not wrap round into the picture.
  PixelRect Intersected(const PixelRect& other) const {
    if (Empty() || other.Empty()) return {};
    const long long left = std::max<long long>(x, other.x);
    const long long top = std::max<long long>(y, other.y);
    const long long right =
        std::min(static_cast<long long>(x) + width, static_cast<long long>(other.x) + other.width);
    const long long bottom = std::min(static_cast<long long>(y) + height,
                                      static_cast<long long>(other.y) + other.height);
    if (right <= left || bottom <= top) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
  }

  // A rectangle moved past the range of int lies outside every picture, so
  // it comes back empty rather than wrapped.
  PixelRect Translated(long long dx, long long dy) const {
    if (Empty()) return {};
    const long long left = x + dx;
    const long long top = y + dy;
    constexpr long long kMin = std::numeric_limits<int>::min();
    constexpr long long kMax = std::numeric_limits<int>::max();
    if (left < kMin || top < kMin || left + width > kMax || top + height > kMax) return {};
    return {static_cast<int>(left), static_cast<int>(top), width, height};
  }

  bool operator==(const PixelRect&) const = default;
};

struct PixelView {
  std::uint32_t* first_row = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels from one row to the next

  bool Empty() const { return first_row == nullptr || width <= 0 || height <= 0; }
  PixelRect Bounds() const { return Empty() ? PixelRect{} : PixelRect{0, 0, width, height}; }
  std::uint32_t* Row(int y) const { return first_row + static_cast<std::ptrdiff_t>(y) * stride; }
  std::uint32_t* At(int x, int y) const { return Row(y) + x; }
};

}  // namespace win

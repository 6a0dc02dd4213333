// SPDX-License-Identifier: MIT
// Small pictures with known pixels for the GDI tests, and a window stand-in.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/linux/winapi/gdi_objects.h"
#include "platform/linux/winapi/window_surface.h"
#include "platform/winapi/winapi.h"

namespace win::testing {

// A memory DC holding a w x h bitmap whose pixel (x, y) is pixel(x, y).
struct PaintedDC {
  HDC dc = 0;
  HBITMAP bitmap = 0;

  PaintedDC(int w, int h, const std::function<std::uint32_t(int, int)>& pixel) {
    dc = CreateCompatibleDC(0);
    bitmap = CreateCompatibleBitmap(dc, w, h);
    Bitmap* data = FindBitmap(bitmap);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) data->pixels[static_cast<std::size_t>(y * w + x)] = pixel(x, y);
    }
    SelectObject(dc, bitmap);
  }
  ~PaintedDC() {
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  PaintedDC(const PaintedDC&) = delete;
  PaintedDC& operator=(const PaintedDC&) = delete;

  // 0x00RRGGBB, as stored.
  std::uint32_t At(int x, int y) const {
    const Bitmap* data = FindBitmap(bitmap);
    return data->pixels[static_cast<std::size_t>(y * data->width + x)];
  }
};

// Reads GetPixel's 0x00BBGGRR back as 0x00RRGGBB.
inline std::uint32_t PixelOf(HDC dc, int x, int y) {
  const COLORREF c = GetPixel(dc, x, y);
  if (c == CLR_INVALID) return c;
  return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

// A window's pixels in a padded buffer (stride wider than the width, as real
// windows have), recording every Present with the pixels at that moment.
class FakeSurface final : public WindowSurface {
 public:
  struct Presented {
    int x, y, width, height;
    std::vector<std::uint32_t> pixels_then;
  };

  FakeSurface(int w, int h, int stride) : width_(w), height_(h), stride_(stride) { Reallocate(0); }

  // A new buffer, as when the window is resized: old pointers go stale.
  void Reallocate(std::uint32_t fill) {
    buffer_ = std::vector<std::uint32_t>(static_cast<std::size_t>(stride_ * height_), fill);
  }

  PixelView Pixels() override {
    ++pixel_requests;
    return {buffer_.data(), width_, height_, stride_};
  }
  void Present(const PixelRect& area) override {
    presented.push_back({area.x, area.y, area.width, area.height, buffer_});
  }

  std::uint32_t At(int x, int y) const {
    return buffer_[static_cast<std::size_t>(y * stride_ + x)];
  }
  std::uint32_t& Raw(int x, int y) { return buffer_[static_cast<std::size_t>(y * stride_ + x)]; }

  int pixel_requests = 0;
  std::vector<Presented> presented;

 private:
  int width_, height_, stride_;
  std::vector<std::uint32_t> buffer_;
};

}  // namespace win::testing

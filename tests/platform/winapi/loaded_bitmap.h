// SPDX-License-Identifier: MIT
// A bitmap with known pixels, written as a BMP file and loaded into a memory
// DC the way the game loads its sprite sheets, read back with GetPixel: the
// same test runs on the Linux layer and on the real GDI.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/common/bmp_writer.h"
#include "platform/winapi/winapi.h"
#include "tests/support/temp_folder.h"

namespace win::testing {

class LoadedBitmap {
 public:
  // Pixel (x, y) of the w x h bitmap is pixel(x, y), 0x00RRGGBB.
  LoadedBitmap(int w, int h, const std::function<std::uint32_t(int, int)>& pixel) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y * w + x)] = pixel(x, y);
    }
    Load(common::EncodeBmp24({pixels.data(), static_cast<std::size_t>(w), w, h}));
  }
  // The file as it is, however it is made.
  explicit LoadedBitmap(const std::vector<std::uint8_t>& file) { Load(file); }
  ~LoadedBitmap() {
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  LoadedBitmap(const LoadedBitmap&) = delete;
  LoadedBitmap& operator=(const LoadedBitmap&) = delete;

  bool Loaded() const { return bitmap_ != 0; }
  HDC dc() const { return dc_; }

  // 0x00RRGGBB, read back from GetPixel's 0x00BBGGRR; CLR_INVALID outside.
  std::uint32_t At(int x, int y) const {
    const COLORREF c = GetPixel(dc_, x, y);
    if (c == CLR_INVALID) return c;
    return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
  }

 private:
  void Load(const std::vector<std::uint8_t>& file) {
    const std::string path = folder_ / "bitmap.bmp";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    bitmap_ = LoadImageA(0, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    dc_ = CreateCompatibleDC(0);
    if (bitmap_) SelectObject(dc_, bitmap_);
  }

  test_support::TempFolder folder_;
  HBITMAP bitmap_ = 0;
  HDC dc_ = 0;
};

}  // namespace win::testing

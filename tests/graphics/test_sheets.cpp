// SPDX-License-Identifier: MIT
#include "tests/graphics/test_sheets.h"

#include "platform/common/bmp_writer.h"

#include <fstream>
#include <stdexcept>

namespace kavrel::test {

// Computes the colour-coded pixels of the test sheets, and moves canvases between memory, BMP
// files and device contexts. The pixel functions fill a Sheets through Canvas::Generate,
// WriteSheets puts it on disk, and ReadDC brings a drawn surface back in the same pixel format, so
// it can be compared with what ModelBlit composed or decoded with BackgroundRow and
// InSecondColumn.
Pixel BackgroundPixel(int x, int y) {
  return Rgb(0x80 | (y & 0x7F), 0x80 | (x >= 300 ? 0x40 : 0) | (y >> 7), 0x80 | (x & 0x7F));
}

// Row 300 is stored as 44 in red's low bits and 2 in green's, and 2 << 7 | 44 gives 300 again. The
// 0x3F leaves out green's column flag, so rows must stay below 8192.
int BackgroundRow(Pixel p) {
  if ((p & 0x808080) != 0x808080) return -1;
  const int r = static_cast<int>(p >> 16) & 0x7F;
  const int g = static_cast<int>(p >> 8) & 0x3F;
  return g << 7 | r;
}

bool InSecondColumn(Pixel p) { return (p & 0x004000) != 0; }

// Blue carries the eighth bit of x and of y: (130, 150) becomes red 2, green 22, blue 0x13. From x
// = 256 on, the x part would run into the bit of y.
Pixel SpritePixel(int x, int y) { return Rgb(x & 0x7F, y & 0x7F, 0x10 | (x >> 7) | (y >> 7) << 1); }

// Rgb keeps the low byte of each sum, so (60, 10) gives red 330 & 0xFF = 74.
Pixel MaskPixel(int x, int y) { return Rgb(x * 5 + y * 3, x * 7 + y, x + y * 11); }

Canvas::Canvas(int w, int h, Pixel fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}

Canvas Canvas::Generate(int w, int h, const std::function<Pixel(int, int)>& pixel) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.At(x, y) = pixel(x, y);
  return c;
}

void ModelBlit(Canvas& dst, int x, int y, int cx, int cy, const Canvas& src, int sx, int sy,
               win::DWORD rop) {
  for (int dy = 0; dy < cy; ++dy) {
    for (int dx = 0; dx < cx; ++dx) {
      // Tested for each pixel, so negative origins and oversized rectangles need no clipping
      // beforehand. A raster operation other than the three below changes nothing.
      if (!dst.Contains(x + dx, y + dy) || !src.Contains(sx + dx, sy + dy)) continue;
      const Pixel s = src.At(sx + dx, sy + dy);
      Pixel& d = dst.At(x + dx, y + dy);
      if (rop == win::SRCCOPY) d = s;
      if (rop == win::SRCAND) d &= s;
      if (rop == win::SRCPAINT) d |= s;
    }
  }
}

void WriteBmp(const std::filesystem::path& file, const Canvas& canvas) {
  const std::vector<std::uint8_t> bytes = common::EncodeBmp24(
      {canvas.pixels.data(), static_cast<std::size_t>(canvas.width), canvas.width, canvas.height});
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Empty bytes are checked separately, since writing nothing to an open stream succeeds.
  if (bytes.empty() || !out) throw std::runtime_error("cannot write " + file.string());
}

Canvas ReadDC(win::HDC dc, int width, int height) {
  Canvas c(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const win::COLORREF ref = win::GetPixel(dc, x, y);  // 0x00BBGGRR
      // Swaps red and blue: 0x00332211 becomes 0x00112233.
      c.At(x, y) = (ref & 0xFF) << 16 | (ref & 0xFF00) | (ref >> 16 & 0xFF);
    }
  }
  return c;
}

void WriteSheets(const std::filesystem::path& folder, const Sheets& sheets, bool with_mask) {
  WriteBmp(folder / "Kavrel.bmp", sheets.sprite);
  // Without the mask, a mask file already in the folder is left as it is.
  if (with_mask) WriteBmp(folder / "Kavrel mask.bmp", sheets.mask);
  WriteBmp(folder / "bg.bmp", sheets.background);
}

}  // namespace kavrel::test

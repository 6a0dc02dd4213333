// SPDX-License-Identifier: MIT
// Colour-coded stand-ins for the three sheets, written as BMP files into a
// temporary folder, and a plain model of the blits to say what a composed
// picture must look like.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "graphics/sprite_sheets.h"
#include "platform/winapi/winapi.h"
#include "tests/support/temp_folder.h"

namespace kavrel::test {

using Pixel = std::uint32_t;  // 0x00RRGGBB, the surfaces' own format

constexpr Pixel Rgb(int r, int g, int b) {
  return static_cast<Pixel>((r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF));
}

// Background: every channel has its top bit set, the low bits of red and
// green spell the row and the second column is flagged in green, so a pure
// background pixel tells which row and half it came from.
Pixel BackgroundPixel(int x, int y);
// The row a pure background pixel came from, or -1 if it is not one.
int BackgroundRow(Pixel p);
bool InSecondColumn(Pixel p);

// Sprite sheet: spells its own x and y and never sets a channel's top bit,
// so any background bit in a sprite's area means a mask let it through.
Pixel SpritePixel(int x, int y);
// Mask sheet: varies with both coordinates, so a mask taken from the wrong
// place gives different bits.
Pixel MaskPixel(int x, int y);

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  Canvas() = default;
  Canvas(int w, int h, Pixel fill = 0);
  static Canvas Generate(int w, int h, const std::function<Pixel(int, int)>& pixel);
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// What a blit does, pixel by pixel: clipped to the destination, and the part
// that falls outside the source leaves the destination as it was.
void ModelBlit(Canvas& dst, int x, int y, int cx, int cy, const Canvas& src, int sx, int sy,
               win::DWORD rop);

// A 24-bit bottom-up BMP file.
void WriteBmp(const std::filesystem::path& file, const Canvas& canvas);

// Reads every pixel of a device context back.
Canvas ReadDC(win::HDC dc, int width, int height);

// The three sheets at the sizes the game's layout gives them.
struct Sheets {
  Canvas sprite = Canvas::Generate(sheet::kSpriteWidth, sheet::kSpriteHeight, SpritePixel);
  Canvas mask = Canvas::Generate(sheet::kMaskWidth, sheet::kMaskHeight, MaskPixel);
  Canvas background =
      Canvas::Generate(sheet::kBackgroundWidth, sheet::kBackgroundHeight, BackgroundPixel);
};

using test_support::TempFolder;

// Writes the sheets under the names the picture conversion gives them.
void WriteSheets(const std::filesystem::path& folder, const Sheets& sheets, bool with_mask = true);

}  // namespace kavrel::test

// SPDX-License-Identifier: MIT
#include "tests/graphics/picture_fixtures.h"

#include <cstdlib>

namespace kavrel::test {
namespace {

struct Piece {
  int x, y, width, height;
  Pixel colour;
  bool masked;  // drawn through a mask of the mask sheet at the same place
};

// Where the sprite sheet holds what, by first pixel and size.
constexpr Piece kPieces[] = {
    {0, 0, 60, 50, Rgb(240, 220, 40), true},       // craft, level
    {60, 0, 60, 50, Rgb(240, 60, 220), true},      // craft, banking left
    {120, 0, 60, 50, Rgb(40, 230, 230), true},     // craft, banking right
    {180, 0, 60, 50, Rgb(250, 130, 20), true},     // craft's wreck
    {0, 50, 82, 50, Rgb(230, 30, 30), true},       // enemy, first type
    {164, 50, 82, 50, Rgb(150, 60, 250), true},    // enemy, second type
    {0, 100, 91, 100, Rgb(120, 140, 255), true},   // boss
    {91, 100, 91, 100, Rgb(255, 190, 120), true},  // boss wreck
    {188, 100, 30, 30, Rgb(60, 250, 60), false},   // enemy shot
};

bool InDiamond(int x, int y, int width, int height) {
  const int dx = std::abs(2 * x + 1 - width);
  const int dy = std::abs(2 * y + 1 - height);
  return dx * height + dy * width <= width * height;
}

bool OnFrame(int x, int y, int width, int height) {
  return x == 0 || y == 0 || x == width - 1 || y == height - 1;
}

Pixel Darker(Pixel p) { return (p >> 1) & 0x7F7F7F; }

}  // namespace

Sheets PictureFixtureSheets() {
  Sheets s;
  s.sprite = Canvas(246, 200, 0);
  s.mask = Canvas(240, 200, 0xFFFFFF);
  for (const Piece& p : kPieces) {
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        const bool inside = InDiamond(x, y, p.width, p.height);
        Pixel& sprite = s.sprite.At(p.x + x, p.y + y);
        if (inside) sprite = p.colour;
        if (OnFrame(x, y, p.width, p.height)) sprite = Darker(p.colour);
        if (p.masked && inside && p.x + x < s.mask.width) s.mask.At(p.x + x, p.y + y) = 0;
      }
    }
  }
  // The enemy shot's AND source below it: black under the diamond, white
  // around it, and a grey 31st column that only the AND pass meets.
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 31; ++x) {
      const Pixel and_source = x == 30 ? 0x808080 : InDiamond(x, y, 30, 30) ? 0 : 0xFFFFFF;
      s.sprite.At(188 + x, 130 + y) = and_source;
    }
  }
  // The player's shot: a white head over a red tail, rows 100 to 119. Rows
  // 106 on are also the AND source, six rows down, so the black rows 120 to
  // 125 under it wipe the scene from behind the tail.
  for (int y = 100; y < 126; ++y) {
    for (int x = 182; x < 188; ++x) {
      s.sprite.At(x, y) = y < 114 ? Rgb(255, 255, 255) : y < 120 ? Rgb(255, 64, 64) : 0;
    }
  }
  s.background = Canvas::Generate(600, 612, [](int x, int y) {
    const bool stripe = (y / 10) % 2 == 1;
    const bool line = y % 50 == 0;
    if (x < 300) return line ? Rgb(250, 250, 250) : stripe ? Rgb(20, 60, 120) : Rgb(30, 90, 160);
    const bool lost_screen = y < 282;
    if (line) return Rgb(200, 200, 200);
    if (lost_screen) return stripe ? Rgb(110, 20, 20) : Rgb(150, 30, 30);
    return stripe ? Rgb(20, 100, 30) : Rgb(30, 140, 40);
  });
  return s;
}

std::uint64_t Checksum(const Canvas& canvas) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (const Pixel p : canvas.pixels) {
    for (int shift = 0; shift < 32; shift += 8) {
      hash = (hash ^ ((p >> shift) & 0xFF)) * 0x100000001B3ull;
    }
  }
  return hash;
}

}  // namespace kavrel::test

// SPDX-License-Identifier: MIT
#include "tests/graphics/expected_pictures.h"

#include <cstdio>

namespace kavrel::test {
namespace {
// A mask pass ANDs first, keeping the background where the mask is white and blacking it out where
// the mask is 0; the OR pass then adds the picture. Swapped, the mask would cut into the picture
// as well.
constexpr win::DWORD kCopy = win::SRCCOPY, kAnd = win::SRCAND, kPaint = win::SRCPAINT;
}

// Later blits land on earlier ones, so the craft covers its own shot, which covers the enemy,
// which covers the enemy's shot.
Canvas ExpectedFrame(const Sheets& sh, const GameState& s) {
  Canvas c(300, 330);
  ModelBlit(c, 0, 0, 300, 330, sh.background, 0, s.BKmove, kCopy);
  // The mask is 31 columns wide and the picture 30: with elFireX1 at 100, column 130 is only
  // ANDed.
  ModelBlit(c, s.elFireX1, s.elFireY1, 31, 30, sh.sprite, 188, 130, kAnd);
  ModelBlit(c, s.elFireX1, s.elFireY1, 30, 30, sh.sprite, 188, 100, kPaint);
  // The mask column stays 0 whatever Xalien is, so an enemy taken from column 164 still goes
  // through the mask at column 0.
  ModelBlit(c, s.AlienX1, s.AlienY1, s.alWidth, s.alHeight, sh.mask, 0, s.Yalien, kAnd);
  ModelBlit(c, s.AlienX1, s.AlienY1, s.alWidth, s.alHeight, sh.sprite, s.Xalien, s.Yalien, kPaint);
  ModelBlit(c, s.playerFireX1, s.playerFireY1, 6, 20, sh.sprite, 182, 106, kAnd);
  ModelBlit(c, s.playerFireX1, s.playerFireY1, 6, 20, sh.sprite, 182, 100, kPaint);
  ModelBlit(c, s.playerX1, s.playerY1, 60, 50, sh.mask, s.PlayerImgX1, 0, kAnd);
  ModelBlit(c, s.playerX1, s.playerY1, 60, 50, sh.sprite, s.PlayerImgX1, 0, kPaint);
  return c;
}

Canvas ExpectedCrash(const Sheets& sh, const GameState& s) {
  Canvas c(300, 330);
  ModelBlit(c, 0, 0, 300, 330, sh.background, 0, s.BKmove, kCopy);
  ModelBlit(c, s.AlienX1, s.AlienY1, s.alWidth, s.alHeight, sh.mask, 0, s.Yalien, kAnd);
  ModelBlit(c, s.AlienX1, s.AlienY1, s.alWidth, s.alHeight, sh.sprite, s.Xalien, s.Yalien, kPaint);
  // Column 180 replaces PlayerImgX1 in both passes, so the craft's banking has no effect here;
  // neither shot is drawn.
  ModelBlit(c, s.playerX1, s.playerY1, 60, 50, sh.mask, 180, 0, kAnd);
  ModelBlit(c, s.playerX1, s.playerY1, 60, 50, sh.sprite, 180, 0, kPaint);
  return c;
}

Canvas ExpectedBossDestroyed(const Sheets& sh, const GameState& s) {
  Canvas c(300, 330);
  ModelBlit(c, 0, 0, 300, 330, sh.background, 0, s.BKmove, kCopy);
  // Both passes read column 91, ignoring Xalien.
  ModelBlit(c, s.AlienX1, s.AlienY1, s.alWidth, s.alHeight, sh.mask, 91, s.Yalien, kAnd);
  ModelBlit(c, s.AlienX1, s.AlienY1, s.alWidth, s.alHeight, sh.sprite, 91, s.Yalien, kPaint);
  ModelBlit(c, s.playerX1, s.playerY1, 60, 50, sh.mask, s.PlayerImgX1, 0, kAnd);
  ModelBlit(c, s.playerX1, s.playerY1, 60, 50, sh.sprite, s.PlayerImgX1, 0, kPaint);
  return c;
}

Canvas ExpectedFinalScreen(const Sheets& sh, bool lost) {
  Canvas c(300, 330);
  // Source column 300 lies just right of the 300 columns the scrolling background uses.
  ModelBlit(c, 0, 0, 300, 330, sh.background, 300, lost ? 0 : 282, kCopy);
  return c;
}

std::string FirstDifference(const Canvas& actual, const Canvas& expected) {
  // Equal sizes keep every x and y below valid in both canvases.
  if (actual.width != expected.width || actual.height != expected.height) return "sizes differ";
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (actual.At(x, y) != expected.At(x, y)) {
        char text[96];
        std::snprintf(text, sizeof text, "at (%d, %d): %06X, expected %06X", x, y, actual.At(x, y),
                      expected.At(x, y));
        return text;
      }
    }
  }
  return {};
}

}  // namespace kavrel::test

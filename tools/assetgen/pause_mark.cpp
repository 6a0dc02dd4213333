// SPDX-License-Identifier: MIT
// The "PAUSED" mark a paused game shows over its frozen frame: the splash
// title's gold lettering, with a mask for the game's two-blit sprite drawing
// (the mask black under the letters, the mark black everywhere else).
#include "pause_mark.h"

#include <QPainter>

#include "lettering.h"

namespace kavrel::assetgen {
namespace {

constexpr int kWidth = 216;
constexpr int kHeight = 64;
constexpr int kOpaqueEnough = 128;  // alpha from which a pixel belongs to the mark

QImage lettering() {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  LetterStyle gold = gold_letters(12, 50);
  gold.depth = 4;
  draw_letters(p, placed(text_path(kBoldSans, "PAUSED", 40, 2), kWidth / 2.0 - 2, 50), gold);
  return image;
}

}  // namespace

PauseMark pause_mark() {
  const QImage letters = lettering();
  PauseMark mark{QImage(kWidth, kHeight, QImage::Format_RGB32),
                 QImage(kWidth, kHeight, QImage::Format_RGB32)};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const QRgb pixel = letters.pixel(x, y);
      const bool inside = qAlpha(pixel) >= kOpaqueEnough;
      // Opaque over black, so the edges keep their dark outline.
      const QColor shown =
          QColor::fromRgb(qRed(pixel) * qAlpha(pixel) / 255, qGreen(pixel) * qAlpha(pixel) / 255,
                          qBlue(pixel) * qAlpha(pixel) / 255);
      mark.picture.setPixel(x, y, inside ? shown.rgb() : qRgb(0, 0, 0));
      mark.mask.setPixel(x, y, inside ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
  }
  return mark;
}

}  // namespace kavrel::assetgen

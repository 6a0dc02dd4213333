// SPDX-License-Identifier: MIT
#include "preview.h"

#include "image_io.h"
#include "sheets.h"

#include <QImageReader>
#include <QPainter>

#include <vector>

namespace kavrel::assetgen {

namespace {

// Loads the background, sprite and mask pictures and composes test images from them, using the
// same AND and OR steps as the game. All drawing passes through one pixel loop, Blit, which the
// three public blits call with different operations. A shared frame table tells DrawObject which
// rectangles to combine. ContactSheet walks the whole table, while MockFrames picks entries by
// index to build sample scenes.
QImage Read(const QString& path) {
  QImageReader reader(path);
  QImage image = reader.read();
  if (image.isNull()) Fail("cannot read " + path + ": " + reader.errorString());
  // Blit works on pixels as 32-bit colour values, so every picture is brought to one format
  // whatever the decoder returned.
  return image.convertToFormat(QImage::Format_RGB32);
}

// Clips pixel by pixel against both images, so rectangles may hang over any edge and what falls
// outside is skipped. With at.x() at -5, drawing starts with the sixth source column at
// destination column 0.
template <typename Op>
void Blit(QImage& dest, QPoint at, const QImage& src, QRect from, Op op) {
  for (int y = 0; y < from.height(); ++y) {
    const int dy = at.y() + y, sy = from.y() + y;
    if (dy < 0 || dy >= dest.height() || sy < 0 || sy >= src.height()) continue;
    for (int x = 0; x < from.width(); ++x) {
      const int dx = at.x() + x, sx = from.x() + x;
      if (dx < 0 || dx >= dest.width() || sx < 0 || sx >= src.width()) continue;
      const QRgb d = dest.pixel(dx, dy), s = src.pixel(sx, sy);
      // Only the colour bits of the result are kept and the top byte is forced to opaque, so op
      // need not care about alpha.
      dest.setPixel(dx, dy, 0xFF000000u | (op(d, s) & 0xFFFFFFu));
    }
  }
}

// Mask and picture have separate rectangles because they can differ: the second enemy borrows the
// first one's mask, and the shots keep their AND source in the sprite sheet.
struct Frame {
  const char* name;
  QRect mask_from;  // AND source
  bool mask_in_sprites;
  QRect paint_from;  // picture
};

const std::vector<Frame>& Frames() {
  using namespace layout;
  // The order matters: MockFrames addresses these entries by number, so add new ones at the end.
  static const std::vector<Frame> all{
      {"craft", kCraftLevel, false, kCraftLevel},
      {"left", kCraftLeft, false, kCraftLeft},
      {"right", kCraftRight, false, kCraftRight},
      {"wreck", kCraftWreck, false, kCraftWreck},
      {"enemy 1", kEnemyFirst, false, kEnemyFirst},
      {"enemy 2", kEnemyFirst, false, kEnemySecond},
      {"boss", kBoss, false, kBoss},
      {"boss wreck", kBossWreck, false, kBossWreck},
      {"shot", kPlayerShotAnd, true, kPlayerShot},
      {"enemy shot", kEnemyShotAnd, true, kEnemyShot},
  };
  return all;
}

void DrawObject(QImage& dest, QPoint at, const GamePictures& g, const Frame& f) {
  // The AND must come first. A black mask pixel clears the scenery to 0 and the OR then sets the
  // exact colour; a white one keeps the scenery, and the black picture around the shape adds
  // nothing. Swapped, the AND would erase the shape.
  BlitAnd(dest, at, f.mask_in_sprites ? g.sprites : g.masks, f.mask_from);
  BlitOr(dest, at, g.sprites, f.paint_from);
}

QImage Magnified(const QImage& image, int factor) {
  // The fast mode repeats pixels without smoothing, so each becomes a plain square and stray edge
  // pixels stay visible.
  return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

void BlitAnd(QImage& dest, QPoint at, const QImage& src, QRect from) {
  Blit(dest, at, src, from, [](QRgb d, QRgb s) { return d & s; });
}
void BlitOr(QImage& dest, QPoint at, const QImage& src, QRect from) {
  Blit(dest, at, src, from, [](QRgb d, QRgb s) { return d | s; });
}
void BlitCopy(QImage& dest, QPoint at, const QImage& src, QRect from) {
  Blit(dest, at, src, from, [](QRgb, QRgb s) { return s; });
}

GamePictures LoadGamePictures(const QString& dir) {
  // The order follows the fields of GamePictures; all three are QImage, so the compiler would not
  // notice a swap.
  return {Read(dir + "/bg.jpg"), Read(dir + "/Kavrel.jpg"), Read(dir + "/Kavrel mask.jpg")};
}

QImage ContactSheet(const GamePictures& g) {
  const int pad = 8;
  std::vector<QImage> tiles;
  for (const Frame& f : Frames()) {
    // The width comes from the mask because the enemy shot's AND source is a column wider than its
    // picture. The extra 8 pixels leave a border of 4 on each side.
    const QSize size(f.mask_from.width(), f.paint_from.height());
    QImage grey(size + QSize(8, 8), QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    QImage busy(size + QSize(8, 8), QImage::Format_RGB32);
    // This copy is the only fill busy gets, so the background must extend past (120, 150) by the
    // full size.
    BlitCopy(busy, {0, 0}, g.background, QRect(QPoint(120, 150), busy.size()));
    DrawObject(grey, {4, 4}, g, f);
    DrawObject(busy, {4, 4}, g, f);
    // Nine widths: one for the 1x column and four for each enlargement. A grey image 68 wide gives
    // 68 * 9 + 16 = 628, with the enlargements at x 76 and 356.
    QImage tile(grey.width() * 9 + pad * 2, grey.height() * 4, QImage::Format_RGB32);
    tile.fill(qRgb(40, 40, 44));
    QPainter p(&tile);
    p.drawImage(0, 0, grey);
    p.drawImage(0, grey.height() + pad, busy);
    p.drawImage(grey.width() + pad, 0, Magnified(grey, 4));
    p.drawImage(grey.width() * 5 + pad * 2, 0, Magnified(busy, 4));
    tiles.push_back(tile);
  }
  int width = 0, height = 0, row_h = 0, x = 0;
  const int max_width = 1500;
  std::vector<QPoint> places;
  for (const QImage& t : tiles) {
    // Tiles fill rows from left to right. Two of width 628 fit, but a third would reach 1272 + 628
    // = 1900 and wraps. The x > 0 test keeps an overwide tile from opening an empty row first.
    if (x > 0 && x + t.width() > max_width) {
      height += row_h + pad;
      x = 0;
      row_h = 0;
    }
    places.emplace_back(x, height);
    x += t.width() + pad;
    width = std::max(width, x);
    row_h = std::max(row_h, t.height());
  }
  // The loop adds a row's height only when it wraps, so the last row is still owed.
  height += row_h;
  QImage sheet(width, height, QImage::Format_RGB32);
  sheet.fill(qRgb(40, 40, 44));
  QPainter p(&sheet);
  for (std::size_t i = 0; i < tiles.size(); ++i) p.drawImage(places[i], tiles[i]);
  return sheet;
}

QImage MockFrames(const GamePictures& g) {
  using namespace layout;
  const auto& f = Frames();
  auto frame = [&](int scroll) {
    QImage back(300, 330, QImage::Format_RGB32);
    // The largest scroll used below is 250, so the background needs at least 580 rows and 300
    // columns to fill every window.
    BlitCopy(back, {0, 0}, g.background, QRect(0, scroll, 300, 330));
    return back;
  };
  std::vector<QImage> shots;
  {
    QImage a = frame(200);
    // Within a scene, later objects cover earlier ones, and the player's craft comes last in each.
    DrawObject(a, {150, 150}, g, f[9]);
    DrawObject(a, {110, 60}, g, f[4]);
    DrawObject(a, {147, 190}, g, f[8]);
    DrawObject(a, {120, 265}, g, f[0]);
    shots.push_back(a);
  }
  {
    QImage b = frame(90);
    DrawObject(b, {40, 120}, g, f[9]);
    DrawObject(b, {30, 30}, g, f[5]);
    DrawObject(b, {200, 150}, g, f[8]);
    DrawObject(b, {60, 260}, g, f[1]);
    shots.push_back(b);
  }
  {
    QImage c = frame(30);
    DrawObject(c, {100, 150}, g, f[9]);
    DrawObject(c, {110, 20}, g, f[6]);
    DrawObject(c, {160, 140}, g, f[8]);
    DrawObject(c, {190, 262}, g, f[2]);
    shots.push_back(c);
  }
  {
    QImage d = frame(250);
    DrawObject(d, {120, 200}, g, f[4]);
    DrawObject(d, {125, 240}, g, f[3]);
    shots.push_back(d);
  }
  {
    QImage e = frame(140);
    DrawObject(e, {104, 80}, g, f[7]);
    DrawObject(e, {120, 265}, g, f[0]);
    shots.push_back(e);
  }
  {
    for (const QRect& final_screen : {kFinalScreenLost, kFinalScreenOther}) {
      QImage screen(final_screen.size(), QImage::Format_RGB32);
      // The final screens are cut straight from the background picture, with no sprites on top.
      BlitCopy(screen, {0, 0}, g.background, final_screen);
      shots.push_back(screen);
    }
  }
  const int pad = 6;
  // Five scenes and two final screens make 7 * 306 = 2142 pixels. A screen smaller than its 300 by
  // 330 cell leaves the grey fill showing.
  QImage out(static_cast<int>(shots.size()) * (300 + pad), 330, QImage::Format_RGB32);
  out.fill(qRgb(40, 40, 44));
  QPainter p(&out);
  for (std::size_t i = 0; i < shots.size(); ++i)
    p.drawImage(static_cast<int>(i) * (300 + pad), 0, shots[i]);
  return out;
}

}  // namespace kavrel::assetgen

// SPDX-License-Identifier: MIT
#include "sheets.h"

#include "aircraft.h"
#include "image_io.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace kavrel::assetgen {

namespace {

// Below this coverage a pixel counts as background: it is black in the
// picture and white in the mask, so nothing of it can tint the scenery.
constexpr int kCoverage = 40;

bool Covered(QRgb premultiplied) { return qAlpha(premultiplied) >= kCoverage; }

// Edge pixels are lifted halfway from their dark premultiplied value towards
// their full colour, so outlines stay crisp instead of fading into a grey rim.
QRgb OverBlack(QRgb p) {
  const int a = qAlpha(p);
  if (a < kCoverage) return qRgb(0, 0, 0);
  auto lift = [a](int c) {
    const int full = std::min(255, c * 255 / a);
    return (c + full) / 2;
  };
  return qRgb(lift(qRed(p)), lift(qGreen(p)), lift(qBlue(p)));
}

void Place(Sheets& s, const QImage& sprite, QPoint at, bool with_mask) {
  for (int y = 0; y < sprite.height(); ++y)
    for (int x = 0; x < sprite.width(); ++x) {
      const QRgb p = sprite.pixel(x, y);
      s.sprites.setPixel(at.x() + x, at.y() + y, OverBlack(p));
      if (with_mask)
        s.masks.setPixel(at.x() + x, at.y() + y, Covered(p) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
}

// Keeps only what lies inside the other sprite's outline.
QImage ClippedTo(const QImage& sprite, const QImage& outline) {
  QImage out = sprite;
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x)
      if (!Covered(outline.pixel(x, y))) out.setPixel(x, y, qRgba(0, 0, 0, 0));
  return out;
}

View TopDown(double scale, bool nose_down) {
  View v;
  v.scale = scale;
  v.yaw = nose_down ? std::numbers::pi : 0.0;
  v.camera = 64;
  return v;
}

// The player's shot column serves two blits: rows 100..119 are the picture,
// rows 106..125 the AND source, so each pixel of rows 106..119 is both. The
// shot below is designed so that every pixel outside the bolt is painted 0 and
// ANDed with 255, and every pixel inside ANDs with a subset of its own colour's
// bits, which leaves exactly that colour whatever lies beneath.
void PlacePlayerShot(Sheets& s) {
  // In every channel either the AND value is 0 or the paint value is 255, so
  // the level or two that the JPEG round trip moves them cannot let bits of
  // the scene through.
  const QRgb w = qRgb(255, 255, 255), y = qRgb(255, 255, 96), o = qRgb(255, 170, 0),
             r = qRgb(255, 80, 0), t = 0x00000000;  // t: transparent
  // Per column: first and last row of the bolt and the colour of each row.
  struct Column {
    int first, last;
  };
  const std::array<Column, 6> columns{{{5, 14}, {2, 17}, {0, 19}, {0, 19}, {2, 17}, {5, 14}}};
  auto colour = [&](int c, int row) -> QRgb {
    const Column col = columns[static_cast<std::size_t>(c)];
    if (row < col.first || row > col.last) return t;
    const int from_tail = col.last - row;
    if (c == 2 || c == 3) return row <= 9 ? w : row <= 13 ? y : row <= 16 ? o : r;
    if (c == 1 || c == 4) return row <= 9 ? w : row <= 12 ? y : from_tail >= 2 ? o : r;
    return row <= 10 ? w : row <= 12 ? y : o;
  };
  const QRect pic = layout::kPlayerShot;
  static_assert(layout::kPlayerShotAnd.y() == layout::kPlayerShot.y() + 6);
  for (int c = 0; c < pic.width(); ++c) {
    std::array<QRgb, 26> column{};  // rows 100..125
    for (int row = 0; row < 20; ++row) {
      const QRgb want = colour(c, row);
      column[static_cast<std::size_t>(row)] = want == t ? qRgb(0, 0, 0) : want;
    }
    for (int row = 20; row < 26; ++row) {
      // Rows 120..125 are only ever an AND source, for destination rows 14..19.
      column[static_cast<std::size_t>(row)] =
          colour(c, row - 6) == t ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    // Check the double duty by composing over two opposite backgrounds.
    for (int row = 0; row < 20; ++row) {
      const QRgb paint = column[static_cast<std::size_t>(row)];
      const QRgb mask = column[static_cast<std::size_t>(row + 6)];
      const QRgb want = colour(c, row);
      for (QRgb dest : {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(85, 170, 51)}) {
        const QRgb got = ((dest & mask) | paint) & 0xFFFFFFu;
        const QRgb expect = (want == t ? dest : want) & 0xFFFFFFu;
        if (got != expect)
          Fail(QString("player's shot column %1 row %2 does not compose").arg(c).arg(row));
      }
    }
    for (int row = 0; row < 26; ++row)
      s.sprites.setPixel(pic.x() + c, pic.y() + row, column[static_cast<std::size_t>(row)]);
  }
}

QImage EnemyShotPicture() {
  QImage img(30, 30, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  const QPointF c(15, 15);
  // An eight-rayed spark of plasma around a hot core.
  QPainterPath star;
  for (int i = 0; i < 16; ++i) {
    const double a = std::numbers::pi * i / 8 + std::numbers::pi / 16;
    const double r = (i % 2 == 0) ? ((i % 4 == 0) ? 11.5 : 9.0) : 4.5;
    const QPointF pt = c + QPointF(r * std::cos(a), r * std::sin(a));
    if (i == 0)
      star.moveTo(pt);
    else
      star.lineTo(pt);
  }
  star.closeSubpath();
  QRadialGradient rays(c, 11.5);
  rays.setColorAt(0, QColor(255, 230, 180));
  rays.setColorAt(0.5, QColor(255, 90, 60));
  rays.setColorAt(1, QColor(200, 20, 70));
  p.setBrush(rays);
  p.drawPath(star);
  QRadialGradient core(c + QPointF(-1, -1), 7);
  core.setColorAt(0, QColor(255, 255, 255));
  core.setColorAt(0.45, QColor(255, 236, 140));
  core.setColorAt(0.8, QColor(255, 120, 60));
  core.setColorAt(1, QColor(220, 40, 60));
  p.setBrush(core);
  p.drawEllipse(c, 6.5, 6.5);
  return img;
}

void PlaceEnemyShot(Sheets& s) {
  const QImage shot = EnemyShotPicture();
  const QRect pic = layout::kEnemyShot;
  const QRect src = layout::kEnemyShotAnd;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      const bool inside = x < pic.width() && Covered(shot.pixel(x, y));
      if (x < pic.width())
        s.sprites.setPixel(pic.x() + x, pic.y() + y, OverBlack(shot.pixel(x, y)));
      // The 31st column only ever meets the AND pass: white leaves the scenery be.
      s.sprites.setPixel(src.x() + x, src.y() + y, inside ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
}

}  // namespace

Sheets BuildSheets() {
  Sheets s{QImage(layout::kSheetWidth, layout::kSheetHeight, QImage::Format_RGB32),
           QImage(layout::kSheetWidth, layout::kSheetHeight, QImage::Format_RGB32)};
  s.sprites.fill(qRgb(0, 0, 0));
  s.masks.fill(qRgb(255, 255, 255));

  const Model jet = PlayerJet();
  const QSize craft(60, 50);
  Place(s, RenderSprite(jet, TopDown(1.0, false), craft, 1.6), layout::kCraftLevel.topLeft(), true);
  View left = TopDown(1.0, false);
  left.roll = 0.78;
  Place(s, RenderSprite(jet, left, craft, 1.6), layout::kCraftLeft.topLeft(), true);
  View right = TopDown(1.0, false);
  right.roll = -0.78;
  Place(s, RenderSprite(jet, right, craft, 1.6), layout::kCraftRight.topLeft(), true);
  View tumbling = TopDown(0.96, false);
  tumbling.yaw = 0.42;
  tumbling.roll = 0.3;
  QImage wreck = RenderSprite(Wrecked(jet, 1101, -14), tumbling, craft, 1.6);
  AddFire(wreck, 1102, QPointF(27, 24), 8, 7);
  Place(s, wreck, layout::kCraftWreck.topLeft(), true);

  const QSize fighter(82, 50);
  const QImage first = RenderSprite(EnemyFighter(1), TopDown(1.0, true), fighter, 1.6);
  QImage second_art = RenderSprite(EnemyFighter(2), TopDown(1.0, true), fighter, 1.6);
  {
    // Tiger stripes across the second type's wings, painted on, not cut out.
    QPainter p(&second_art);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.setPen(QPen(QColor(40, 20, 60, 200), 1.6, Qt::SolidLine, Qt::FlatCap));
    for (double x : {10.0, 17.0, 24.0, 58.0, 65.0, 72.0}) {
      const double lean = x < 41 ? 4 : -4;
      p.drawLine(QPointF(x, 6), QPointF(x + lean, 28));
    }
  }
  const QImage second = ClippedTo(second_art, first);
  Place(s, first, layout::kEnemyFirst.topLeft(), true);
  Place(s, second, layout::kEnemySecond.topLeft(), false);

  const QSize big(91, 100);
  const Model boss = BossBomber();
  Place(s, RenderSprite(boss, TopDown(1.0, true), big, 2.0), layout::kBoss.topLeft(), true);
  View broken = TopDown(0.97, true);
  broken.yaw += 0.22;
  broken.roll = -0.2;
  QImage boss_wreck = RenderSprite(Wrecked(boss, 2201, -30), broken, big, 2.0);
  AddFire(boss_wreck, 2202, QPointF(50, 46), 17, 12);
  AddFire(boss_wreck, 2203, QPointF(30, 62), 8, 5);
  Place(s, boss_wreck, layout::kBossWreck.topLeft(), true);

  PlacePlayerShot(s);
  PlaceEnemyShot(s);
  return s;
}

}  // namespace kavrel::assetgen

// SPDX-License-Identifier: MIT
#include "pictures.h"

#include "aircraft.h"
#include "lettering.h"
#include "noise.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kavrel::assetgen {

namespace {

void starfield(QPainter& p, QRect area, int count, std::uint64_t seed) {
  Rng rng(seed);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < count; ++i) {
    const QPointF at(area.left() + rng.uniform() * area.width(), area.top() + rng.uniform() * area.height());
    const double bright = rng.uniform();
    const int a = static_cast<int>(60 + 170 * bright * bright);
    p.setBrush(QColor(200, 215, 255, a));
    const double r = 0.35 + 0.6 * bright * bright;
    p.drawEllipse(at, r, r);
  }
}

}  // namespace

QImage splash_picture() {
  QImage image(400, 284, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient navy(0, 0, 0, 284);
  navy.setColorAt(0, QColor(6, 10, 34));
  navy.setColorAt(0.6, QColor(12, 22, 62));
  navy.setColorAt(1, QColor(20, 36, 86));
  p.fillRect(image.rect(), navy);
  starfield(p, image.rect(), 150, 5150);
  // A faint glow behind the jet lifts it off the ground.
  QRadialGradient halo(QPointF(150, 170), 150);
  halo.setColorAt(0, QColor(60, 110, 190, 90));
  halo.setColorAt(1, QColor(60, 110, 190, 0));
  p.fillRect(image.rect(), halo);

  View view;
  view.scale = 4.7;
  view.pitch = 0.5;
  view.roll = 0.45;
  view.yaw = 0.72;
  view.camera = 120;
  // Drawn at twice the size and reduced, for edges as smooth as a render's.
  view.scale *= 2;
  const Model jet = player_jet(28);
  QImage big = render_sprite(jet, view, QSize(600, 500), 5.0)
                         .scaled(300, 250, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  {
    // A sheen across the whole airframe: the near side catches the light.
    QPainter sheen(&big);
    sheen.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    QLinearGradient g(40, 30, 260, 230);
    g.setColorAt(0, QColor(255, 255, 240, 70));
    g.setColorAt(0.45, QColor(255, 255, 255, 0));
    g.setColorAt(1, QColor(0, 0, 20, 90));
    sheen.fillRect(big.rect(), g);
  }
  // Its shadow on the ground below, far and soft.
  QImage shadow = big;
  {
    QPainter sp(&shadow);
    sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
    sp.fillRect(shadow.rect(), QColor(0, 0, 12, 110));
  }
  p.drawImage(QPointF(14, 40), shadow.scaled(240, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  p.drawImage(QPointF(-6, 26), big);

  LetterStyle gold;
  QLinearGradient face(0, 26, 0, 88);
  face.setColorAt(0, QColor(255, 252, 214));
  face.setColorAt(0.3, QColor(255, 222, 96));
  face.setColorAt(0.62, QColor(222, 150, 28));
  face.setColorAt(0.66, QColor(255, 206, 70));
  face.setColorAt(1, QColor(176, 104, 16));
  gold.face = face;
  gold.side_near = QColor(150, 88, 14);
  gold.side_far = QColor(66, 34, 6);
  gold.outline = QColor(40, 20, 2);
  gold.depth = 6;
  gold.outline_width = 1.4;
  gold.shadow = 6;
  draw_letters(p, placed(text_path(kBoldSans, "KAVREL", 54, 2), 270, 80), gold);
  return image;
}

namespace {

// At 24 pixels and below a rendered model turns to mush, so the small icons
// are drawn flat on the pixel grid: a dark outline, green wings, red centre.
void small_icon(QPainter& p, int size) {
  const double u = size / 16.0;
  auto pt = [u](double x, double y) { return QPointF(x * u, y * u); };
  QPainterPath wings;
  wings.moveTo(pt(8, 4.5));
  wings.lineTo(pt(15.2, 10.6));
  wings.lineTo(pt(15.2, 11.8));
  wings.lineTo(pt(0.8, 11.8));
  wings.lineTo(pt(0.8, 10.6));
  wings.closeSubpath();
  QPainterPath tail;
  tail.moveTo(pt(8, 11));
  tail.lineTo(pt(11.6, 14.2));
  tail.lineTo(pt(4.4, 14.2));
  tail.closeSubpath();
  QPainterPath body;
  body.moveTo(pt(8, 0.6));
  body.cubicTo(pt(9.4, 2.6), pt(9.6, 5), pt(9.6, 8));
  body.lineTo(pt(9.4, 14.6));
  body.lineTo(pt(6.6, 14.6));
  body.lineTo(pt(6.4, 8));
  body.cubicTo(pt(6.4, 5), pt(6.6, 2.6), pt(8, 0.6));
  const QColor outline(8, 12, 16);
  p.setPen(QPen(outline, 2.0 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(outline);
  p.drawPath(wings);
  p.drawPath(tail);
  p.drawPath(body);
  p.setPen(Qt::NoPen);
  QLinearGradient green(pt(0, 6), pt(0, 12));
  green.setColorAt(0, QColor(120, 220, 120));
  green.setColorAt(1, QColor(50, 150, 60));
  p.setBrush(green);
  p.drawPath(wings);
  p.setBrush(QColor(50, 140, 60));
  p.drawPath(tail);
  QLinearGradient body_paint(pt(0, 0.6), pt(0, 14.6));
  body_paint.setColorAt(0, QColor(110, 210, 110));
  body_paint.setColorAt(0.3, QColor(90, 190, 90));
  body_paint.setColorAt(0.31, QColor(236, 64, 56));
  body_paint.setColorAt(0.72, QColor(200, 40, 36));
  body_paint.setColorAt(0.73, QColor(60, 150, 64));
  body_paint.setColorAt(1, QColor(50, 130, 56));
  p.setBrush(body_paint);
  p.drawPath(body);
  p.setBrush(QColor(130, 210, 255));
  p.drawEllipse(pt(8, 4.2), 0.8 * u, 1.4 * u);
}

}  // namespace

QImage icon_picture(int size) {
  QImage image(size, size, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  QRadialGradient ground(QPointF(size * 0.4, size * 0.35), size * 0.9);
  ground.setColorAt(0, QColor(26, 40, 86));
  ground.setColorAt(1, QColor(6, 10, 30));
  p.fillRect(image.rect(), ground);
  if (size <= 24) {
    small_icon(p, size);
    return image;
  }
  View view;
  view.scale = size / 62.0;
  const double outline = std::clamp(size / 28.0, 1.2, 5.0);
  p.drawImage(0, 0, render_sprite(player_jet(size >= 128 ? 24 : 12), view, QSize(size, size), outline));
  return image;
}

}  // namespace kavrel::assetgen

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
    const QPointF at(area.left() + rng.uniform() * area.width(),
                     area.top() + rng.uniform() * area.height());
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
  p.drawImage(QPointF(14, 40),
              shadow.scaled(240, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  p.drawImage(QPointF(-6, 26), big);

  LetterStyle gold = gold_letters(26, 88);
  gold.depth = 6;
  gold.shadow = 6;
  draw_letters(p, placed(text_path(kBoldSans, "KAVREL", 54, 2), 270, 80), gold);
  return image;
}

}  // namespace kavrel::assetgen

// SPDX-License-Identifier: MIT
#pragma once

#include "mesh.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <vector>

namespace kavrel::assetgen {

// A light that is not a face: exhaust flames, lamps, cockpit glow.
struct Glow {
  Vec3 at;
  double radius;
  QColor colour;
};

struct Model {
  Mesh mesh;
  std::vector<Glow> glows;
};

Model PlayerJet(int segments = 12);  // green, with the red centre section
Model EnemyFighter(int type);        // type 1 steel and red, type 2 violet and gold
Model BossBomber();

// A broken, scorched copy: the part beyond break_x (a wing tip) is gone.
Model Wrecked(const Model& intact, std::uint64_t seed, double break_x);

// Fire and smoke on a rendered sprite, around centre with the given spread.
void AddFire(QImage& sprite, std::uint64_t seed, QPointF centre, double spread, int flames);

// Renders the model into a transparent picture of the given size: the model's
// origin is kept at the centre where it fits, shifted or shrunk where it does not.
QImage RenderSprite(const Model& model, View view, QSize size, double outline);

}  // namespace kavrel::assetgen

// SPDX-License-Identifier: MIT
#include "aircraft.h"

#include "noise.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kavrel::assetgen {

namespace {

using Station = Mesh::Station;

// A wing from root to tip, split into an inner and an outer panel, with a
// little thickness so that it reads as solid when the aircraft rolls. Each
// panel brings its own underside and leading edge, so that sorting by depth
// keeps every underside behind the top it belongs to.
void AddWing(Mesh& m, double root_x, double root_le, double root_te, double tip_x, double tip_le,
             double tip_te, double split, QColor inner, QColor outer, double dihedral,
             double thickness = 0.9) {
  // Height of the upper surface: 0.3 at the root, rising by dihedral for each unit of span. The
  // player's wing, from -3.6 to -26 at 0.03, reaches 0.3 + 0.672 = 0.972 at the tip.
  auto z = [&](double x) { return 0.3 + dihedral * std::abs(x - root_x); };
  // Both edges are straight lines. The fraction runs from 0 at the root to 1 at the tip even where
  // x falls, since numerator and denominator are then both negative. Root and tip therefore need
  // different x values.
  auto le = [&](double x) {
    return root_le + (tip_le - root_le) * (x - root_x) / (tip_x - root_x);
  };
  auto te = [&](double x) {
    return root_te + (tip_te - root_te) * (x - root_x) / (tip_x - root_x);
  };
  // The underside lies a full thickness below the top at the root and half of it at the tip, so
  // the default 0.9 tapers to 0.45.
  auto lo = [&](double x) {
    return z(x) - thickness * (1 - 0.5 * (x - root_x) / (tip_x - root_x));
  };
  // Builds underside, leading edge and top between a and b. Both panels use the same edge
  // functions, so they meet exactly at the split. In Qt, darker(170) divides the brightness by
  // 1.7, which leaves the underside darkest and the leading edge between it and the top.
  auto panel = [&](double a, double b, QColor colour) {
    m.AddMirrored({{a, le(a), lo(a)}, {b, le(b), lo(b)}, {b, te(b), lo(b)}, {a, te(a), lo(a)}},
                  colour.darker(170), 0.1);
    m.AddMirrored({{a, le(a), z(a)}, {b, le(b), z(b)}, {b, le(b), lo(b)}, {a, le(a), lo(a)}},
                  colour.darker(125), 0.2);
    m.AddMirrored({{a, le(a), z(a)}, {b, le(b), z(b)}, {b, te(b), z(b)}, {a, te(a), z(a)}}, colour,
                  0.35);
  };
  panel(root_x, split, inner);
  panel(split, tip_x, outer);
  // Closes the open end of the outer panel with an upright face between top and underside.
  m.AddMirrored({{tip_x, tip_le, z(tip_x)},
                 {tip_x, tip_te, z(tip_x)},
                 {tip_x, tip_te, lo(tip_x)},
                 {tip_x, tip_le, lo(tip_x)}},
                outer.darker(140), 0.2);
}

// A single flat face without thickness, standing on the line from y0 to y1. The cant moves only
// the top edge in x, so a negative one leans the fin outwards when x is negative: the fighter's
// runs from x -5 at height 3 to x -8 at height 10.
void AddFin(Mesh& m, double x, double y0, double y1, double top_y0, double top_y1, double base_z,
            double height, double cant, QColor colour) {
  m.AddMirrored({{x, y0, base_z},
                 {x + cant, top_y0, base_z + height},
                 {x + cant, top_y1, base_z + height},
                 {x, y1, base_z}},
                colour, 0.3);
}

// A t of 0 gives a and 1 gives b, and t has to stay between them to keep the channels in range.
// Channels are cut to whole numbers, so 200 and 34 mixed by 0.5 give 117. Alpha isn't carried
// over: the result is opaque.
QColor Mix(QColor a, QColor b, double t) {
  return QColor(static_cast<int>(a.red() + (b.red() - a.red()) * t),
                static_cast<int>(a.green() + (b.green() - a.green()) * t),
                static_cast<int>(a.blue() + (b.blue() - a.blue()) * t));
}

}  // namespace

// The nose points to negative y and the tail to positive y, as in the other models. The segment
// count applies to the fuselage and the canopy; the wing-tip rails keep their own fixed 6.
Model PlayerJet(int segments) {
  const QColor green(78, 182, 84), dark_green(44, 122, 58), red(214, 46, 40);
  const QColor steel(86, 92, 98), glass(84, 170, 232), white(226, 230, 232);
  Model jet;
  Mesh& m = jet.mesh;
  // The split at -11 makes the wing red from the root at -3.6 to there and green on to the tip at
  // -26.
  AddWing(m, -3.6, -7, 15, -26, 9, 13, -11, red, green, 0.03);
  m.AddMirrored({{-3, 15, 0.5}, {-12, 20, 0.8}, {-12, 23.5, 0.8}, {-3, 22.5, 0.5}}, dark_green);
  m.AddBody(0, 0, 0.8,
            {{-23, 0, green},
             {-21, 1.3, green},
             {-17, 2.6, green},
             {-11, 3.5, red},
             {-5, 4.0, red},
             {2, 4.2, red},
             {8, 4.0, green},
             {15, 3.6, green},
             {21, 3.1, dark_green},
             {23, 2.6, dark_green}},
            segments);
  for (double side : {-1.0, 1.0}) {
    m.Add({{side * 6.4, -6, 1.0},
           {side * 4.0, -6.5, 2.6},
           {side * 4.0, 4, 2.6},
           {side * 6.4, 4, 1.0}},
          steel, 0.2);
    Mesh rail;
    // At 26.6 the rail sits just outside the wing tip at 26, and its length from 3 to 16.5 covers
    // the tip's edge from 9 to 13.
    rail.AddBody(side * 26.6, 1.0, 1.0,
                 {{3, 0, white}, {5, 0.9, white}, {15, 0.9, white}, {16.5, 0, white}}, 6, 0.5);
    m.Append(rail);
  }
  m.AddBody(0, 2.5, 1.0,
            {{-16, 0, glass},
             {-14, 1.3, glass},
             {-11, 2.0, glass},
             {-7, 2.0, glass},
             {-4, 1.4, glass},
             {-2.5, 0, glass}},
            segments, 1.0);
  m.Add({{0, 11, 3.0}, {0, 21, 9}, {0, 23.5, 9}, {0, 22.5, 2.8}}, dark_green);
  // RenderSprite paints glows in list order, so the small pale core has to follow the wide orange
  // one to lie on top of it. Both sit behind the fuselage, which ends at y 23.
  jet.glows.push_back({{0, 25.2, 0}, 3.2, QColor(255, 170, 60)});
  jet.glows.push_back({{0, 24.4, 0}, 1.6, QColor(255, 245, 200)});
  return jet;
}

// Type 1 gives the grey fighter and any other number the purple one. They share the fuselage,
// nacelles, canopy and fins, and differ in colours, in where the wing changes colour and in the
// parts added at the end.
Model EnemyFighter(int type) {
  const bool first = type == 1;
  const QColor hull = first ? QColor(128, 134, 150) : QColor(120, 78, 168);
  const QColor dark = first ? QColor(78, 82, 96) : QColor(72, 44, 104);
  const QColor accent = first ? QColor(200, 44, 38) : QColor(236, 190, 46);
  const QColor canopy = first ? QColor(238, 172, 44) : QColor(70, 226, 140);
  Model f;
  Mesh& m = f.mesh;
  // The accent colour covers the outer 9 units of the wing on the first type, from -30 to -39, and
  // the outer 15 on the second.
  AddWing(m, -4, -4, 16, -39, 10, 15, first ? -30 : -24, hull, accent, 0.02);
  m.AddMirrored({{-3.5, -15, 0.6}, {-11, -11, 0.8}, {-11, -8.5, 0.8}, {-3.5, -9.5, 0.6}},
                first ? accent : hull);
  for (double side : {-1.0, 1.0}) {
    Mesh nacelle;
    nacelle.AddBody(
        side * 9, 1.2, 0.9,
        {{-4, 0, dark}, {-2, 2.2, dark}, {6, 2.6, dark}, {17, 2.4, dark}, {19, 2.0, dark}}, 10,
        0.3);
    m.Append(nacelle);
    // Each engine gets a wide coloured glow and then a small pale one over it, both just behind
    // the nacelle's end at y 19.
    f.glows.push_back(
        {{side * 9, 20.2, 1}, 2.6, first ? QColor(255, 110, 40) : QColor(190, 120, 255)});
    f.glows.push_back({{side * 9, 19.6, 1}, 1.2, QColor(255, 240, 210)});
  }
  m.AddBody(0, 0, 0.8,
            {{-24, 0, accent},
             {-21, 1.8, accent},
             {-15, 3.4, hull},
             {-6, 4.4, hull},
             {4, 4.8, hull},
             {12, 4.6, hull},
             {18, 4.0, dark},
             {22, 3.4, dark}},
            12);
  m.AddBody(
      0, 2.8, 1.0,
      {{-16, 0, canopy}, {-13, 1.5, canopy}, {-9, 2.1, canopy}, {-5, 1.6, canopy}, {-3, 0, canopy}},
      10, 1.0);
  AddFin(m, -5, 12, 22, 20, 22.5, 3, 7, -3, dark);
  if (!first) {
    // The second type carries a dorsal spine and wing pods inside the same outline.
    Mesh spine;
    spine.AddBody(0, 3.8, 0.7,
                  {{-2, 0, accent}, {1, 1.2, accent}, {14, 1.2, accent}, {17, 0, accent}}, 8, 0.6);
    m.Append(spine);
    for (double side : {-1.0, 1.0}) {
      Mesh pod;
      pod.AddBody(side * 21, 1.4, 0.8,
                  {{2, 0, accent}, {4, 1.4, accent}, {11, 1.4, accent}, {13, 0, accent}}, 8, 0.6);
      m.Append(pod);
    }
  }
  return f;
}

// The fuselage runs from y -46 to 46, twice the length of the player's, so this model needs a
// smaller scale to fit the same image.
Model BossBomber() {
  const QColor armour(84, 88, 108), dark(52, 54, 68), crimson(172, 26, 38), bright(206, 54, 60);
  Model b;
  Mesh& m = b.mesh;
  // The split lies close to the tip, so only the last 8 units, from -36 to -44, are crimson.
  AddWing(m, -9, -18, 30, -44, 14, 22, -36, armour, crimson, 0.015);
  // Armoured leading edge strakes.
  m.AddMirrored({{-9, -24, 1.6}, {-20, -8, 1.2}, {-17, -6, 1.2}, {-9, -16, 1.6}}, crimson, 0.4);
  m.AddMirrored({{-8, 32, 1.0}, {-24, 41, 1.3}, {-24, 45, 1.3}, {-8, 44, 1.0}}, dark);
  // Engine positions are listed with both signs because each nacelle is a body on its own axis.
  // Each glow pair starts behind the nacelle's end at y 16.
  for (double x : {-30.0, -18.0, 18.0, 30.0}) {
    Mesh nacelle;
    nacelle.AddBody(
        x, 1.8, 0.9,
        {{-14, 0, crimson}, {-12, 3.0, dark}, {-4, 3.5, dark}, {10, 3.3, dark}, {16, 2.6, dark}},
        10, 0.3);
    m.Append(nacelle);
    b.glows.push_back({{x, 17.5, 1.5}, 3.4, QColor(255, 120, 40)});
    b.glows.push_back({{x, 16.8, 1.5}, 1.6, QColor(255, 240, 200)});
  }
  m.AddBody(0, 0, 0.75,
            {{-46, 0, crimson},
             {-42, 3.5, crimson},
             {-34, 7, armour},
             {-20, 9.5, armour},
             {0, 10.5, armour},
             {20, 10, armour},
             {34, 8.5, dark},
             {42, 6, dark},
             {46, 4, dark}},
            14);
  // Dorsal plating and two gun turrets.
  m.AddBody(0, 6.0, 0.5,
            {{-26, 0, bright}, {-22, 3, crimson}, {18, 3.5, crimson}, {26, 0, crimson}}, 10, 0.5);
  // For y -24 the turret spans -28 to -20, and its barrels start inside it at -27 and reach
  // forward to -35.
  for (double y : {-24.0, 10.0}) {
    Mesh turret;
    turret.AddBody(0, 9.0, 1.0,
                   {{y - 4, 0, dark}, {y - 3, 3, dark}, {y + 3, 3, dark}, {y + 4, 0, dark}}, 10,
                   0.8);
    m.Append(turret);
    m.AddMirrored(
        {{-1.4, y - 3, 10.5}, {-1.4, y - 11, 10.5}, {-0.5, y - 11, 10.5}, {-0.5, y - 3, 10.5}},
        QColor(40, 40, 46), 0.6);
  }
  AddFin(m, -7, 28, 44, 40, 45, 6, 12, -4, dark);
  // These two red lights sit near the nose, unlike the engine glows above.
  b.glows.push_back({{-3.2, -37, 6}, 1.8, QColor(255, 70, 40)});
  b.glows.push_back({{3.2, -37, 6}, 1.8, QColor(255, 70, 40)});
  return b;
}

// Keeps the part of the model on the right of break_x and turns it into a charred, ragged copy.
// The intact model isn't changed. Its glows are left out, so the wreck has no burning engines. All
// variation comes from one generator, so an extra draw for one face shifts the values of those
// after it.
Model Wrecked(const Model& intact, std::uint64_t seed, double break_x) {
  Rng rng(seed);
  const QColor char_black(34, 30, 28);
  Model w;
  for (const Face& face : intact.mesh.faces) {
    // A face stays or goes as a whole, by the mean x of its corners. Corners at -3, -12, -12 and
    // -3 average -7.5, so that face survives a break at -8 but not one at -7.
    double cx = 0;
    for (const Vec3& p : face.points) cx += p.x;
    cx /= static_cast<double>(face.points.size());
    if (cx < break_x) continue;
    Face broken = face;
    // Every corner moves on its own, so neighbouring faces that shared an edge come slightly
    // apart.
    for (Vec3& p : broken.points) {
      p.x += rng.Range(-0.7, 0.7);
      p.y += rng.Range(-0.7, 0.7);
      p.z += rng.Range(-0.4, 0.4);
    }
    broken.colour = Mix(face.colour, char_black, rng.Range(0.35, 0.75));
    broken.shine *= 0.3;
    w.mesh.faces.push_back(std::move(broken));
  }
  return w;
}

// Paints scorch marks, smoke, flames and sparks straight onto the sprite, each over the ones
// before. Spread scales both the distance from the centre and the sizes. One generator serves all
// four passes, so a draw added to one changes the look of those that follow. With no flames, three
// scorch marks still appear.
void AddFire(QImage& sprite, std::uint64_t seed, QPointF centre, double spread, int flames) {
  Rng rng(seed);
  QPainter p(&sprite);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  // Scorch marks on the airframe only: they must not grow its outline.
  p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  for (int i = 0; i < flames + 3; ++i) {
    const QPointF at =
        centre + QPointF(rng.Range(-1.6, 1.6) * spread, rng.Range(-1.6, 1.6) * spread);
    const double r = rng.Range(0.3, 0.7) * spread + 2;
    QRadialGradient scorch(at, r);
    scorch.setColorAt(0, QColor(10, 8, 6, 230));
    scorch.setColorAt(0.6, QColor(40, 24, 14, 120));
    scorch.setColorAt(1, QColor(40, 24, 14, 0));
    p.setBrush(scorch);
    p.drawEllipse(at, r, r * rng.Range(0.6, 1.0));
  }
  // From here on the paint may reach past the airframe; left in the previous mode, flames and
  // smoke would be cut off at its outline.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Smoke rolls back from the fires, grey and dense enough to read as solid.
  for (int i = 0; i < flames; ++i) {
    // Image y grows downwards, so the smoke gathers mostly above the fire: a spread of 10 places
    // it from 12 above the centre to 4 below.
    const QPointF at =
        centre + QPointF(rng.Range(-spread, spread), rng.Range(-1.2 * spread, 0.4 * spread));
    const double r = rng.Range(0.35, 0.6) * spread + 2.0;
    // The gradient's centre is shifted up and left, so the puff looks lit from there. That rim is
    // about 0.58 r from the shifted centre and stays dense, while the opposite rim, at about 1.42
    // r, lies past the gradient's end at 1.2 r and is clear.
    QRadialGradient smoke(at + QPointF(-r * 0.3, -r * 0.3), r * 1.2);
    // From 70 to 110, so the offsets below keep the channels between 40 and 140.
    const int g = static_cast<int>(rng.Range(70, 110));
    smoke.setColorAt(0, QColor(g + 30, g + 28, g + 26, 240));
    smoke.setColorAt(0.6, QColor(g - 30, g - 30, g - 28, 220));
    smoke.setColorAt(1, QColor(20, 20, 20, 0));
    p.setBrush(smoke);
    p.drawEllipse(at, r, r);
  }
  // Tongues of flame: teardrops licking upwards and outwards, hottest inside.
  for (int i = 0; i < flames; ++i) {
    const QPointF base =
        centre + QPointF(rng.Range(-0.8, 0.8) * spread, rng.Range(-0.5, 0.7) * spread);
    // The fixed 3 keeps flames visible at a small spread: a spread of 10 gives lengths from 8.5 to
    // 13.
    const double len = rng.Range(0.55, 1.0) * spread + 3;
    const double width = len * rng.Range(0.35, 0.5);
    // Subtracting a quarter turn points the flame up the image; the random part tilts it by up to
    // 0.7 radians, about 40 degrees, either way.
    const double angle = rng.Range(-0.7, 0.7) - std::numbers::pi / 2;
    const QPointF dir(std::cos(angle), std::sin(angle));
    const QPointF side(-dir.y(), dir.x());
    QPainterPath tongue;
    // The outline leaves the tip, swells along one side to the rounded back and returns along the
    // other. The second curve mirrors the first about dir, so the teardrop is symmetric and ends
    // where it began.
    tongue.moveTo(base + dir * len);
    tongue.cubicTo(base + dir * (len * 0.5) + side * width,
                   base - dir * (width * 0.9) + side * width, base - dir * (width * 0.9));
    tongue.cubicTo(base - dir * (width * 0.9) - side * width,
                   base + dir * (len * 0.5) - side * width, base + dir * len);
    // The gradient ends at 0.9 of the length, so the very tip has the last, darkest red.
    QRadialGradient fire(base, len * 0.9);
    fire.setColorAt(0, QColor(255, 252, 220));
    fire.setColorAt(0.25, QColor(255, 224, 90));
    fire.setColorAt(0.6, QColor(250, 130, 30));
    fire.setColorAt(1, QColor(200, 40, 10));
    p.setBrush(fire);
    p.drawPath(tongue);
  }
  // Sparks thrown clear.
  for (int i = 0; i < flames; ++i) {
    const QPointF at =
        centre + QPointF(rng.Range(-1.8, 1.8) * spread, rng.Range(-1.8, 1.8) * spread);
    p.setBrush(QColor(255, 220, 120));
    p.drawEllipse(at, 0.9, 0.9);
  }
}

// Projects the model, shrinks it if it is too large, moves it inside the margins and paints faces
// first, then glows. View is a copy, so the reduced scale stays local and serves the glows as
// well.
QImage RenderSprite(const Model& model, View view, QSize size, double outline) {
  // A stroke centred on an edge reaches half its width outside it, and one more pixel leaves room
  // for smoothing. An outline of 2 gives a margin of 2, so a 40 by 30 image has 36 by 26 to fill.
  const double margin = outline / 2 + 1.0;
  const QRectF room(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin);
  std::vector<Projected> faces = Project(model.mesh, view);
  QRectF box = Bounds(faces);
  // The 1.0 stops small models from being enlarged. A box 50 wide in a room of 36 gives 0.72,
  // unless the height asks for less.
  const double fit = std::min({1.0, room.width() / box.width(), room.height() / box.height()});
  if (fit < 1.0) {
    view.scale *= fit;
    // Faces and box both have to be renewed, because the shifts below measure the box at its final
    // scale.
    faces = Project(model.mesh, view);
    box = Bounds(faces);
  }
  // The model's origin starts at the image centre and moves only as far as an edge demands. With
  // the room from 2 to 38 and a box from -30 to 6, the offset goes from 20 to 32, which puts the
  // box at 2 to 38. The shrinking above is what lets both sides fit at once.
  QPointF offset(size.width() / 2.0, size.height() / 2.0);
  if (box.left() + offset.x() < room.left()) offset.rx() = room.left() - box.left();
  if (box.right() + offset.x() > room.right()) offset.rx() = room.right() - box.right();
  if (box.top() + offset.y() < room.top()) offset.ry() = room.top() - box.top();
  if (box.bottom() + offset.y() > room.bottom()) offset.ry() = room.bottom() - box.bottom();

  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialized memory, so it has to be cleared before anything is blended
  // onto it.
  image.fill(Qt::transparent);
  QPainter p(&image);
  PaintFaces(p, faces, offset, outline);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  // Glows come after the faces and lie over them whatever their depth.
  for (const Glow& g : model.glows) {
    Mesh one;
    // A face whose three corners coincide sends a single point through the same projection as the
    // model. This relies on Project keeping a face without area, since front() needs a result to
    // look at.
    one.faces.push_back(Face{{g.at, g.at, g.at}, Qt::white, 0, true});
    const QPointF at = Project(one, view).front().points.front() + offset;
    const double r = g.radius * view.scale;
    QRadialGradient glow(at, r);
    QColor core = g.colour;
    QColor edge = g.colour;
    // The edge keeps the glow's own colour with zero alpha, so it fades out without changing hue.
    // Up to 55 percent of the radius the colour stays at full strength.
    edge.setAlpha(0);
    glow.setColorAt(0, core);
    glow.setColorAt(0.55, core);
    glow.setColorAt(1, edge);
    p.setBrush(glow);
    p.drawEllipse(at, r, r);
  }
  return image;
}

}  // namespace kavrel::assetgen

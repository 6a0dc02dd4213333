// SPDX-License-Identifier: MIT
#include "mesh.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kavrel::assetgen {

// Builds models from flat coloured polygons and paints them without a depth buffer. The Mesh
// methods only collect faces in model space; Project rotates them, lights them, flattens them to
// 2D and sorts them from far to near. PaintFaces relies on that order, since nearer faces simply
// paint over farther ones, while Bounds measures the projected points.
void Mesh::Add(std::vector<Vec3> points, QColor colour, double shine) {
  faces.push_back(Face{std::move(points), colour, shine, false});
}

// The copy is taken before points is moved away. Negating x turns the winding round, and reversing
// the points restores it.
void Mesh::AddMirrored(std::vector<Vec3> points, QColor colour, double shine) {
  std::vector<Vec3> mirror = points;
  for (auto& p : mirror) p.x = -p.x;
  std::reverse(mirror.begin(), mirror.end());
  Add(std::move(points), colour, shine);
  Add(std::move(mirror), colour, shine);
}

// Joins neighbouring stations with rings of quads, coloured by the first station of each pair: 3
// stations and 12 segments give 24 faces. Fewer than two stations add nothing. The ends are not
// capped, so a closed tip needs a station of radius 0.
void Mesh::AddBody(double cx, double cz, double squash, const std::vector<Station>& stations,
                   int segments, double shine) {
  for (std::size_t s = 0; s + 1 < stations.size(); ++s) {
    const auto& a = stations[s];
    const auto& b = stations[s + 1];
    for (int k = 0; k < segments; ++k) {
      const double t0 = 2 * std::numbers::pi * k / segments;
      const double t1 = 2 * std::numbers::pi * (k + 1) / segments;
      auto at = [&](const Station& st, double t) {
        return Vec3{cx + st.radius * std::cos(t), st.y, cz + st.radius * std::sin(t) * squash};
      };
      std::vector<Vec3> quad{at(a, t0), at(a, t1), at(b, t1), at(b, t0)};
      faces.push_back(Face{std::move(quad), a.colour, shine, false});
    }
  }
}

// other must be a different mesh, because a vector cannot insert a range of its own elements.
void Mesh::Append(const Mesh& other) {
  faces.insert(faces.end(), other.faces.begin(), other.faces.end());
}

namespace {

// The order is roll, pitch, yaw. Rotations do not commute, so swapping them changes the pose of
// every view that uses more than one angle.
Vec3 Transform(Vec3 p, const View& v) {
  const double cr = std::cos(v.roll), sr = std::sin(v.roll);
  Vec3 q{p.x * cr - p.z * sr, p.y, p.x * sr + p.z * cr};
  const double cp = std::cos(v.pitch), sp = std::sin(v.pitch);
  q = Vec3{q.x, q.y * cp - q.z * sp, q.y * sp + q.z * cp};
  const double cy = std::cos(v.yaw), sy = std::sin(v.yaw);
  return Vec3{q.x * cy - q.y * sy, q.x * sy + q.y * cy, q.z};
}

// A zero vector, as from a face with no area, becomes one pointing at the viewer, which avoids a
// division by zero.
Vec3 Normalised(Vec3 v) {
  const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return n > 0 ? Vec3{v.x / n, v.y / n, v.z / n} : Vec3{0, 0, 1};
}

double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

QColor Shade(const Face& face, Vec3 normal) {
  if (face.glow) return face.colour;
  // The sun stands high at the upper left, as it does over the scenery.
  const Vec3 light = Normalised({-0.45, -0.55, 0.75});
  // The viewer looks along z, so adding 1 to the unit light's z gives the direction halfway
  // between light and eye, where the highlight peaks.
  const Vec3 half = Normalised({light.x, light.y, light.z + 1.0});
  const double diffuse = std::max(0.0, Dot(normal, light));
  const double specular = face.shine * std::pow(std::max(0.0, Dot(normal, half)), 24.0);
  // Ambient 0.5 plus diffuse reaches 1.12, hence the clamp. A face square to the viewer has k near
  // 0.95, so channel 200 becomes 190, and shine 0.25 adds about 11.
  const double k = 0.5 + 0.62 * diffuse;
  auto channel = [&](int c) {
    return std::clamp(static_cast<int>(std::lround(c * k + 255 * specular)), 0, 255);
  };
  return QColor(channel(face.colour.red()), channel(face.colour.green()),
                channel(face.colour.blue()));
}

}  // namespace

std::vector<Projected> Project(const Mesh& mesh, const View& view) {
  std::vector<Projected> out;
  out.reserve(mesh.faces.size());
  for (const Face& face : mesh.faces) {
    if (face.points.size() < 3) continue;
    std::vector<Vec3> world;
    for (const Vec3& p : face.points) world.push_back(Transform(p, view));
    Vec3 normal{0, 0, 0};
    // Summing over all the edges gives a usable normal even when some points coincide or the
    // polygon is slightly bent, where a cross product of two edges could fail.
    for (std::size_t i = 0; i < world.size(); ++i) {
      const Vec3& a = world[i];
      const Vec3& b = world[(i + 1) % world.size()];
      normal.x += (a.y - b.y) * (a.z + b.z);
      normal.y += (a.z - b.z) * (a.x + b.x);
      normal.z += (a.x - b.x) * (a.y + b.y);
    }
    normal = Normalised(normal);
    // Faces are two-sided: whichever side looks at the viewer is the one lit.
    if (normal.z < 0) normal = Vec3{-normal.x, -normal.y, -normal.z};
    Projected p;
    double depth = 0;
    for (const Vec3& w : world) {
      // Perspective enlarges what is nearer: camera 120 and z 20 give 1.2. Points must stay in
      // front of the eye, with z below camera.
      const double f = view.camera > 0 ? view.camera / (view.camera - w.z) : 1.0;
      p.points.emplace_back(w.x * f * view.scale, w.y * f * view.scale);
      depth += w.z;
    }
    p.depth = depth / static_cast<double>(world.size());
    p.colour = Shade(face, normal);
    out.push_back(std::move(p));
  }
  // Depth is the mean z of a face. A stable sort keeps faces of equal depth in the order they were
  // added, so the later one ends up on top.
  std::stable_sort(out.begin(), out.end(),
                   [](const Projected& a, const Projected& b) { return a.depth < b.depth; });
  return out;
}

// Covers the points only, so callers must leave room for the outline. An empty list gives a null
// rectangle.
QRectF Bounds(const std::vector<Projected>& faces) {
  QRectF r;
  for (const auto& f : faces)
    r = r.united(QPolygonF(QList<QPointF>(f.points.begin(), f.points.end())).boundingRect());
  return r;
}

void PaintFaces(QPainter& painter, const std::vector<Projected>& faces, QPointF offset,
                double outline_width, QColor outline) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(offset);
  if (outline_width > 0) {
    painter.setPen(QPen(outline, outline_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(outline);
    // All outlines go down before any colour, so they survive only outside the silhouette. The pen
    // is centred on the edge, so about half its width shows.
    for (const auto& f : faces)
      painter.drawPolygon(QPolygonF(QList<QPointF>(f.points.begin(), f.points.end())));
  }
  for (const auto& f : faces) {
    // A hairline of the face's own colour closes the seams between facets.
    painter.setPen(QPen(f.colour, 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(f.colour);
    painter.drawPolygon(QPolygonF(QList<QPointF>(f.points.begin(), f.points.end())));
  }
  painter.restore();
}

}  // namespace kavrel::assetgen

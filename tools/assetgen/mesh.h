// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <vector>

namespace kavrel::assetgen {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

// A flat polygon of an aircraft model. Models are built nose to tail along y
// (nose up the screen at negative y), span along x, z towards the viewer.
struct Face {
  std::vector<Vec3> points;
  QColor colour;
  double shine = 0.25;  // strength of the specular highlight
  bool glow = false;    // lit from inside: engines, lamps
};

struct Mesh {
  std::vector<Face> faces;
  void Add(std::vector<Vec3> points, QColor colour, double shine = 0.25);
  void AddMirrored(std::vector<Vec3> points, QColor colour, double shine = 0.25);
  // A body of revolution (fuselage, nacelle, canopy) from stations along y.
  struct Station {
    double y, radius;
    QColor colour;
  };
  void AddBody(double cx, double cz, double squash, const std::vector<Station>& stations,
               int segments, double shine = 0.25);
  void Append(const Mesh& other);
};

struct View {
  double roll = 0;   // radians about the length axis; positive drops the left wing
  double pitch = 0;  // radians about the span axis; positive lifts the nose towards the viewer
  double yaw = 0;    // radians in the picture plane
  double scale = 1;
  double camera = 0;  // distance of the eye for perspective; 0 for parallel projection
};

struct Projected {
  std::vector<QPointF> points;
  double depth;
  QColor colour;
};

// Shades and projects every face, back to front.
std::vector<Projected> Project(const Mesh& mesh, const View& view);
QRectF Bounds(const std::vector<Projected>& faces);

// Draws the faces with a dark outline of outline_width around the silhouette.
void PaintFaces(QPainter& painter, const std::vector<Projected>& faces, QPointF offset,
                double outline_width, QColor outline = QColor(12, 14, 18));

}  // namespace kavrel::assetgen

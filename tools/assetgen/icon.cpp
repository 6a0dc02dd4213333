// SPDX-License-Identifier: MIT
#include "icon.h"

#include "aircraft.h"
#include "image_io.h"
#include "pictures.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <vector>

namespace kavrel::assetgen {

namespace {

// At 24 pixels and below a rendered model turns to mush, so the small icons
// are drawn flat on a 16-unit grid: a dark outline, green wings, red centre.
// One description feeds both the painter and the SVG writer, so the two
// cannot drift apart.
struct Paint {
  QPointF from, to;      // the gradient's line; unused for a solid colour
  QGradientStops stops;  // one stop is a solid colour
};

struct Part {
  const char* name;
  QPainterPath shape;
  Paint paint;
};

const QColor kOutline(8, 12, 16);
// In grid units. The pen is centred on the shape's edge and the fill later covers its inner half,
// so one unit shows: 1 pixel at size 16, 1.5 at size 24.
constexpr double kOutlineWidth = 2.0;

// Coordinates are grid units with y pointing down and the nose at the top. The vector's order is
// the painting order: the body covers the roots of wings and tail, and the canopy lies on the
// body.
std::vector<Part> FlatParts() {
  QPainterPath wings;
  wings.moveTo(8, 4.5);
  wings.lineTo(15.2, 10.6);
  wings.lineTo(15.2, 11.8);
  wings.lineTo(0.8, 11.8);
  wings.lineTo(0.8, 10.6);
  wings.closeSubpath();
  QPainterPath tail;
  tail.moveTo(8, 11);
  tail.lineTo(11.6, 14.2);
  tail.lineTo(4.4, 14.2);
  tail.closeSubpath();
  QPainterPath body;
  body.moveTo(8, 0.6);
  // The right side goes down first; the left side below mirrors it about x = 8 on the way back up.
  body.cubicTo(9.4, 2.6, 9.6, 5, 9.6, 8);
  body.lineTo(9.4, 14.6);
  body.lineTo(6.6, 14.6);
  body.lineTo(6.4, 8);
  body.cubicTo(6.4, 5, 6.6, 2.6, 8, 0.6);
  body.closeSubpath();
  QPainterPath canopy;
  canopy.addEllipse(QPointF(8, 4.2), 0.8, 1.4);
  // Parts with one stop leave the gradient's line empty, since BrushOf and SvgFill do not read it
  // for them. In the body, the stop pairs 0.3/0.31 and 0.72/0.73 lie close together to give nearly
  // hard edges: the red section runs from about y = 4.9 to y = 10.7.
  return {
      {"wings", wings, {{0, 6}, {0, 12}, {{0, QColor(120, 220, 120)}, {1, QColor(50, 150, 60)}}}},
      {"tail", tail, {{}, {}, {{0, QColor(50, 140, 60)}}}},
      {"body",
       body,
       {{0, 0.6},
        {0, 14.6},
        {{0, QColor(110, 210, 110)},
         {0.3, QColor(90, 190, 90)},
         {0.31, QColor(236, 64, 56)},
         {0.72, QColor(200, 40, 36)},
         {0.73, QColor(60, 150, 64)},
         {1, QColor(50, 130, 56)}}}},
      {"canopy", canopy, {{}, {}, {{0, QColor(130, 210, 255)}}}},
  };
}

// Decided by name, so renaming the canopy would give it a dark rim in both the painted and the SVG
// icon.
bool IsOutlined(const Part& part) { return QString(part.name) != "canopy"; }

// The gradient's points are in grid units and scale with the painter, so the brush suits any icon
// size.
QBrush BrushOf(const Paint& paint) {
  if (paint.stops.size() == 1) return paint.stops.front().second;
  QLinearGradient gradient(paint.from, paint.to);
  gradient.setStops(paint.stops);
  return gradient;
}

// Works in two passes: first the outlined shapes in the dark colour, then the fills. Doing both
// part by part would draw the body's rim across the finished wings. The painter's own scale is
// restored at the end.
void DrawFlat(QPainter& p, int size) {
  p.save();
  p.scale(size / 16.0, size / 16.0);
  const std::vector<Part> parts = FlatParts();
  p.setPen(QPen(kOutline, kOutlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(kOutline);
  for (const Part& part : parts)
    if (IsOutlined(part)) p.drawPath(part.shape);
  p.setPen(Qt::NoPen);
  for (const Part& part : parts) {
    p.setBrush(BrushOf(part.paint));
    p.drawPath(part.shape);
  }
  p.restore();
}

QImage RenderedJet(int size) {
  View view;
  view.scale = size / 62.0;
  // The outline grows with the icon within limits: 56 pixels give 2.0, 32 would give 1.14 and is
  // raised to 1.2, 256 would give 9.1 and is cut to 5.
  const double outline = std::clamp(size / 28.0, 1.2, 5.0);
  return RenderSprite(PlayerJet(size >= 128 ? 24 : 12), view, QSize(size, size), outline);
}

// QString::number ignores the user's locale, so the decimal sign is a point, as SVG requires.
QString Number(double value) { return QString::number(value, 'g', 6); }

// QPainterPath keeps no mark for a closed subpath, so a Z is written before each further M and at
// the end. This suits the shapes here because all of them are closed.
QString SvgPath(const QPainterPath& path) {
  QString d;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    const QString point = Number(e.x) + "," + Number(e.y);
    if (e.isMoveTo()) {
      if (!d.isEmpty()) d += "Z ";
      d += "M" + point + " ";
    } else if (e.isLineTo()) {
      d += "L" + point + " ";
    } else if (e.isCurveTo()) {
      // A cubic takes three elements: the first control point, then the second control point and
      // the end point as data elements. The loop index skips those two afterwards.
      const QPainterPath::Element c2 = path.elementAt(i + 1);
      const QPainterPath::Element end = path.elementAt(i + 2);
      d += "C" + point + " " + Number(c2.x) + "," + Number(c2.y) + " " + Number(end.x) + "," +
           Number(end.y) + " ";
      i += 2;
    }
  }
  return d + "Z";
}

// The #rrggbb form drops alpha, which loses nothing while the paints are opaque.
QString SvgColour(const QColor& c) { return c.name(QColor::HexRgb); }

// Returns the value of the fill attribute and, for a gradient, also appends its definition to
// defs. The caller must therefore handle every part before it puts defs into the document.
QString SvgFill(const Part& part, QString& defs) {
  if (part.paint.stops.size() == 1) return SvgColour(part.paint.stops.front().second);
  defs += QString(
              "    <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
              "x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\">\n")
              .arg(part.name, Number(part.paint.from.x()), Number(part.paint.from.y()),
                   Number(part.paint.to.x()), Number(part.paint.to.y()));
  for (const auto& [offset, colour] : part.paint.stops)
    defs += QString("      <stop offset=\"%1\" stop-color=\"%2\"/>\n")
                .arg(Number(offset), SvgColour(colour));
  defs += "    </linearGradient>\n";
  return QString("url(#%1)").arg(part.name);
}

}  // namespace

QImage IconPicture(int size) {
  QImage image(size, size, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  QRadialGradient ground(QPointF(size * 0.4, size * 0.35), size * 0.9);
  ground.setColorAt(0, QColor(26, 40, 86));
  ground.setColorAt(1, QColor(6, 10, 30));
  p.fillRect(image.rect(), ground);
  // The limit of 24 appears again in DesktopIcon; change both together, or the two icon sets will
  // switch style at different sizes.
  if (size <= 24) {
    DrawFlat(p, size);
  } else {
    p.drawImage(0, 0, RenderedJet(size));
  }
  return image;
}

QImage DesktopIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  if (size <= 24) {
    DrawFlat(p, size);
  } else {
    p.drawImage(0, 0, RenderedJet(size));
  }
  // Painting has to be finished before the image is converted from premultiplied to plain alpha.
  p.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

QString DesktopIconSvg() {
  const std::vector<Part> parts = FlatParts();
  QString defs;
  QString outline;
  QString fills;
  // Outlines and fills are gathered separately so that the outlines can come first in the
  // document, like the two passes of DrawFlat.
  for (const Part& part : parts) {
    if (IsOutlined(part)) outline += QString("    <path d=\"%1\"/>\n").arg(SvgPath(part.shape));
    const QString fill = SvgFill(part, defs);
    fills += QString("  <path id=\"%1\" d=\"%2\" fill=\"%3\"/>\n")
                 .arg(part.name, SvgPath(part.shape), fill);
  }
  // The arguments go in with one arg() call, which replaces the markers in a single pass and does
  // not search the inserted text for further ones.
  return QString(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
             "viewBox=\"0 0 16 16\">\n"
             "  <title>Kavrel</title>\n"
             "  <defs>\n%1  </defs>\n"
             "  <g fill=\"%2\" stroke=\"%2\" stroke-width=\"%3\" stroke-linejoin=\"round\" "
             "stroke-linecap=\"round\">\n%4  </g>\n"
             "%5</svg>\n")
      .arg(defs, SvgColour(kOutline), Number(kOutlineWidth), outline, fills);
}

// Writes UTF-8, the encoding that the SVG header declares. An existing file is replaced, and an
// error ends the program through Fail.
void WriteText(const QString& text, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
    Fail("cannot write " + path);
  }
}

}  // namespace kavrel::assetgen

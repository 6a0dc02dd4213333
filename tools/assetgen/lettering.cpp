// SPDX-License-Identifier: MIT
#include "lettering.h"

#include "image_io.h"

#include <QRawFont>

namespace kavrel::assetgen {

// Turns a string into one outline and paints it as solid, extruded lettering. text_path sets
// kerned glyph outlines side by side on baseline 0 and merges them, so no outline is stroked
// inside a letter where glyphs overlap. placed moves that path into the picture, and draw_letters
// paints it from back to front: shadow, sides, face. gold_letters supplies a style whose gradient
// uses the painter's coordinates, so its rows must match the place the text ends up in.
QPainterPath text_path(const char* font_file, const QString& text, double pixel_size,
                       double tracking) {
  QRawFont font(QString::fromUtf8(font_file), pixel_size);
  if (!font.isValid()) fail(QString("cannot read the font ") + font_file);
  const QList<quint32> glyphs = font.glyphIndexesForString(text);
  const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
  QPainterPath path;
  double x = 0;
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    path.addPath(font.pathForGlyph(glyphs[i]).translated(x, 0));
    x += advances[i].x() + tracking;
  }
  return path.simplified();
}

// Centres the bounding box of the ink, not the advances, so the tracking added after the last
// glyph does not push the text to the left.
QPainterPath placed(const QPainterPath& path, double centre_x, double baseline_y) {
  const QRectF box = path.boundingRect();
  return path.translated(centre_x - box.center().x(), baseline_y);
}

void draw_letters(QPainter& painter, const QPainterPath& path, const LetterStyle& style) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (style.shadow > 0) {
    for (int i = 4; i >= 1; --i) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0, 0, 0, 34));
      // Four translucent copies overlap to imitate a blur. Adding depth starts them behind the
      // extrusion: shadow 6 with depth 6 gives offsets 12, 10.5, 9 and 7.5.
      const double d = style.shadow * i / 4.0;
      painter.drawPath(path.translated(d + style.depth, d + style.depth));
    }
  }
  // The extrusion is the outline stamped again and again towards the back,
  // darkening as it goes, so the letters read as solid blocks.
  const int steps = static_cast<int>(style.depth * 2);
  // Stamps lie half a pixel apart, furthest first: depth 4 gives 8 steps, from offset 4 down to
  // 0.5. With depth 0 neither loop runs.
  for (int i = steps; i >= 1; --i) {
    const double t = static_cast<double>(i) / std::max(1, steps);
    const QColor c(static_cast<int>(style.side_near.red() +
                                    (style.side_far.red() - style.side_near.red()) * t),
                   static_cast<int>(style.side_near.green() +
                                    (style.side_far.green() - style.side_near.green()) * t),
                   static_cast<int>(style.side_near.blue() +
                                    (style.side_far.blue() - style.side_near.blue()) * t));
    painter.setPen(QPen(style.outline, style.outline_width));
    painter.setBrush(c);
    const double d = style.depth * t;
    painter.drawPath(path.translated(d, d));
  }
  // The same stamps without a pen cover the outlines the first pass left across the sides, so only
  // the rim of the block stays dark.
  for (int i = steps; i >= 1; --i) {
    const double t = static_cast<double>(i) / std::max(1, steps);
    const QColor c(static_cast<int>(style.side_near.red() +
                                    (style.side_far.red() - style.side_near.red()) * t),
                   static_cast<int>(style.side_near.green() +
                                    (style.side_far.green() - style.side_near.green()) * t),
                   static_cast<int>(style.side_near.blue() +
                                    (style.side_far.blue() - style.side_near.blue()) * t));
    painter.setPen(Qt::NoPen);
    painter.setBrush(c);
    const double d = style.depth * t;
    painter.drawPath(path.translated(d, d));
  }
  painter.setPen(
      QPen(style.outline, style.outline_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(style.face);
  painter.drawPath(path);
  painter.restore();
}

LetterStyle gold_letters(double top, double bottom) {
  LetterStyle gold;
  QLinearGradient face(0, top, 0, bottom);
  face.setColorAt(0, QColor(255, 252, 214));
  face.setColorAt(0.3, QColor(255, 222, 96));
  // The jump back to a light tone between 0.62 and 0.66 reads as a hard glint; for rows 26 to 88
  // it falls at about 64 to 67.
  face.setColorAt(0.62, QColor(222, 150, 28));
  face.setColorAt(0.66, QColor(255, 206, 70));
  face.setColorAt(1, QColor(176, 104, 16));
  gold.face = face;
  gold.side_near = QColor(150, 88, 14);
  gold.side_far = QColor(66, 34, 6);
  gold.outline = QColor(40, 20, 2);
  gold.outline_width = 1.4;
  return gold;
}

}  // namespace kavrel::assetgen

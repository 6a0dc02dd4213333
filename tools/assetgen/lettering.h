// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace kavrel::assetgen {

// Fonts are read from their files, not looked up, so the lettering does not
// depend on what fontconfig happens to offer on the machine.
inline constexpr const char* kBoldSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kCondensedBold =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
inline constexpr const char* kSerifBold =
    "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf";

// The outline of a line of text, with the baseline at y 0 and x 0 at the left.
QPainterPath text_path(const char* font_file, const QString& text, double pixel_size,
                       double tracking = 0);

// Centres path horizontally on centre_x with its baseline at baseline_y.
QPainterPath placed(const QPainterPath& path, double centre_x, double baseline_y);

struct LetterStyle {
  QGradient face;
  QColor side_near, side_far;  // the extruded sides, lit and in shadow
  QColor outline;
  double depth = 0;  // extrusion towards the lower right
  double outline_width = 1.5;
  double shadow = 0;  // soft drop shadow distance
};

void draw_letters(QPainter& painter, const QPainterPath& path, const LetterStyle& style);

// The game's title lettering: polished gold, its face lit from above
// between the rows top and bottom, with a thin dark outline. No depth and no
// shadow yet; each picture sets its own.
LetterStyle gold_letters(double top, double bottom);

}  // namespace kavrel::assetgen

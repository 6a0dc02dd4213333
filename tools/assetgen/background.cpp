// SPDX-License-Identifier: MIT
#include "background.h"

#include "lettering.h"
#include "noise.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace kavrel::assetgen {

namespace {

// Paints a strip whose left 300 columns hold scenery and whose next 300 hold two end screens.
// SceneryPixel derives a colour from seeded noise fields for height, woods, ripples and cloud,
// working in doubles until ToRgb rounds and clamps. Scenery renders one vertical period that way,
// lets AddSettlements draw on it, then copies its rows into a picture of the wanted height.
// BuildBackground uses the result directly, while DrawFinalScreens darkens a second piece of land
// and sets the lettering on top.
struct Rgb {
  double r, g, b;
};

Rgb Lerp(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Shared by SceneryPixel and AddSettlements, so moving the coastline moves boats and villages with
// it.
constexpr double kSeaLevel = 0.53;

// Eases from 0 at e0 to 1 at e1 with flat ends: a quarter of the way gives 0.0625 * 2.5 = 0.156.
// The two edges must differ, as their distance is the divisor.
double Smooth(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

const Octave kLand[] = {{140, 1.0},  {70, 0.55},   {38, 0.3},  {19, 0.16},
                        {9.5, 0.08}, {4.75, 0.04}, {2.4, 0.02}};
const Octave kWoods[] = {{30, 1.0}, {12, 0.5}, {5, 0.3}, {2.4, 0.2}};
const Octave kCloud[] = {{90, 1.0}, {44, 0.5}, {22, 0.3}, {11, 0.15}, {5.5, 0.08}};

double HeightAt(double x, double y) { return FractalNoise(x, y, strip::kPeriod, kLand, 7, 4242); }

// Scaling x widens the clouds. Leave y unscaled: it has to cover exactly one kPeriod for the
// clouds to join at the wrap.
double CloudAt(double x, double y) {
  return FractalNoise(x * 0.9, y, strip::kPeriod, kCloud, 5, 777);
}

// One pixel of the scenery: sea, shoals, beaches, scrub, woods and rock, lit by
// the same high sun at the upper left as the aircraft, with clouds drifting over.
Rgb SceneryPixel(double x, double y) {
  const double h = HeightAt(x, y);
  // Differences across two pixels; positive values mean that the ground rises to the right (hx) or
  // downwards (hy).
  const double hx = HeightAt(x + 1, y) - HeightAt(x - 1, y);
  const double hy = HeightAt(x, y + 1) - HeightAt(x, y - 1);
  const double sea_level = kSeaLevel;

  const Rgb deep{14, 38, 78}, shallow{34, 104, 128}, sand{176, 160, 112}, scrub{112, 116, 64},
      woods{44, 74, 40}, rock{112, 98, 84}, ridge{156, 146, 132}, foam{210, 226, 232};
  Rgb c;
  if (h < sea_level) {
    const double d = (sea_level - h) / 0.12;
    // The power makes the water darken quickly near the shore: h = 0.50 gives d = 0.25 but a blend
    // of about 0.44. Deep water is reached 0.12 below sea level.
    c = Lerp(shallow, deep, std::pow(std::clamp(d, 0.0, 1.0), 0.6));
    // Ripples catch the light here and there.
    const double ripple = PeriodicNoise(x / 2.6, y * (102.0 / strip::kPeriod), 102, 99);
    c = Lerp(c, Rgb{c.r + 26, c.g + 30, c.b + 30}, Smooth(0.72, 0.95, ripple) * 0.6);
    if (h > sea_level - 0.008) c = Lerp(c, foam, 0.55);
  } else {
    // From here heights are relative: 0 at the waterline, 1 at h = 0.73. The blends below run from
    // low to high ground, and each covers the ones before it, so their order matters.
    const double up = (h - sea_level) / 0.2;
    const double w = FractalNoise(x, y, strip::kPeriod, kWoods, 4, 31337);
    c = Lerp(sand, scrub, Smooth(0.0, 0.07, up));
    // Woods need three things at once: a high wood noise, ground above the beach, and ground below
    // the rock.
    c = Lerp(c, woods, Smooth(0.45, 0.6, w) * Smooth(0.04, 0.15, up) * (1 - Smooth(0.6, 0.9, up)));
    c = Lerp(c, rock, Smooth(0.55, 0.85, up));
    c = Lerp(c, ridge, Smooth(0.9, 1.2, up));
    // Hill shading: slopes facing the sun are lit, the others fall into shade.
    const double light = std::clamp(1.0 + 45.0 * (hx + hy), 0.55, 1.35);
    // Ground rising to the lower right faces the sun and brightens: hx + hy = 0.005 gives 1.225.
    // The clamp stops steep slopes from turning black or glaring.
    c = {c.r * light, c.g * light, c.b * light};
  }
  // Clouds, and their shadows cast towards the lower right.
  const double shadow = Smooth(0.58, 0.7, CloudAt(x - 9, y - 12));
  // The shadow was sampled 9 left and 12 up, which puts it 9 right and 12 down of its cloud. Blue
  // is dimmed slightly less than red and green.
  c = {c.r * (1 - 0.35 * shadow), c.g * (1 - 0.35 * shadow), c.b * (1 - 0.32 * shadow)};
  const double cloud = Smooth(0.6, 0.74, CloudAt(x, y));
  // Sampling two pixels towards the sun gives the clouds some relief. Tone runs from 200 to 240,
  // so even tone + 10 stays below 255.
  const double tone = 200 + 40 * Smooth(0.62, 0.8, CloudAt(x - 2, y - 2));
  c = Lerp(c, Rgb{tone, tone + 4, tone + 10}, cloud * 0.85);
  return c;
}

QRgb ToRgb(Rgb c) {
  auto ch = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
  return qRgb(ch(c.r), ch(c.g), ch(c.b));
}

void DrawFinalScreens(QImage& image) {
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  // The scenery at night, under a dark veil, behind the lettering.
  const QImage night = Scenery(300, strip::kHeight, 300);
  for (int y = 0; y < strip::kHeight; ++y)
    for (int x = 0; x < 300; ++x) {
      // Offset 300 continues the terrain where the left half ends. Blue keeps 46 percent against
      // 30 for red, which gives the land a night tint.
      const QRgb c = night.pixel(x, y);
      image.setPixel(300 + x, y,
                     qRgb(qRed(c) * 30 / 100, qGreen(c) * 34 / 100, qBlue(c) * 46 / 100));
    }
  // Centred on column 450, the middle of this half, and on the middle of the rows that both
  // screens show.
  QRadialGradient vignette(QPointF(450, 306), 330);
  vignette.setColorAt(0, QColor(0, 0, 0, 0));
  vignette.setColorAt(0.6, QColor(0, 0, 0, 40));
  vignette.setColorAt(1, QColor(0, 0, 10, 170));
  p.fillRect(QRect(300, 0, 300, strip::kHeight), vignette);

  // Each screen's lettering stays clear of rows 282..329, which both screens show.
  LetterStyle lost;
  // One gradient spans both words, so the colour runs from pale yellow at the top of the first to
  // dark red at the foot of the second.
  QLinearGradient fire(0, 95, 0, 235);
  fire.setColorAt(0, QColor(255, 236, 140));
  fire.setColorAt(0.45, QColor(255, 140, 40));
  fire.setColorAt(1, QColor(190, 30, 24));
  lost.face = fire;
  lost.side_near = QColor(130, 24, 16);
  lost.side_far = QColor(50, 6, 6);
  lost.outline = QColor(20, 4, 4);
  lost.depth = 4;
  lost.outline_width = 1.6;
  lost.shadow = 5;
  DrawLetters(p, Placed(TextPath(kBoldSans, "GAME", 66, 1), 450, 146), lost);
  DrawLetters(p, Placed(TextPath(kBoldSans, "OVER", 66, 1), 450, 226), lost);

  LetterStyle won;
  QLinearGradient gold(0, 380, 0, 540);
  gold.setColorAt(0, QColor(255, 250, 200));
  gold.setColorAt(0.35, QColor(255, 214, 80));
  gold.setColorAt(0.7, QColor(214, 146, 30));
  gold.setColorAt(1, QColor(150, 90, 20));
  won.face = gold;
  won.side_near = QColor(140, 84, 18);
  won.side_far = QColor(60, 32, 8);
  won.outline = QColor(30, 16, 4);
  won.depth = 4;
  won.outline_width = 1.6;
  won.shadow = 5;
  DrawLetters(p, Placed(TextPath(kBoldSans, "WELL", 66, 1), 450, 430), won);
  DrawLetters(p, Placed(TextPath(kBoldSans, "DONE", 66, 1), 450, 510), won);
  // Copied from won, so whatever is not replaced below, such as the outline colour, carries over.
  LetterStyle small = won;
  QLinearGradient pale(0, 540, 0, 570);
  pale.setColorAt(0, QColor(230, 240, 255));
  pale.setColorAt(1, QColor(150, 180, 220));
  small.face = pale;
  small.side_near = QColor(40, 60, 100);
  small.side_far = QColor(20, 30, 60);
  small.depth = 2;
  small.shadow = 3;
  small.outline_width = 1.0;
  DrawLetters(p, Placed(TextPath(kCondensedBold, "THE END", 24, 4), 450, 568), small);
}

}  // namespace

namespace {

// Boats with their wakes on open water and villages on the coastal lowland,
// drawn on one period of the pattern; each is drawn again one period up and
// down so that the pattern stays seamless where it wraps.
void AddSettlements(QImage& pattern, int x_offset) {
  QPainter p(&pattern);
  p.setRenderHint(QPainter::Antialiasing, true);
  // The offset is part of the seed, so the two pieces of land get different layouts, each the same
  // on every run.
  Rng rng(606 + static_cast<std::uint64_t>(x_offset));
  const int period = pattern.height();
  int boats = 0;
  for (int i = 0; i < 60; ++i) {
    // x keeps 8 pixels from the sides because the pattern wraps in y alone.
    const double x = rng.Range(8, pattern.width() - 8), y = rng.Range(0, period);
    // Column 0 of the pattern lies at x_offset in noise coordinates, so height and cloud must be
    // looked up with the offset added.
    const double h = HeightAt(x + x_offset, y);
    const double heading = rng.Range(-0.9, 0.9) + (rng.Uniform() < 0.5 ? 0 : std::numbers::pi);
    // At most 8 boats, on water below 0.495. Cloud starts to show at 0.6, so the 0.58 limit keeps
    // the chosen spot in view.
    const bool boat = boats < 8 && h < kSeaLevel - 0.035 && CloudAt(x + x_offset, y) < 0.58;
    const bool village =
        h > kSeaLevel + 0.01 && h < kSeaLevel + 0.07 && CloudAt(x + x_offset, y) < 0.58;
    if (!boat && !village) continue;
    boats += boat;
    for (int wrap = -1; wrap <= 1; ++wrap) {
      p.save();
      p.translate(x, y + wrap * period);
      p.rotate(heading * 180 / std::numbers::pi);
      if (boat) {
        // The bow points to negative y, so the wake widens behind the boat and fades out at 18.
        // The hull is drawn afterwards, over the tip of the wake.
        QPainterPath wake;
        wake.moveTo(0, 0);
        wake.lineTo(-5, 18);
        wake.lineTo(5, 18);
        wake.closeSubpath();
        QLinearGradient foam(0, 0, 0, 18);
        foam.setColorAt(0, QColor(220, 235, 240, 150));
        foam.setColorAt(1, QColor(220, 235, 240, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(foam);
        p.drawPath(wake);
        p.setBrush(QColor(236, 232, 220));
        p.setPen(QPen(QColor(40, 40, 40), 0.6));
        p.drawRoundedRect(QRectF(-1.3, -3.5, 2.6, 6.0), 1.2, 1.2);
      } else {
        p.setPen(QPen(QColor(60, 50, 40), 0.5));
        for (int k = 0; k < 7; ++k) {
          const QPointF at(rng.Range(-6, 6), rng.Range(-5, 5));
          const int tone = static_cast<int>(rng.Range(150, 200));
          // Houses 0, 3 and 6 get red roofs, the other four sandy ones.
          p.setBrush(k % 3 == 0 ? QColor(tone, 80, 60) : QColor(tone, tone - 10, tone - 30));
          p.drawRect(QRectF(at, QSizeF(rng.Range(1.6, 2.8), rng.Range(1.6, 2.8))));
        }
      }
      p.restore();
    }
  }
}

}  // namespace

QImage Scenery(int width, int height, int x_offset) {
  QImage pattern(width, strip::kPeriod, QImage::Format_RGB32);
  for (int y = 0; y < strip::kPeriod; ++y)
    for (int x = 0; x < width; ++x) pattern.setPixel(x, y, ToRgb(SceneryPixel(x + x_offset, y)));
  // Drawn before the rows are copied, so each repeat of the period shows the same boats and
  // villages.
  AddSettlements(pattern, x_offset);
  // Row 16 starts a period, so rows 282.. repeat rows 16.. exactly.
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    // In C++ the remainder of a negative number is negative, hence the second step: y = 0 gives
    // -16, then 250. Rows 16 and 282 both give 0.
    const int py = ((y - strip::kPhase) % strip::kPeriod + strip::kPeriod) % strip::kPeriod;
    std::memcpy(image.scanLine(y), pattern.constScanLine(py), static_cast<std::size_t>(width) * 4);
  }
  return image;
}

QImage BuildBackground() {
  QImage image(strip::kWidth, strip::kHeight, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so it is filled before anything is drawn.
  image.fill(qRgb(0, 0, 0));
  const QImage land = Scenery(300, strip::kHeight, 0);
  // The temporary painter ends with this statement, before DrawFinalScreens opens its own on the
  // same image.
  QPainter(&image).drawImage(0, 0, land);
  DrawFinalScreens(image);
  return image;
}

}  // namespace kavrel::assetgen

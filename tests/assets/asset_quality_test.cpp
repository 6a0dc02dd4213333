// SPDX-License-Identifier: MIT
// The game draws every object with two blits, (scene AND mask) OR picture,
// bitwise on 8-bit channels, from the JPEG sheets as decoded. These tests
// compose every object that way from the committed files and look for the
// faults a player would see: a halo around a shape, the scenery showing
// through a shape, a mask that misses part of a shape, and a seam where the
// scrolling strip wraps.
#include "asset_files.h"

#include <gtest/gtest.h>

#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

namespace kavrel::test {
namespace {

// Measured on magnified composites of the committed sheets: the worst pixel
// around any shape is 3 levels off the scene, the worst inside one moves by 1
// with the scene. Twice that is still invisible; a real halo is tens of levels.
constexpr int kHaloTolerance = 6;
constexpr int kInsideTolerance = 6;

enum class Sheet { kSprites, kMasks };

struct SheetObject {
  const char* name;
  QRect picture;    // the paint pass
  Sheet and_sheet;  // where the AND pass reads
  QRect and_source;
  bool and_doubles_as_picture;  // the player's shot: its AND rows are picture rows too
};

const SheetObject kObjects[] = {
    {"CraftLevel", {0, 0, 60, 50}, Sheet::kMasks, {0, 0, 60, 50}, false},
    {"CraftBankingLeft", {60, 0, 60, 50}, Sheet::kMasks, {60, 0, 60, 50}, false},
    {"CraftBankingRight", {120, 0, 60, 50}, Sheet::kMasks, {120, 0, 60, 50}, false},
    {"CraftWreck", {180, 0, 60, 50}, Sheet::kMasks, {180, 0, 60, 50}, false},
    {"EnemyFirstType", {0, 50, 82, 50}, Sheet::kMasks, {0, 50, 82, 50}, false},
    // Both enemy types are drawn through the first type's mask.
    {"EnemySecondType", {164, 50, 82, 50}, Sheet::kMasks, {0, 50, 82, 50}, false},
    {"Boss", {0, 100, 91, 100}, Sheet::kMasks, {0, 100, 91, 100}, false},
    {"BossWreck", {91, 100, 91, 100}, Sheet::kMasks, {91, 100, 91, 100}, false},
    {"PlayerShot", {182, 100, 6, 20}, Sheet::kSprites, {182, 106, 6, 20}, true},
    // Its AND pass is one column wider than its picture.
    {"EnemyShot", {188, 100, 30, 30}, Sheet::kSprites, {188, 130, 31, 30}, false},
};

struct Sheets {
  QImage sprites = ReadPicture("Kavrel.jpg");
  QImage masks = ReadPicture("Kavrel mask.jpg");
  QImage background = ReadPicture("bg.jpg");
};

const Sheets& LoadedSheets() {
  static const Sheets loaded;
  return loaded;
}

// The destination rectangle of one object: what each pass puts on each pixel.
struct Footprint {
  int width, height;
  std::vector<QRgb> paint;  // black where the paint pass does not reach
  std::vector<QRgb> mask;
  QRgb PaintAt(int x, int y) const { return paint[static_cast<std::size_t>(y * width + x)]; }
  QRgb MaskAt(int x, int y) const { return mask[static_cast<std::size_t>(y * width + x)]; }
};

Footprint FootprintOf(const SheetObject& o) {
  const Sheets& s = LoadedSheets();
  const QImage& and_sheet = o.and_sheet == Sheet::kSprites ? s.sprites : s.masks;
  Footprint f{std::max(o.picture.width(), o.and_source.width()), o.picture.height(), {}, {}};
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      f.paint.push_back(x < o.picture.width()
                            ? s.sprites.pixel(o.picture.x() + x, o.picture.y() + y)
                            : qRgb(0, 0, 0));
      f.mask.push_back(x < o.and_source.width()
                           ? and_sheet.pixel(o.and_source.x() + x, o.and_source.y() + y)
                           : qRgb(255, 255, 255));
    }
  return f;
}

QRgb Compose(QRgb scene, QRgb mask, QRgb paint) { return ((scene & mask) | paint) | 0xFF000000u; }

// Where the design leaves the scene alone: nothing painted, everything kept.
bool Outside(const Footprint& f, int x, int y) {
  return MaxChannel(f.PaintAt(x, y)) <= 12 && MinChannel(f.MaskAt(x, y)) >= 200;
}

bool FarFromShape(const Footprint& f, int x, int y) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= f.width || ny >= f.height) continue;
      if (MaxChannel(f.PaintAt(nx, ny)) > 8) return false;
    }
  return true;
}

// Scenes to compose over: plain mid-grey and the busiest patches of the strip.
std::vector<QImage> Scenes(int width, int height) {
  std::vector<QImage> out;
  QImage grey(width, height, QImage::Format_RGB32);
  grey.fill(qRgb(128, 128, 128));
  out.push_back(grey);
  const QImage& bg = LoadedSheets().background;
  struct Candidate {
    long detail;
    QPoint at;
  };
  std::vector<Candidate> candidates;
  for (int y = 0; y + height <= 612; y += 17)
    for (int x = 0; x + width <= 300; x += 13) {
      long detail = 0;
      for (int yy = y; yy < y + height; yy += 2)
        for (int xx = x + 1; xx < x + width; xx += 2)
          detail += ChannelDistance(bg.pixel(xx, yy), bg.pixel(xx - 1, yy));
      candidates.push_back({detail, {x, y}});
    }
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.detail > b.detail; });
  for (std::size_t i = 0; i < 3 && i < candidates.size(); ++i)
    out.push_back(bg.copy(QRect(candidates[i].at, QSize(width, height))));
  return out;
}

void PrintTo(const SheetObject& object, std::ostream* out) { *out << object.name; }

class SheetObjectTest : public ::testing::TestWithParam<SheetObject> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(LoadedSheets().sprites.isNull());
    ASSERT_FALSE(LoadedSheets().masks.isNull());
    ASSERT_FALSE(LoadedSheets().background.isNull());
  }
};

TEST_P(SheetObjectTest, MaskIsWhiteAwayFromTheShape) {
  const Footprint f = FootprintOf(GetParam());
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x)
      if (FarFromShape(f, x, y)) {
        ASSERT_GE(MinChannel(f.MaskAt(x, y)), 215)
            << "pixel " << x << "," << y << " would blot the scene";
      }
}

TEST_P(SheetObjectTest, NoHaloAroundTheShape) {
  const Footprint f = FootprintOf(GetParam());
  int worst = 0;
  for (const QImage& scene : Scenes(f.width, f.height))
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x)
        if (Outside(f, x, y)) {
          const QRgb d = scene.pixel(x, y);
          worst = std::max(worst, ChannelDistance(Compose(d, f.MaskAt(x, y), f.PaintAt(x, y)), d));
        }
  EXPECT_LE(worst, kHaloTolerance);
  RecordProperty("worst_halo", worst);
}

TEST_P(SheetObjectTest, ShapeHidesTheScene) {
  const Footprint f = FootprintOf(GetParam());
  const std::vector<QImage> all = Scenes(f.width, f.height);
  int inside = 0, worst = 0;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      if (Outside(f, x, y)) continue;
      ++inside;
      const QRgb first = Compose(all[0].pixel(x, y), f.MaskAt(x, y), f.PaintAt(x, y));
      for (std::size_t i = 1; i < all.size(); ++i)
        worst = std::max(worst, ChannelDistance(first, Compose(all[i].pixel(x, y), f.MaskAt(x, y),
                                                               f.PaintAt(x, y))));
    }
  // A blank rectangle would pass every other check.
  EXPECT_GE(inside, f.width * f.height / 10) << "hardly any shape";
  EXPECT_LE(worst, kInsideTolerance);
  RecordProperty("worst_inside", worst);
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetObjectTest, ::testing::ValuesIn(kObjects),
                         [](const ::testing::TestParamInfo<SheetObject>& object) {
                           return std::string(object.param.name);
                         });

// Every object whose AND source is a mask of its own. The player's shot is
// not among them: its AND rows are picture rows too, and the composite
// tests above cover it.
TEST(SheetObjects, MaskIsBlackOverTheWholeShape) {
  for (const SheetObject& o : kObjects) {
    if (o.and_doubles_as_picture) continue;
    SCOPED_TRACE(o.name);
    const Footprint f = FootprintOf(o);
    int unmasked = 0;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x)
        if (MaxChannel(f.PaintAt(x, y)) > 60 && MaxChannel(f.MaskAt(x, y)) > 40) {
          if (unmasked++ == 0) ADD_FAILURE() << "shape pixel " << x << "," << y << " not masked";
        }
    EXPECT_EQ(unmasked, 0);
  }
}

TEST(BackgroundStrip, WrapsWithoutASeam) {
  // The window scrolls from row 282 up to row 17 and then jumps back to 282,
  // so rows 282..611 must look like rows 16..345.
  const QImage& bg = LoadedSheets().background;
  ASSERT_GE(bg.height(), 612);
  long total = 0;
  int worst = 0;
  for (int y = 0; y < 330; ++y)
    for (int x = 0; x < 300; ++x) {
      const int d = ChannelDistance(bg.pixel(x, 282 + y), bg.pixel(x, 16 + y));
      total += d;
      worst = std::max(worst, d);
    }
  const double mean = static_cast<double>(total) / (330.0 * 300.0);
  // Measured: mean 0.6, worst 5; the JPEG blocks fall differently on the two bands.
  EXPECT_LT(mean, 2.0);
  EXPECT_LT(worst, 12);
  RecordProperty("seam_worst", worst);
  RecordProperty("seam_mean_x100", static_cast<int>(mean * 100));
}

TEST(BackgroundStrip, IsNotFlat) {
  // A flat strip would wrap perfectly; make sure there is scenery to scroll through.
  const QImage& bg = LoadedSheets().background;
  long detail = 0;
  for (int y = 16; y < 282; ++y)
    for (int x = 1; x < 300; ++x) detail += ChannelDistance(bg.pixel(x, y), bg.pixel(x - 1, y));
  EXPECT_GT(detail / (266 * 299), 2);
}

TEST(FinalScreens, LetteringKeepsClearOfTheRowsBothScreensShow) {
  // The lost screen is rows 0..329 of the right half, the other one rows
  // 282..611: lettering in rows 282..329 would show, cut, on the wrong screen.
  const QImage& bg = LoadedSheets().background;
  ASSERT_GE(bg.width(), 600);
  auto bright_pixels = [&](int first_row, int last_row) {
    int n = 0;
    for (int y = first_row; y <= last_row; ++y)
      for (int x = 300; x < 600; ++x) n += MaxChannel(bg.pixel(x, y)) >= 160;
    return n;
  };
  EXPECT_GT(bright_pixels(0, 281), 2000) << "no lettering on the lost screen";
  EXPECT_GT(bright_pixels(330, 611), 2000) << "no lettering on the winning screen";
  EXPECT_EQ(bright_pixels(282, 329), 0);
}

}  // namespace
}  // namespace kavrel::test

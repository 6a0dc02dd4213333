// SPDX-License-Identifier: MIT
// What a frame costs: DrawFrame's ten blits on real surfaces, beside a
// memcpy of the bytes those blits move and beside the same ten blits done
// with QPainter's raster operations; and what an activation's picture
// conversion costs on the game's own pictures.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstring>
#include <filesystem>
#include <vector>

#include "graphics/frame_drawing.h"
#include "graphics/graphics.h"
#include "graphics/null_platform.h"
#include "graphics/surfaces.h"
#include "platform/forms/forms.h"
#include "rules/game_state.h"
#include "tests/graphics/conversion_boxes.h"
#include "tests/graphics/test_sheets.h"

namespace {

namespace fs = std::filesystem;
using kavrel::GameState;

// Every object in view, so every blit moves its full rectangle.
GameState FrameInView() {
  GameState s{};
  kavrel::ResetPlayField(s);
  s.BKmove = 150;
  s.playerX1 = 101, s.playerY1 = 200, s.PlayerImgX1 = 60;
  s.playerFireX1 = 131, s.playerFireY1 = 150;
  s.AlienX1 = 40, s.AlienY1 = 60;
  s.elFireX1 = 70, s.elFireY1 = 120;
  return s;
}

// Pixels each of the ten blits touches, in frame order.
constexpr long kFramePixels =
    300 * 330 + 31 * 30 + 30 * 30 + 2 * 82 * 50 + 2 * 6 * 20 + 2 * 60 * 50 + 300 * 330;
constexpr long kFrameBytes = kFramePixels * 4;

void BM_DrawFrame(benchmark::State& bench) {
  kavrel::test::TempFolder folder("kavrel bench");
  kavrel::test::WriteSheets(folder.path(), kavrel::test::Sheets{});
  kavrel::NullPlatform platform(folder.str());
  GameState s = FrameInView();
  kavrel::CreateSurfaces(s, platform);
  for (auto _ : bench) {
    kavrel::DrawFrame(s, platform);
    benchmark::ClobberMemory();
  }
  bench.SetBytesProcessed(bench.iterations() * kFrameBytes);
  kavrel::ReleaseSurfaces(s);
}
BENCHMARK(BM_DrawFrame);

void BM_MemcpyOfTheSameBytes(benchmark::State& bench) {
  std::vector<char> from(kFrameBytes, 1), to(kFrameBytes, 0);
  for (auto _ : bench) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  bench.SetBytesProcessed(bench.iterations() * kFrameBytes);
}
BENCHMARK(BM_MemcpyOfTheSameBytes);

QImage SheetImage(const kavrel::test::Canvas& canvas) {
  QImage image(canvas.width, canvas.height, QImage::Format_RGB32);
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) image.setPixel(x, y, canvas.At(x, y) | 0xFF000000u);
  return image;
}

void BM_QPainterRasterOps(benchmark::State& bench) {
  const kavrel::test::Sheets sheets;
  const QImage sprite = SheetImage(sheets.sprite);
  const QImage mask = SheetImage(sheets.mask);
  const QImage background = SheetImage(sheets.background);
  QImage back(300, 330, QImage::Format_RGB32);
  QImage window(300, 330, QImage::Format_RGB32);
  const GameState s = FrameInView();
  constexpr auto kCopy = QPainter::CompositionMode_Source;
  constexpr auto kAnd = QPainter::RasterOp_SourceAndDestination;
  constexpr auto kOr = QPainter::RasterOp_SourceOrDestination;
  const auto blit = [](QPainter& p, QPainter::CompositionMode mode, int x, int y, int w, int h,
                       const QImage& src, int sx, int sy) {
    p.setCompositionMode(mode);
    p.drawImage(QPoint(x, y), src, QRect(sx, sy, w, h));
  };
  for (auto _ : bench) {
    {
      QPainter p(&back);
      blit(p, kCopy, 0, 0, 300, 330, background, 0, s.BKmove);
      blit(p, kAnd, s.elFireX1, s.elFireY1, 31, 30, sprite, 188, 130);
      blit(p, kOr, s.elFireX1, s.elFireY1, 30, 30, sprite, 188, 100);
      blit(p, kAnd, s.AlienX1, s.AlienY1, s.alWidth, s.alHeight, mask, 0, s.Yalien);
      blit(p, kOr, s.AlienX1, s.AlienY1, s.alWidth, s.alHeight, sprite, s.Xalien, s.Yalien);
      blit(p, kAnd, s.playerFireX1, s.playerFireY1, 6, 20, sprite, 182, 106);
      blit(p, kOr, s.playerFireX1, s.playerFireY1, 6, 20, sprite, 182, 100);
      blit(p, kAnd, s.playerX1, s.playerY1, 60, 50, mask, s.PlayerImgX1, 0);
      blit(p, kOr, s.playerX1, s.playerY1, 60, 50, sprite, s.PlayerImgX1, 0);
    }
    {
      QPainter p(&window);
      blit(p, kCopy, 0, 0, 300, 330, back, 0, 0);
    }
    benchmark::ClobberMemory();
  }
  bench.SetBytesProcessed(bench.iterations() * kFrameBytes);
}
BENCHMARK(BM_QPainterRasterOps);

// The conversion of the game's own three pictures, as at every activation.
void BM_PreparePictures(benchmark::State& bench) {
  kavrel::test::TempFolder folder("kavrel bench pictures");
  for (const char* name : {"bg.jpg", "Kavrel.jpg", "Kavrel mask.jpg"}) {
    fs::copy_file(fs::path(KAVREL_ASSETS_DIR) / name, folder.path() / name);
  }
  kavrel::test::ConversionBoxes boxes;
  for (auto _ : bench) {
    kavrel::PreparePictures(boxes.picture1, boxes.picture2, folder.str());
  }
}
BENCHMARK(BM_PreparePictures)->Unit(benchmark::kMillisecond);

// The floor under the conversion: Qt decoding the same three JPEG files and
// nothing else. The conversion should stay within 1.2 times of it.
void BM_DecodeTheThreeJpegs(benchmark::State& bench) {
  for (auto _ : bench) {
    for (const char* name : {"bg.jpg", "Kavrel.jpg", "Kavrel mask.jpg"}) {
      QImage image(QString::fromStdString((fs::path(KAVREL_ASSETS_DIR) / name).string()));
      if (image.isNull()) bench.SkipWithError("a picture did not decode");
      benchmark::DoNotOptimize(image.constBits());
    }
  }
}
BENCHMARK(BM_DecodeTheThreeJpegs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Nothing here is shown: the picture conversion needs an application, not
  // a screen, so the benchmarks run on a machine without a display too.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

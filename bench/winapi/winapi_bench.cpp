// SPDX-License-Identifier: MIT
// What a frame costs in the GDI layer: the blits of DrawFrame, each beside
// the same work done by memcpy or by QPainter's raster operations, the load
// of the background picture, and how long a sound request keeps the game.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/common/bmp_writer.h"
#include "platform/winapi/winapi.h"

namespace {

constexpr int kFrameW = 300;
constexpr int kFrameH = 330;
constexpr int kSpriteW = 82;
constexpr int kSpriteH = 50;

// A memory DC holding a fresh bitmap of the given size, filled by a blit
// from a DC whose one pixel is black, which is enough for timing.
struct Surface {
  win::HDC dc;
  win::HBITMAP bitmap;
  Surface(int w, int h)
      : dc(win::CreateCompatibleDC(0)), bitmap(win::CreateCompatibleBitmap(dc, w, h)) {
    win::SelectObject(dc, bitmap);
  }
  ~Surface() {
    win::DeleteDC(dc);
    win::DeleteObject(bitmap);
  }
};

QImage Patterned(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
  }
  return image;
}

void BM_Memcpy_Frame(benchmark::State& state) {
  std::vector<std::uint32_t> src(kFrameW * kFrameH, 0x123456), dst(kFrameW * kFrameH);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size() * sizeof(std::uint32_t));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(src.size() * 4));
}
BENCHMARK(BM_Memcpy_Frame);

void BM_BitBlt(benchmark::State& state, win::DWORD rop, int w, int h) {
  const Surface back(kFrameW, kFrameH);
  const Surface sheet(600, 612);
  const int x = w == kFrameW ? 0 : 100;
  for (auto _ : state) {
    win::BitBlt(back.dc, x, x, w, h, sheet.dc, 0, 50, rop);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(w) * h * 4);
}
BENCHMARK_CAPTURE(BM_BitBlt, SrcCopy_Frame, win::SRCCOPY, kFrameW, kFrameH);
BENCHMARK_CAPTURE(BM_BitBlt, SrcAnd_Frame, win::SRCAND, kFrameW, kFrameH);
BENCHMARK_CAPTURE(BM_BitBlt, SrcPaint_Frame, win::SRCPAINT, kFrameW, kFrameH);
BENCHMARK_CAPTURE(BM_BitBlt, SrcAnd_Sprite, win::SRCAND, kSpriteW, kSpriteH);
BENCHMARK_CAPTURE(BM_BitBlt, SrcPaint_Sprite, win::SRCPAINT, kSpriteW, kSpriteH);

// The same sprite's mask and picture in one call, beside its two blits
// above.
void BM_SpriteBlt_Sprite(benchmark::State& state) {
  const Surface back(kFrameW, kFrameH);
  const Surface sheet(600, 612);
  const win::BlitSource from{sheet.dc, 0, 50, kSpriteW, kSpriteH};
  for (auto _ : state) {
    win::SpriteBlt(back.dc, 100, 100, from, from);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 2 * kSpriteW * kSpriteH * 4);
}
BENCHMARK(BM_SpriteBlt_Sprite);

// The painter stays open across iterations: the best case for Qt.
void BM_QPainter(benchmark::State& state, QPainter::CompositionMode mode, int w, int h) {
  QImage back = Patterned(kFrameW, kFrameH);
  const QImage sheet = Patterned(600, 612);
  const int x = w == kFrameW ? 0 : 100;
  QPainter painter(&back);
  painter.setCompositionMode(mode);
  for (auto _ : state) {
    painter.drawImage(QPoint(x, x), sheet, QRect(0, 50, w, h));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(w) * h * 4);
}
BENCHMARK_CAPTURE(BM_QPainter, SrcCopy_Frame, QPainter::CompositionMode_Source, kFrameW, kFrameH);
BENCHMARK_CAPTURE(BM_QPainter, SrcAnd_Frame, QPainter::RasterOp_SourceAndDestination, kFrameW,
                  kFrameH);
BENCHMARK_CAPTURE(BM_QPainter, SrcPaint_Frame, QPainter::RasterOp_SourceOrDestination, kFrameW,
                  kFrameH);
BENCHMARK_CAPTURE(BM_QPainter, SrcAnd_Sprite, QPainter::RasterOp_SourceAndDestination, kSpriteW,
                  kSpriteH);
BENCHMARK_CAPTURE(BM_QPainter, SrcPaint_Sprite, QPainter::RasterOp_SourceOrDestination, kSpriteW,
                  kSpriteH);

std::filesystem::path BenchFolder() {
  static const std::filesystem::path folder = [] {
    auto path =
        std::filesystem::temp_directory_path() / ("kavrel-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// 600 x 612, 24 bits, bottom-up: the background as the game writes it.
std::string WriteBackground() {
  const int w = 600, h = 612;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint32_t>(i * 0x9E3779B1u);
  const std::vector<std::uint8_t> file = common::EncodeBmp24({pixels.data(), w, w, h});
  const std::string path = (BenchFolder() / "bg.bmp").string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return path;
}

void BM_LoadImageA_Background(benchmark::State& state) {
  const std::string path = WriteBackground();
  for (auto _ : state) {
    const win::HANDLE bitmap =
        win::LoadImageA(0, path.c_str(), win::IMAGE_BITMAP, 0, 0, win::LR_LOADFROMFILE);
    if (bitmap == 0) state.SkipWithError("the background did not load");
    win::DeleteObject(bitmap);
  }
}
BENCHMARK(BM_LoadImageA_Background)->Unit(benchmark::kMillisecond);

// A short WAV, requested again and again once it is cached: what the frame
// loop waits for when the player fires.
void BM_sndPlaySoundA_Return(benchmark::State& state) {
  // ALSA's null device, unless the caller names a configuration of its own.
  if (!std::getenv("ALSA_CONFIG_PATH")) {
    const std::string config = (BenchFolder() / "asound.conf").string();
    std::ofstream(config) << "pcm.!default { type null }\n";
    ::setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
  }
  const std::string path = (BenchFolder() / "Fire.wav").string();
  {
    std::ofstream out(path, std::ios::binary);
    const std::uint32_t frames = 4410, data = frames * 4;
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + data);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(2), u32(44100), u32(44100 * 4), u16(4), u16(16);
    out << "data";
    u32(data);
    std::vector<char> silence(data, 0);
    out.write(silence.data(), data);
  }
  if (!win::sndPlaySoundA(path.c_str(), win::SND_ASYNC)) state.SkipWithError("no audio device");
  for (auto _ : state) benchmark::DoNotOptimize(win::sndPlaySoundA(path.c_str(), win::SND_ASYNC));
  state.SetLabel("cached");
}
BENCHMARK(BM_sndPlaySoundA_Return)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(BenchFolder(), ignored);
  return 0;
}

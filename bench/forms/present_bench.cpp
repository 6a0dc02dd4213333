// SPDX-License-Identifier: MIT
// What it costs to put one 300 x 330 frame on a real window at the screen's
// scale: the blit of the back buffer to the window's device context, which
// presents before it returns, measured in wall time so that the X server's
// share is in it. "Repaint" is the widget repaint with a scaling painter the
// game used before; "BackingStore" is the frame written straight into the
// window's backing store.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "platform/forms/forms.h"
#include "platform/linux/forms/form_widgets.h"
#include "platform/linux/forms/forms_internal.h"
#include "platform/winapi/winapi.h"

namespace {

constexpr int kFrameW = 300;
constexpr int kFrameH = 330;

forms::FormProps PlayArea() {
  forms::FormProps props;
  props.name = "frmBench";
  props.caption = "BENCH";
  props.client_width = kFrameW;
  props.client_height = kFrameH;
  props.border = forms::BorderStyle::kFixedSingle;
  return props;
}

class BenchForm final : public forms::Form {
 public:
  BenchForm() : forms::Form(PlayArea()) {}
};

// A back buffer of changing colours, so that no frame equals the last.
struct BackBuffer {
  win::HDC dc = win::CreateCompatibleDC(0);
  win::HBITMAP bitmap = win::CreateCompatibleBitmap(dc, kFrameW, kFrameH);
  BackBuffer() { win::SelectObject(dc, bitmap); }
  ~BackBuffer() {
    win::DeleteDC(dc);
    win::DeleteObject(bitmap);
  }
};

void Present(benchmark::State& state, bool by_repaint) {
  forms::internal::SetPresentByRepaint(by_repaint);
  BenchForm form;
  form.Show();
  QWindow* window = form.impl().window->windowHandle();
  for (int i = 0; i < 2000 && !(window && window->isExposed()); ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  const BackBuffer back;
  const win::HDC window_dc = form.hDC();
  // Until the window is on screen a present costs nothing; the first few
  // also pay for the X server's buffers.
  for (int i = 0; i < 200; ++i) {
    win::BitBlt(window_dc, 0, 0, kFrameW, kFrameH, back.dc, 0, 0, win::SRCCOPY);
    QApplication::processEvents();
  }
  int frame = 0;
  for (auto _ : state) {
    // The row the background scrolls to differs every frame, as in a game.
    win::BitBlt(back.dc, 0, frame % 2, kFrameW, kFrameH - 1, back.dc, 0, 1 - frame % 2,
                win::SRCCOPY);
    win::BitBlt(window_dc, 0, 0, kFrameW, kFrameH, back.dc, 0, 0, win::SRCCOPY);
    ++frame;
  }
  state.counters["scale"] = window ? window->devicePixelRatio() : 0;
  forms::internal::SetPresentByRepaint(false);
}

void BM_PresentByRepaint(benchmark::State& state) { Present(state, true); }
void BM_PresentIntoBackingStore(benchmark::State& state) { Present(state, false); }

// Alternated and repeated, so that a busy moment of the machine falls on
// both alike; the median is the figure to read.
void Both(benchmark::internal::Benchmark* bench) {
  bench->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(5);
}
BENCHMARK(BM_PresentByRepaint)->Apply(Both);
BENCHMARK(BM_PresentIntoBackingStore)->Apply(Both);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
    std::printf("forms_present_bench: needs an X server; run bench/forms/present-bench\n");
    return 0;
  }
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// SPDX-License-Identifier: MIT
// What it costs to put one 300 x 330 frame on a real window at the screen's
// scale: the blit of the back buffer to the window's device context, which
// presents before it returns, measured in wall time over many frames in a
// row, so that the X server's share is in it: a present that only queues
// its frame waits for the server once both of its segments are taken.
// "Repaint" is the widget repaint with a scaling painter the game used
// first; "BackingStore" the frame written straight into the window's
// backing store, as where the server has no MIT-SHM; "SharedMemory" the
// frame put from segments of our own on a connection of our own.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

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

// The X server's processor time so far in microseconds, read from the
// process at the other end of Qt's connection to it; -1 where unknown.
double ServerMicroseconds() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return -1;
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(xcb_get_file_descriptor(x11->connection()), SOL_SOCKET, SO_PEERCRED, &peer,
                 &size) != 0) {
    return -1;
  }
  std::ifstream stat("/proc/" + std::to_string(peer.pid) + "/stat");
  const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto name_end = line.rfind(')');
  if (name_end == std::string::npos) return -1;
  std::istringstream fields(line.substr(name_end + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
  double user = 0, system = 0;
  fields >> user >> system;
  return (user + system) * 1e6 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

enum class Path { kRepaint, kBackingStore, kSharedMemory };

void Present(benchmark::State& state, Path path) {
  forms::internal::SetPresentByRepaint(path == Path::kRepaint);
  // Qt's own switch, read by our present when a window first presents;
  // Qt's backing store read it once at the start and keeps MIT-SHM.
  if (path == Path::kSharedMemory) {
    qunsetenv("QT_XCB_NO_MITSHM");
  } else {
    qputenv("QT_XCB_NO_MITSHM", "1");
  }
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
  const double server_before = ServerMicroseconds();
  for (auto _ : state) {
    // The row the background scrolls to differs every frame, as in a game.
    win::BitBlt(back.dc, 0, frame % 2, kFrameW, kFrameH - 1, back.dc, 0, 1 - frame % 2,
                win::SRCCOPY);
    win::BitBlt(window_dc, 0, 0, kFrameW, kFrameH, back.dc, 0, 0, win::SRCCOPY);
    ++frame;
  }
  // The last frames' puts may still be in the server's hands.
  for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
  const double server_after = ServerMicroseconds();
  state.counters["scale"] = window ? window->devicePixelRatio() : 0;
  state.counters["X_us"] = server_before < 0 ? -1 : (server_after - server_before) / frame;
  forms::internal::SetPresentByRepaint(false);
  qunsetenv("QT_XCB_NO_MITSHM");
}

void BM_PresentByRepaint(benchmark::State& state) { Present(state, Path::kRepaint); }
void BM_PresentIntoBackingStore(benchmark::State& state) { Present(state, Path::kBackingStore); }
void BM_PresentThroughSharedMemory(benchmark::State& state) { Present(state, Path::kSharedMemory); }

// Alternated and repeated, so that a busy moment of the machine falls on
// both alike; the median is the figure to read.
void Both(benchmark::internal::Benchmark* bench) {
  bench->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(5);
}
BENCHMARK(BM_PresentByRepaint)->Apply(Both);
BENCHMARK(BM_PresentIntoBackingStore)->Apply(Both);
BENCHMARK(BM_PresentThroughSharedMemory)->Apply(Both);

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

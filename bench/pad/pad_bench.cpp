// SPDX-License-Identifier: MIT
// How long a pad's button takes to reach the key state the rules read: the
// button goes down at a random moment of the pump's cycle, and the event
// loop runs, as the frame loop's wait does, until GetAsyncKeyState says
// held. Reported: the mean (the benchmark's time), the 99th percentile and
// the longest delay.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "platform/linux/forms/gamepad_pump.h"
#include "platform/winapi/winapi.h"
#include "tests/platform/linux/winapi/virtual_gamepad.h"

namespace {

using Clock = std::chrono::steady_clock;

bool Held() { return win::GetAsyncKeyState(win::VK_SPACE) < 0; }

// The event loop runs as the frame loop's wait runs it while another thread,
// standing for the pad's own timing, presses the button at some moment.
double PressWhileWaiting(win::testing::VirtualGamepad& pad, int phase_us) {
  std::atomic<Clock::rep> pressed_at{0};
  std::thread presser([&] {
    std::this_thread::sleep_for(std::chrono::microseconds(phase_us));
    pressed_at = Clock::now().time_since_epoch().count();
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  });
  while (!Held()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  const Clock::time_point seen = Clock::now();
  presser.join();
  const Clock::time_point pressed{Clock::duration(pressed_at.load())};
  return std::chrono::duration<double>(seen - pressed).count();
}

void BM_PadButtonToKeyState(benchmark::State& state) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "pad_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
  // Plugged in before the pump starts, so that it is looked at on the
  // pump's own timer, as a real pad is.
  static win::testing::VirtualGamepad pad;
  forms::internal::StartGamepadPump();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> phase_us(0, 8000);
  std::vector<double> delays;
  for (auto _ : state) {
    const double delay = PressWhileWaiting(pad, phase_us(random));
    state.SetIterationTime(delay);
    delays.push_back(delay);
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    while (Held()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  std::sort(delays.begin(), delays.end());
  if (delays.empty()) return;
  state.counters["p99_ms"] = delays[delays.size() * 99 / 100] * 1e3;
  state.counters["longest_ms"] = delays.back() * 1e3;
}
BENCHMARK(BM_PadButtonToKeyState)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();

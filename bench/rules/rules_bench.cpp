// SPDX-License-Identifier: MIT
// One frame of rules, start step and main step, on a game that keeps going.
#include <cstdint>
#include <string_view>

#include <benchmark/benchmark.h>

#include "rules/frame_rules.h"
#include "rules/game_state.h"

namespace {

// As cheap as services can be, so the figure is the rules' own cost: the
// craft sweeps from side to side firing all the time, and a small linear
// congruential generator stands in for the random source.
class SweepingServices final : public kavrel::FrameServices {
 public:
  bool KeyHeld(int virtualKey) override {
    if (virtualKey == kavrel::vkey::kLeft) ++tick_;
    const bool goingLeft = (tick_ / 128) % 2 == 0;
    switch (virtualKey) {
      case kavrel::vkey::kLeft:
        return goingLeft;
      case kavrel::vkey::kRight:
        return !goingLeft;
      case kavrel::vkey::kSpace:
        return true;
      default:
        return false;
    }
  }
  float RandomSource() override {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) * 0x1p-24f;
  }
  std::int32_t RequestSound(std::string_view) override { return 1; }

 private:
  std::uint32_t tick_ = 0;
  std::uint32_t state_ = 12345u;
};

void BM_FrameOfRules(benchmark::State& bench) {
  kavrel::GameState state{};
  kavrel::ResetPlayField(state);
  SweepingServices services;
  std::int64_t games = 1;
  for (auto _ : bench) {
    kavrel::BeginFrameRules(state);
    kavrel::ApplyFrameRules(state, services);
    if (state.GameOver == kavrel::kTrue) {
      kavrel::ResetPlayField(state);
      ++games;
    }
    benchmark::DoNotOptimize(state);
  }
  bench.SetItemsProcessed(bench.iterations());
  bench.counters["games"] = static_cast<double>(games);
}
BENCHMARK(BM_FrameOfRules);

}  // namespace

BENCHMARK_MAIN();

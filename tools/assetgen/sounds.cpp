// SPDX-License-Identifier: MIT
#include "sounds.h"

#include "noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kavrel::assetgen {

namespace {

// Peak at 0.89 of full scale (about -1 dBFS): loud, never clipped.
std::vector<std::int16_t> Normalised(const std::vector<double>& signal) {
  double peak = 0;
  for (double s : signal) peak = std::max(peak, std::abs(s));
  const double gain = peak > 0 ? 0.89 * 32767.0 / peak : 0;
  std::vector<std::int16_t> out;
  out.reserve(signal.size());
  for (double s : signal) out.push_back(static_cast<std::int16_t>(std::lround(s * gain)));
  return out;
}

// A one-pole low-pass whose cut-off may change from sample to sample.
struct LowPass {
  double state = 0;
  double Step(double in, double cutoff_hz) {
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff_hz / kSampleRate);
    state += a * (in - state);
    return state;
  }
};

}  // namespace

std::vector<std::int16_t> FireSound() {
  // A falling square-ish zap over a click of noise: the classic laser.
  const double length = 0.22;
  const int n = static_cast<int>(length * kSampleRate);
  Rng rng(9001);
  std::vector<double> s(static_cast<std::size_t>(n));
  double phase = 0, phase2 = 0;
  LowPass tone, hiss;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double f = 260 + 1900 * std::exp(-t * 26);
    phase += f / kSampleRate;
    phase2 += f * 1.503 / kSampleRate;
    const double sq = std::tanh(3.0 * std::sin(2 * std::numbers::pi * phase));
    const double sub = std::sin(2 * std::numbers::pi * phase2) * 0.35;
    const double attack = std::min(1.0, t / 0.003);
    const double env = attack * std::exp(-t * 16);
    const double click = rng.Range(-1, 1) * std::exp(-t * 180);
    const double body = tone.Step(sq + sub, 5200) * env;
    s[static_cast<std::size_t>(i)] = body + 0.6 * hiss.Step(click, 7000);
  }
  // Fade the very end so the sound stops without a tick.
  for (int i = 0; i < 200; ++i) s[static_cast<std::size_t>(n - 1 - i)] *= i / 200.0;
  return Normalised(s);
}

std::vector<std::int16_t> CrashSound() {
  // A crack, then a roar of noise whose brightness falls away, over a
  // low rumble that lasts a little longer.
  const double length = 1.35;
  const int n = static_cast<int>(length * kSampleRate);
  Rng rng(4077);
  std::vector<double> s(static_cast<std::size_t>(n));
  LowPass roar1, roar2, rumble_filter, crack_filter;
  double rumble_phase = 0, brown = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double white = rng.Range(-1, 1);
    brown = std::clamp(brown * 0.995 + white * 0.08, -1.0, 1.0);
    const double cutoff = 180 + 5200 * std::exp(-t * 5.5);
    const double roar = roar2.Step(roar1.Step(white, cutoff), cutoff) * 2.2;
    const double env = std::min(1.0, t / 0.004) * std::exp(-t * 3.1);
    rumble_phase += (58 - 22 * t) / kSampleRate;
    const double rumble = (std::sin(2 * std::numbers::pi * rumble_phase) * 0.5 +
                           rumble_filter.Step(brown, 140) * 3.0) *
                          std::exp(-t * 2.2) * std::min(1.0, t / 0.02);
    const double crack = crack_filter.Step(white, 9000) * std::exp(-t * 60) * 1.4;
    // Debris: a few late pops in the tail.
    double pops = 0;
    for (double at : {0.21, 0.37, 0.52, 0.71}) {
      const double d = t - at;
      if (d >= 0) pops += white * std::exp(-d * 90) * 0.35 * std::exp(-at * 1.5);
    }
    s[static_cast<std::size_t>(i)] = roar * env + rumble * 0.9 + crack + pops;
  }
  for (int i = 0; i < 2000; ++i) s[static_cast<std::size_t>(n - 1 - i)] *= i / 2000.0;
  return Normalised(s);
}

}  // namespace kavrel::assetgen

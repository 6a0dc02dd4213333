// SPDX-License-Identifier: MIT
#include "noise.h"

#include <algorithm>
#include <cmath>

namespace kavrel::assetgen {

// Supplies repeatable randomness in two forms. Rng is a sequence whose state advances with each
// draw, so adding or reordering draws changes all later values. The noise functions keep no state:
// Lattice hashes cell coordinates and a seed, PeriodicNoise blends the four corners round a point,
// and FractalNoise sums several such layers.
std::uint64_t Rng::Next() {
  // splitmix64: tiny, fast and the same on every platform.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, so rounding can never yield 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

// Six uniforms have mean 3 and variance 0.5; the scaling brings the variance to 1. Results stay
// within about 4.24 of zero.
double Rng::Gaussian() {
  double sum = 0;
  for (int i = 0; i < 6; ++i) sum += Uniform();
  return (sum - 3.0) * std::sqrt(2.0);
}

namespace {

double Lattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x27D4EB2Du;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h *= 0x165667B1u;
  h ^= h >> 15;
  h *= 0x27D4EB2Fu;
  h ^= h >> 16;
  return static_cast<double>(h) / 4294967295.0;
}

// Slope and curvature are zero at 0 and 1, so cell borders do not show as creases.
double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// C++ remainders keep the sign of v: with period 8, -1 gives -1 and is lifted to 7.
int Wrap(int v, int period) {
  const int m = v % period;
  return m < 0 ? m + period : m;
}

}  // namespace

double PeriodicNoise(double x, double y, int period_cells, std::uint32_t seed) {
  // floor, unlike a cast, keeps fractions in [0, 1) below zero: -0.25 is cell -1, fraction 0.75.
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const double tx = Fade(x - fx), ty = Fade(y - fy);
  // Only y wraps; in a period of 33, row 32 blends into row 0.
  const int y0 = Wrap(iy, period_cells), y1 = Wrap(iy + 1, period_cells);
  const double a = Lattice(ix, y0, seed), b = Lattice(ix + 1, y0, seed);
  const double c = Lattice(ix, y1, seed), d = Lattice(ix + 1, y1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double FractalNoise(double x, double y, int period_rows, const Octave* octaves, int count,
                    std::uint32_t seed) {
  double sum = 0, total = 0;
  for (int i = 0; i < count; ++i) {
    // The y spacing is stretched a little so a whole number of cells fills the period.
    const int cells = std::max(1, static_cast<int>(std::lround(period_rows / octaves[i].cell)));
    // With 1000 rows and cell 30, 33 cells fit, each about 30.3 rows high.
    const double yscale = static_cast<double>(cells) / period_rows;
    sum += octaves[i].weight * PeriodicNoise(x / octaves[i].cell, y * yscale, cells,
                                             seed + static_cast<std::uint32_t>(i) * 7919u);
    total += octaves[i].weight;
  }
  // Dividing by the total weight keeps the result in [0, 1] for positive weights; their sum must
  // not be zero.
  return sum / total;
}

}  // namespace kavrel::assetgen

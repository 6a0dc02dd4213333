// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kavrel::assetgen {

// Every random choice in the artwork comes from one of these, seeded with a
// fixed number, so that the same build always draws the same pictures.
class Rng final {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Uniform();  // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  double Gaussian();

 private:
  std::uint64_t state_;
};

// Smooth value noise on a lattice whose y direction wraps after period_cells
// cells, so a strip built from it repeats seamlessly.
double PeriodicNoise(double x, double y, int period_cells, std::uint32_t seed);

// Sum of octaves of PeriodicNoise, repeating after period_rows rows.
struct Octave {
  double cell;  // lattice spacing in pixels
  double weight;
};
double FractalNoise(double x, double y, int period_rows, const Octave* octaves, int count,
                    std::uint32_t seed);

}  // namespace kavrel::assetgen

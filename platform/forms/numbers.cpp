// SPDX-License-Identifier: MIT
// Random numbers, conversion to 16-bit integers and the text helpers.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/forms/forms.h"

namespace forms {
namespace {

std::uint64_t SplitMix64(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

// Where the draws come from: the clock, or a seed given in KAVREL_SEED. Any
// text is a seed, the same text the same game. One thread draws.
struct RandomState {
  std::optional<std::uint64_t> seed;
  std::uint64_t draws = 0;
};

std::optional<std::uint64_t> SeedFromEnvironment() {
  const char* text = std::getenv("KAVREL_SEED");
  if (text == nullptr || *text == '\0') return std::nullopt;
  std::uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
  for (const char c : std::string_view(text)) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  }
  return hash;
}

RandomState& Random() {
  static RandomState state{SeedFromEnvironment()};
  return state;
}

std::string NumberText(double value) {
  std::ostringstream text;
  text.precision(17);
  text << value;
  return text.str();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void Randomize() { Random() = RandomState{SeedFromEnvironment()}; }

float Rnd() {
  RandomState& state = Random();
  const std::uint64_t draw = SplitMix64(state.draws++);
  // Seeded, the draws are a fixed sequence from the last Randomize on.
  // Otherwise the generator is reseeded from the clock at every draw, and
  // the counter keeps two draws within one tick of the clock apart.
  const std::uint64_t ticks =
      state.seed
          ? *state.seed
          : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const std::uint64_t mixed = SplitMix64(ticks ^ draw);
  // 24 bits fill a float's mantissa exactly, so the result stays below 1.
  return static_cast<float>(mixed >> 40) * 0x1.0p-24f;
}

std::int16_t CInt(double value) {
  double rounded = std::round(value);  // halves away from zero...
  if (std::fabs(value - std::trunc(value)) == 0.5) {
    rounded = 2.0 * std::round(value / 2.0);  // ...but to the even neighbour here
  }
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) {
    throw RuntimeError(error::kOverflow,
                       "Overflow: " + NumberText(value) + " does not fit a 16-bit integer");
  }
  return static_cast<std::int16_t>(rounded);
}

std::string Format(std::string_view text) {
  if (text.size() < 3 || text[0] != '&' || (text[1] != 'h' && text[1] != 'H')) {
    return std::string(text);
  }
  std::uint64_t value = 0;
  for (const char c : text.substr(2)) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::string(text);
    value = (value << 4) | static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFull) {
      throw RuntimeError(error::kOverflow, "Overflow: " + std::string(text));
    }
  }
  // A hexadecimal number is a 16-bit integer when it fits one, else a 32-bit
  // one, and both take the top bit as the sign.
  if (value <= 0xFFFF) return std::to_string(static_cast<std::int16_t>(value));
  return std::to_string(static_cast<std::int32_t>(value));
}

std::string ToApiText(std::string_view text) { return std::string(text); }

}  // namespace forms

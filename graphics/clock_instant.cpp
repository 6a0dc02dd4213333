// SPDX-License-Identifier: MIT
#include "graphics/clock_instant.h"

#include <cstdint>

namespace kavrel {

// Turns steady-clock instants into a 32-bit millisecond count and back, flooring both ways so the
// two agree on where a millisecond starts.
win::DWORD MillisecondsOf(std::chrono::steady_clock::time_point instant) {
  const auto whole = std::chrono::floor<std::chrono::milliseconds>(instant.time_since_epoch());
  return static_cast<win::DWORD>(static_cast<std::uint64_t>(whole.count()));
}

std::chrono::steady_clock::time_point InstantOf(win::DWORD deadline,
                                                std::chrono::steady_clock::time_point now) {
  const auto whole = std::chrono::floor<std::chrono::milliseconds>(now);
  // With now at 0xFFFFFFFE, a deadline of 8 gives 10; a deadline 2^31 ms or more ahead would read
  // as past.
  const auto ahead = static_cast<std::int32_t>(deadline - MillisecondsOf(now));
  return whole + std::chrono::milliseconds(ahead);
}

}  // namespace kavrel

// SPDX-License-Identifier: MIT
#include "graphics/clock_instant.h"

#include <cstdint>

namespace kavrel {

std::chrono::steady_clock::time_point InstantOf(win::DWORD deadline,
                                                std::chrono::steady_clock::time_point now) {
  using std::chrono::milliseconds;
  const auto whole = std::chrono::floor<milliseconds>(now);
  const auto ahead = static_cast<std::int32_t>(
      deadline - static_cast<win::DWORD>(whole.time_since_epoch().count()));
  return whole + milliseconds(ahead);
}

}  // namespace kavrel

// SPDX-License-Identifier: MIT
// Waiting for something another process or thread does, with a generous
// limit instead of a fixed sleep.
#pragma once

#include <chrono>
#include <thread>

namespace win::testing {

template <typename Condition>
bool WaitFor(Condition condition, std::chrono::seconds limit = std::chrono::seconds(20)) {
  const auto give_up = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace win::testing

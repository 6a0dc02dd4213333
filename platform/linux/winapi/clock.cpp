// SPDX-License-Identifier: MIT
#include <chrono>

#include "platform/winapi/winapi.h"

namespace win {

// Milliseconds of the monotonic clock, cut to 32 bits: the count wraps after
// 49.7 days exactly as Windows' does, and callers must allow for that.
DWORD timeGetTime() {
  const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count();
  return static_cast<DWORD>(static_cast<std::uint64_t>(ms));
}

}  // namespace win

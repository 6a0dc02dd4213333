// SPDX-License-Identifier: MIT
// The frame's deadline on the steady clock: a wait that ends late by even a
// few milliseconds would slow every frame by as much.
#include "graphics/clock_instant.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace kavrel {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

struct InstantCase {
  const char* name;
  std::int64_t now_ms;       // the steady clock in whole milliseconds
  std::int64_t now_part_us;  // and the microseconds into the next one
  win::DWORD deadline;
  std::int64_t expected_ms;  // from now_ms
};

TEST(ClockInstant, IsTheWholeMillisecondTheClockReachesTheDeadline) {
  for (const InstantCase c : {
           InstantCase{"ahead", 0x1234567000, 0, 0x34567000 + 10, 10},
           InstantCase{"ahead, from inside a millisecond", 0x1234567000, 700, 0x34567000 + 10, 10},
           InstantCase{"due now", 0x1234567000, 300, 0x34567000, 0},
           InstantCase{"behind", 0x1234567000, 0, 0x34567000 - 25, -25},
           InstantCase{"ahead across the wrap", 0x2FFFFFFF6, 0, 0x00000004, 14},
           InstantCase{"behind across the wrap", 0x300000003, 500, 0xFFFFFFFA, -9},
       }) {
    const steady_clock::time_point whole{milliseconds(c.now_ms)};
    const steady_clock::time_point now = whole + microseconds(c.now_part_us);
    const auto from_whole =
        std::chrono::duration_cast<microseconds>(InstantOf(c.deadline, now) - whole);
    EXPECT_EQ(from_whole.count(), c.expected_ms * 1000) << c.name << ", in microseconds";
  }
}

// The loop reads the clock and the wait sleeps to the instant: the clock
// reads the deadline at that instant and not a microsecond before.
TEST(ClockInstant, TheClockReadsTheDeadlineFromItsInstantOn) {
  for (const std::int64_t now_ms : {std::int64_t{0x1234567000}, std::int64_t{0x2FFFFFFF6}}) {
    const steady_clock::time_point now{milliseconds(now_ms) + microseconds(400)};
    EXPECT_EQ(MillisecondsOf(now), static_cast<win::DWORD>(now_ms)) << now_ms;
    for (const win::DWORD ahead : {0u, 1u, 10u, 25u}) {
      const win::DWORD deadline = MillisecondsOf(now) + ahead;
      const steady_clock::time_point instant = InstantOf(deadline, now);
      EXPECT_EQ(MillisecondsOf(instant), deadline) << now_ms << " + " << ahead;
      EXPECT_EQ(MillisecondsOf(instant - microseconds(1)), deadline - 1)
          << now_ms << " + " << ahead;
    }
  }
}

}  // namespace
}  // namespace kavrel

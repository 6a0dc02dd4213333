// SPDX-License-Identifier: MIT
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "rules/frame_rules.h"

namespace kavrel {
namespace {

struct WithinCase {
  std::int32_t x1, y1;
  Flag expected;
};

// The box runs from (10, 20) to (30, 40), every edge included.
TEST(Within, AllFourBoundsAreInside) {
  const WithinCase cases[] = {
      {10, 20, kTrue},  {30, 40, kTrue},  {10, 40, kTrue},  {30, 20, kTrue},  {20, 30, kTrue},
      {9, 30, kFalse},  {31, 30, kFalse}, {20, 19, kFalse}, {20, 41, kFalse}, {9, 19, kFalse},
  };
  for (const WithinCase& c : cases) {
    EXPECT_EQ(Within(c.x1, c.y1, 10, 20, 30, 40), c.expected) << c.x1 << "," << c.y1;
  }
}

// 32-bit enemy values are compared as they are, never cut to 16 bits.
TEST(Within, ComparesWithoutNarrowing) {
  EXPECT_EQ(Within(100, 100, 100 - 65536, 100 - 65536, 50, 50), kFalse);
  EXPECT_EQ(Within(70000, 5, 69999, 0, 70001, 10), kTrue);
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(Within(kMax, -kMax, kMax, -kMax, kMax, -kMax), kTrue);
}

}  // namespace
}  // namespace kavrel

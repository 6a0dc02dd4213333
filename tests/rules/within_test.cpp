// SPDX-License-Identifier: MIT
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "rules/frame_rules.h"

namespace kavrel::test {
namespace {

struct WithinCase {
  std::int32_t x1, y1;
  Flag expected;
};

// The box runs from (10, 20) to (30, 40), every edge included.
TEST(Within, AllFourBoundsAreInside) {
  const WithinCase cases[] = {
      {10, 20, kTrue}, {30, 40, kTrue},  {10, 40, kTrue},  {30, 20, kTrue},  {20, 30, kTrue},
      {9, 30, kFalse}, {31, 30, kFalse}, {20, 19, kFalse}, {20, 41, kFalse}, {9, 19, kFalse},
  };
  for (const WithinCase& c : cases) {
    EXPECT_EQ(Within(c.x1, c.y1, 10, 20, 30, 40), c.expected) << c.x1 << "," << c.y1;
  }
}

// 32-bit enemy values are compared as they are, never cut to 16 bits: each
// false case below is true for a Within that narrows its arguments first.
TEST(Within, ComparesWithoutNarrowing) {
  constexpr std::int32_t k16 = 65536;
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int32_t x1, y1, x2, y2, x3, y3;
    Flag expected;
  };
  const Case cases[] = {
      {100, 100, 100 - k16, 100 - k16, 50, 50, kFalse},
      {100, 100, 100 + k16, 0, 200 + k16, 200, kFalse},
      {100, 100, 0, 100 + k16, 200, 200 + k16, kFalse},
      {100 + k16, 100, 0, 0, 200, 200, kFalse},
      {100, 100 + k16, 0, 0, 200, 200, kFalse},
      {70000, 5, 69999, 0, 70001, 10, kTrue},
      {kMax, -kMax, kMax, -kMax, kMax, -kMax, kTrue},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Within(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3), c.expected)
        << c.x1 << "," << c.y1 << " in " << c.x2 << "," << c.y2 << " to " << c.x3 << "," << c.y3;
  }
}

}  // namespace
}  // namespace kavrel::test

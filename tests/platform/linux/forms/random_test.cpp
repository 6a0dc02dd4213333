// SPDX-License-Identifier: MIT
// A seed in KAVREL_SEED makes the random numbers repeat from every
// Randomize on; without one, Randomize changes nothing.
#include <vector>

#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "tests/support/env_guard.h"

namespace {

using test_support::EnvGuard;

std::vector<float> DrawsAfterRandomize(int count = 64) {
  forms::Randomize();
  std::vector<float> draws;
  for (int i = 0; i < count; ++i) draws.push_back(forms::Rnd());
  return draws;
}

TEST(RandomizeTest, TheSameSeedGivesTheSameNumbersAfterEveryRandomize) {
  const EnvGuard seed("KAVREL_SEED", "1234");
  const std::vector<float> first = DrawsAfterRandomize();
  EXPECT_EQ(DrawsAfterRandomize(), first);
  for (const float r : first) {
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 1.0f);
  }
  // A sequence, not one number over and over.
  EXPECT_NE(first[0], first[1]);
  // Drawing on without a Randomize goes on with the sequence.
  std::vector<float> on;
  for (int i = 0; i < 64; ++i) on.push_back(forms::Rnd());
  EXPECT_NE(on, first);
}

TEST(RandomizeTest, AnotherSeedGivesOtherNumbers) {
  std::vector<float> one, two;
  {
    const EnvGuard seed("KAVREL_SEED", "1234");
    one = DrawsAfterRandomize();
  }
  {
    const EnvGuard seed("KAVREL_SEED", "1235");
    two = DrawsAfterRandomize();
  }
  EXPECT_NE(one, two);
}

// Off by default: unset or empty, the numbers come from the clock and no two
// games draw the same.
TEST(RandomizeTest, WithoutASeedNothingRepeats) {
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(value == nullptr ? "unset" : "empty");
    const EnvGuard seed("KAVREL_SEED", value);
    EXPECT_NE(DrawsAfterRandomize(), DrawsAfterRandomize());
  }
  const EnvGuard seed("KAVREL_SEED", nullptr);
  forms::Randomize();  // the tests after this one draw from the clock again
}

}  // namespace

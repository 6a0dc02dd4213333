// SPDX-License-Identifier: MIT
// The enemy: its paths, the side limits, the entry from above, the bottom
// edge, and the choice of a new path.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/rules/rules_fixture.h"

namespace kavrel::test {
namespace {

struct PathCase {
  const char* direction;
  std::int16_t pathx;
  int dx, dy;
};

TEST(EnemyPath, StepPerFrameOfEveryPath) {
  const PathCase cases[] = {
      {"right", 0, 1, 0}, {"right", 1, 2, 0}, {"right", 2, 2, -1}, {"right", 3, 2, 1},
      {"left", 0, -1, 0}, {"left", 1, -2, 0}, {"left", 2, -1, 2},  {"left", 3, -2, -1},
      {"Right", 1, 0, 0}, {"LEFT", 1, 0, 0},  {"", 1, 0, 0},       {"right ", 1, 0, 0},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.direction << "\" " << c.pathx);
    GameState state = QuietGame();
    PlaceEnemy(state, 100, 100);
    state.AlienDirection = c.direction;
    state.pathx = c.pathx;
    ScriptedServices services;
    ApplyFrameRules(state, services);
    EXPECT_EQ(state.AlienX1, 100 + c.dx);
    EXPECT_EQ(state.AlienY1, 100 + c.dy);
    EXPECT_EQ(state.AlienDirection, c.direction);
  }
}

struct SideCase {
  std::int32_t x;
  const char* direction;
  const char* expectDirection;
  std::int32_t expectX;  // after this frame's step
  int draws;
};

// The scripted draw 0.5 gives path 2; without a turn the enemy stays on path 1.
TEST(EnemySides, TurnsAndChoosesAPathAtTheLimits) {
  const SideCase cases[] = {
      {1, "left", "left", -1, 0},     {0, "left", "right", 2, 1},
      {-1, "left", "right", 1, 1},    {217, "right", "right", 219, 0},
      {218, "right", "left", 217, 1}, {219, "right", "left", 218, 1},
  };
  for (const SideCase& c : cases) {
    SCOPED_TRACE(c.x);
    GameState state = QuietGame();
    PlaceEnemy(state, c.x, 100);
    state.AlienDirection = c.direction;
    state.pathx = 1;
    ScriptedServices services;
    services.ScriptRandom({0.5f});
    ApplyFrameRules(state, services);
    EXPECT_EQ(state.AlienDirection, c.expectDirection);
    EXPECT_EQ(state.pathx, c.draws == 1 ? 2 : 1);
    EXPECT_EQ(state.AlienX1, c.expectX);
    EXPECT_EQ(services.RandomDraws(), c.draws);
  }
}

struct EntryCase {
  const char* name;
  std::int32_t y;
  const char* direction;
  std::int16_t pathx;
  std::int32_t expectY;
  std::int32_t expectDx;
};

TEST(EnemyEntry, FromAboveAndAtTheBottom) {
  const EntryCase cases[] = {
      {"entry at 0", 0, "right", 0, 1, 1},
      {"no entry at 1", 1, "right", 0, 1, 1},
      {"held at the top edge by a climb", 0, "right", 2, 0, 2},
      {"hidden above by a climb", -100, "left", 3, -100, -2},
      {"diving in", -60, "left", 2, -57, -1},
      {"wraps at 330 and moves on", 330, "right", 3, -49, 2},
      {"wraps at 331", 331, "right", 0, -50, 1},
      {"not yet at 329", 329, "right", 3, 330, 2},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameState state = QuietGame();
    PlaceEnemy(state, 100, c.y);
    state.AlienDirection = c.direction;
    state.pathx = c.pathx;
    ScriptedServices services;
    ApplyFrameRules(state, services);
    EXPECT_EQ(state.AlienY1, c.expectY);
    EXPECT_EQ(state.AlienX1, 100 + c.expectDx);
  }
}

// The boss does not wrap: at the bottom it turns to climb away to the
// right, even when the right-hand limit has just turned it left.
TEST(EnemyEntry, BossBouncesOffTheBottom) {
  struct Case {
    std::int32_t x, y;
    const char* direction;
    std::int16_t pathx;
    std::int32_t expectX, expectY;
    int draws;
  };
  const Case cases[] = {
      {100, 330, "left", 1, 102, 329, 0},
      {100, 331, "left", 2, 102, 330, 0},
      {218, 330, "right", 0, 220, 329, 1},
      {100, 329, "left", 2, 99, 331, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    GameState state = QuietBossGame();
    PlaceEnemy(state, c.x, c.y);
    state.AlienDirection = c.direction;
    state.pathx = c.pathx;
    ScriptedServices services;
    services.ScriptRandom({0.9f});
    ApplyFrameRules(state, services);
    EXPECT_EQ(state.AlienX1, c.expectX);
    EXPECT_EQ(state.AlienY1, c.expectY);
    EXPECT_EQ(services.RandomDraws(), c.draws);
  }
}

// Bouncing off the bottom in the right-hand corner, a boss that keeps
// drawing path 2 gains three pixels every three frames and leaves the
// side limit of ordinary enemies behind.
TEST(EnemyEntry, BossCanDriftRightAlongTheBottom) {
  GameState state = QuietBossGame();
  PlaceEnemy(state, 217, 329);
  state.AlienDirection = "right";
  state.pathx = 1;
  ScriptedServices services;
  services.ScriptRandom(std::vector<float>(200, 0.6f));
  for (int frame = 0; frame < 300; ++frame) ApplyFrameRules(state, services);
  EXPECT_GT(state.AlienX1, 300);
  EXPECT_GT(state.elFireX1, 254);
  EXPECT_GE(state.AlienY1, 328);  // still bouncing along the bottom
}

// A float r for which r * 3, rounded to float, is exactly `product`, with the
// same product in double on the given side of it (-1 below, +1 above, 0 on
// it). Where the double product is off the half, working in double instead
// of float rounds to the other neighbour.
float RandomGivingExactly(float product, int doubleSide) {
  float r = product / 3.0f;
  for (int step = 0; step < 64; ++step) r = std::nextafter(r, 0.0f);
  for (int step = 0; step < 128; ++step, r = std::nextafter(r, 1.0f)) {
    const double exact = static_cast<double>(r) * 3.0;
    const int side = exact < product ? -1 : exact > product ? 1 : 0;
    if (r * 3.0f == product && side == doubleSide) return r;
  }
  ADD_FAILURE() << "no r found for " << product;
  return 0.0f;
}

std::int16_t PathChosenFor(float r) {
  GameState state = QuietGame();
  PlaceEnemy(state, 0, 100);
  ScriptedServices services;
  services.ScriptRandom({r});
  ApplyFrameRules(state, services);
  return state.pathx;
}

TEST(EnemyPathChoice, ProductInSinglePrecisionRoundedHalfToEven) {
  struct Case {
    float product;
    int doubleSide;
    std::int16_t expected;
  };
  // These are all the floats whose product is an exact half; 1.5 comes only
  // from r = 0.5 itself.
  const Case cases[] = {{0.5f, 1, 0}, {1.5f, 0, 2}, {2.5f, -1, 2}, {2.5f, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    const float r = RandomGivingExactly(c.product, c.doubleSide);
    EXPECT_EQ(PathChosenFor(r), c.expected);
  }
}

TEST(EnemyPathChoice, EachPathFromItsShareOfTheUnitInterval) {
  struct Case {
    float r;
    std::int16_t expected;
  };
  const Case cases[] = {{0.0f, 0},  {0.16f, 0}, {0.17f, 1}, {0.49f, 1},
                        {0.51f, 2}, {0.83f, 2}, {0.84f, 3}, {std::nextafter(1.0f, 0.0f), 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(PathChosenFor(c.r), c.expected) << c.r;
  }
}

}  // namespace
}  // namespace kavrel::test

// SPDX-License-Identifier: MIT
// The enemy's shot: when it is launched, from where, its fall and its hit.
#include <cstdint>

#include <gtest/gtest.h>

#include "tests/rules/rules_fixture.h"

namespace kavrel::test {
namespace {

struct LaunchCase {
  const char* name;
  std::int32_t y;  // the enemy before the frame, moving right on path 0
  Flag inFlight;
  Flag forced;
  bool launched;
};

TEST(EnemyShot, LaunchCondition) {
  const LaunchCase cases[] = {
      {"underside just in view", -50, kFalse, kFalse, true},
      {"underside on the top edge", -51, kFalse, kFalse, false},
      {"one already in flight", 100, kTrue, kFalse, false},
      {"forced far above the field", -100, kFalse, kTrue, true},
      {"forced while one is in flight", 100, kTrue, kTrue, true},
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameState state = QuietGame();
    PlaceEnemy(state, 100, c.y);
    state.elFireVisible = c.inFlight;
    state.alienLastfire = c.forced;
    state.elFireX1 = 0;
    state.elFireY1 = 0;
    ScriptedServices services;
    ApplyFrameRules(state, services);
    const std::int32_t enemyY = state.AlienY1;
    EXPECT_EQ(state.elFireX1, c.launched ? 101 + 31 : 0);
    EXPECT_EQ(state.elFireY1, c.launched ? 50 + enemyY + 5 : (c.inFlight == kTrue ? 5 : 0));
    EXPECT_EQ(state.elFireVisible, c.launched || c.inFlight == kTrue ? kTrue : kFalse);
    EXPECT_EQ(state.alienLastfire, kFalse);
  }
}

// alWidth / 2 + AlienX1 - 10 in double, rounded half to even: the boss's
// half pixel goes down from an odd x and up from an even one.
TEST(EnemyShot, LaunchXRoundsHalfToEven) {
  struct Case {
    bool boss;
    std::int32_t start;  // the enemy before the frame, heading right
    std::int16_t pathx;
    std::int32_t x;  // the enemy after this frame's step
    std::int16_t expected;
  };
  const Case cases[] = {
      {false, 99, 0, 100, 131},  {false, 100, 0, 101, 132}, {false, -2, 0, -1, 30},
      {false, 217, 1, 219, 250}, {true, 99, 0, 100, 136},   {true, 100, 0, 101, 136},
      {true, -1, 0, 0, 36},      {true, -2, 0, -1, 34},     {true, 216, 0, 217, 252},
      {true, 217, 0, 218, 254},  {true, 217, 1, 219, 254},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.boss ? "boss at " : "enemy at ") << c.x);
    GameState state = c.boss ? QuietBossGame() : QuietGame();
    PlaceEnemy(state, c.start, 100);
    state.pathx = c.pathx;
    ScriptedServices services;
    services.ScriptRandom({0.1f});  // path 0 when the left limit turns it
    ApplyFrameRules(state, services);
    ASSERT_EQ(state.AlienX1, c.x);
    EXPECT_EQ(state.elFireX1, c.expected);
    EXPECT_EQ(state.elFireY1, state.alHeight + 100 + 5);
  }
}

// Out of flight only beyond 330, and even then tested and moved this frame.
TEST(EnemyShot, LeavesBelowTheBottomEdge) {
  struct Case {
    std::int16_t y;
    Flag visible;
  };
  for (const Case c : {Case{329, kTrue}, Case{330, kTrue}, Case{331, kFalse}}) {
    SCOPED_TRACE(c.y);
    GameState state = QuietGame();
    state.elFireVisible = kTrue;
    state.elFireX1 = 10;
    state.elFireY1 = c.y;
    ScriptedServices services;
    ApplyFrameRules(state, services);
    EXPECT_EQ(state.elFireVisible, c.visible);
    EXPECT_EQ(state.elFireY1, c.y + 5);
  }
}

// Out of flight, the shot stands still and is not tested.
TEST(EnemyShot, NotInFlightNothingMoves) {
  GameState state = QuietGame();
  state.elFireX1 = 150;
  state.elFireY1 = 250;  // right over the craft at (125, 270)
  ScriptedServices services;
  ApplyFrameRules(state, services);
  EXPECT_EQ(state.elFireY1, 250);
  EXPECT_EQ(state.meDie, kFalse);
}

struct HitCase {
  const char* name;
  std::int16_t shotX, shotY;  // the craft stands at (125, 200) before its move
  bool left;                  // Left held: the craft moves to 123 first
  bool hits;
};

// The shot's left edge and its bottom (y + 31) strictly inside the craft.
TEST(EnemyShot, HitsTheCraft) {
  const HitCase cases[] = {
      {"left edge on the craft's left", 125, 190, false, false},
      {"just inside the left", 126, 190, false, true},
      {"just inside the right", 184, 190, false, true},
      {"on the craft's right", 185, 190, false, false},
      {"bottom on the craft's top", 150, 169, false, false},
      {"bottom just below the top", 150, 170, false, true},
      {"bottom just above the bottom", 150, 218, false, true},
      {"bottom on the craft's bottom", 150, 219, false, false},
      {"after the craft moved left", 124, 190, true, true},
      {"left of the moved craft", 183, 190, true, false},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameState state = QuietGame();
    state.playerX1 = 125;
    state.playerY1 = 200;
    state.elFireVisible = kTrue;
    state.elFireX1 = c.shotX;
    state.elFireY1 = c.shotY;
    ScriptedServices services;
    if (c.left) services.Hold(vkey::kLeft);
    ApplyFrameRules(state, services);
    EXPECT_EQ(state.meDie, c.hits ? kTrue : kFalse);
    EXPECT_EQ(state.GameOver, c.hits ? kTrue : kFalse);
    EXPECT_EQ(state.elFireVisible, c.hits ? kFalse : kTrue);
    EXPECT_EQ(state.elFireY1, c.hits ? -26 : c.shotY + 5);
  }
}

// A shot in flight when the last game ended falls again from -31 at its old
// x, and holds back the new enemy's first shot.
TEST(EnemyShot, CarriedOverIntoTheNextGame) {
  GameState state{};
  state.elFireVisible = kTrue;
  state.elFireX1 = 140;
  state.elFireY1 = 300;
  ResetPlayField(state);
  ScriptedServices services;
  BeginFrameRules(state);
  ApplyFrameRules(state, services);
  EXPECT_EQ(state.AlienY1, -49);  // underside in view: would launch if it could
  EXPECT_EQ(state.elFireVisible, kTrue);
  EXPECT_EQ(state.elFireX1, 140);
  EXPECT_EQ(state.elFireY1, -26);
  for (int frame = 0; frame < 40; ++frame) ApplyFrameRules(state, services);
  EXPECT_EQ(state.elFireY1, -26 + 40 * 5);
  EXPECT_EQ(state.elFireX1, 140);
}

}  // namespace
}  // namespace kavrel::test

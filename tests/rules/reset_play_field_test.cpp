// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "rules/game_state.h"
#include "tests/support/game_state_fields.h"

namespace kavrel::test {
namespace {

// The start of a game, on top of whatever the record held before.
GameState WithStartValues(GameState s) {
  s.GameOver = kFalse;
  s.BKmove = 282;
  s.playerX1 = 125;
  s.playerY1 = 270;
  s.PlayerImgX1 = 0;
  s.AlienX1 = 125;
  s.AlienY1 = -50;
  s.AlienDirection = "right";
  s.playerFireY1 = -20;
  s.elFireY1 = -31;
  s.elKillCount = 0;
  s.Xalien = 0;
  s.Yalien = 50;
  s.alHeight = 50;
  s.alWidth = 82;
  s.boss = kFalse;
  s.bossKill = 0;
  s.meDie = kFalse;
  return s;
}

// The record at the end of a game won against the boss, with both shots in
// flight and every other field holding something recognisable.
GameState EndOfWonGame() {
  GameState s{};
  s.bgDC = 11, s.bgBM = 12, s.moveNext = 123456, s.GameOver = kTrue, s.BKmove = 7;
  s.bbDC = 13, s.bbBM = 14, s.PlayerDC = 15, s.PlayerBM = 16, s.PlayermaskDC = 17,
  s.PlayermaskBM = 18;
  s.playerX1 = 41, s.playerY1 = 132, s.PlayerImgX1 = 120, s.AlienX1 = 77, s.AlienY1 = 200;
  s.AlienDirection = "left";
  s.pathx = 3, s.playerFireX1 = 69, s.playerFireY1 = 40, s.PfireVisible = kTrue;
  s.elFireX1 = 112, s.elFireY1 = 300, s.elFireVisible = kTrue, s.alienLastfire = kFalse;
  s.elKillCount = 15, s.Xalien = 0, s.Yalien = 100, s.alHeight = 100, s.alWidth = 91;
  s.boss = kTrue, s.bossKill = 10, s.meDie = kFalse, s.snd = 1;
  return s;
}

TEST(ResetPlayField, FreshRecordGetsStartValuesAndNoShotInFlight) {
  GameState state{};
  ResetPlayField(state);
  EXPECT_EQ(DifferingFields(state, WithStartValues(GameState{})), std::vector<std::string>{});
  EXPECT_EQ(state.pathx, 0);
  EXPECT_EQ(state.PfireVisible, kFalse);
  EXPECT_EQ(state.elFireVisible, kFalse);
  EXPECT_EQ(state.playerFireX1, 0);
  EXPECT_EQ(state.elFireX1, 0);
}

// Shots in flight, their x, the path, the handles, the deadline and snd all
// carry over into the new game; the boss and the counters do not.
TEST(ResetPlayField, TouchesOnlyTheFieldsWithStartValues) {
  const GameState before = EndOfWonGame();
  GameState state = before;
  ResetPlayField(state);
  EXPECT_EQ(DifferingFields(state, WithStartValues(before)), std::vector<std::string>{});
  EXPECT_EQ(state.PfireVisible, kTrue);
  EXPECT_EQ(state.elFireVisible, kTrue);
  EXPECT_EQ(state.playerFireX1, 69);
  EXPECT_EQ(state.elFireX1, 112);
  EXPECT_EQ(state.pathx, 3);
}

TEST(ResetPlayField, TwiceIsTheSameAsOnce) {
  GameState once = EndOfWonGame();
  ResetPlayField(once);
  GameState twice = once;
  ResetPlayField(twice);
  EXPECT_EQ(DifferingFields(once, twice), std::vector<std::string>{});
}

}  // namespace
}  // namespace kavrel::test

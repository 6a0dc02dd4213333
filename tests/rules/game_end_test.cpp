// SPDX-License-Identifier: MIT
// How a game ends, the boss's arrival and the last frames of a game.
#include <gtest/gtest.h>

#include "tests/rules/rules_fixture.h"

namespace kavrel::test {
namespace {

// A shot that hits an enemy standing at (100, 100) in this frame.
void AimShot(GameState& state) {
  state.PfireVisible = kTrue;
  state.playerFireX1 = 140;
  state.playerFireY1 = 130;
}

struct EndCase {
  const char* name;
  void (*arrange)(GameState&, ScriptedServices&);
  Flag meDie;
};

TEST(GameEnd, EveryWayAGameEnds) {
  const EndCase cases[] = {
      {"touching the enemy", [](GameState& s, ScriptedServices&) { PlaceEnemy(s, 100, 240); },
       kTrue},
      {"hit by the enemy's shot",
       [](GameState& s, ScriptedServices&) {
         s.elFireVisible = kTrue;
         s.elFireX1 = 150;
         s.elFireY1 = 250;
       },
       kTrue},
      {"Escape", [](GameState&, ScriptedServices& k) { k.Hold(vkey::kEscape); }, kFalse},
      {"tenth hit on the boss",
       [](GameState& s, ScriptedServices&) {
         s.elKillCount = 15;
         s.bossKill = 10;
       },
       kFalse},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameState state = QuietGame();
    ScriptedServices services;
    c.arrange(state, services);
    services.RunFrame(state);
    EXPECT_EQ(state.GameOver, kTrue);
    EXPECT_EQ(state.meDie, c.meDie);
  }
}

TEST(GameEnd, EscapeTogetherWithADeath) {
  GameState state = QuietGame();
  PlaceEnemy(state, 100, 240);
  ScriptedServices services;
  services.Hold(vkey::kEscape);
  services.RunFrame(state);
  EXPECT_EQ(state.GameOver, kTrue);
  EXPECT_EQ(state.meDie, kTrue);
}

// The collision of step one and the kill later in the frame both count.
TEST(GameEnd, KillAndDeathInOneFrame) {
  GameState state = QuietGame();
  PlaceEnemy(state, 100, 100);
  state.playerX1 = 150;
  state.playerY1 = 140;
  state.elKillCount = 6;
  AimShot(state);
  ScriptedServices services;
  services.RunFrame(state);
  EXPECT_EQ(state.elKillCount, 7);
  EXPECT_EQ(state.meDie, kTrue);
  EXPECT_EQ(state.GameOver, kTrue);
}

// The frame of the fifteenth kill still treats the new enemy as ordinary;
// the boss takes over in the next frame's start step.
TEST(GameEnd, FifteenthKillBringsTheBossNextFrame) {
  GameState state = QuietGame();
  PlaceEnemy(state, 100, 100);
  state.elKillCount = 14;
  AimShot(state);
  ScriptedServices services;
  services.RunFrame(state);
  EXPECT_EQ(state.elKillCount, 15);
  EXPECT_EQ(state.boss, kFalse);
  EXPECT_EQ(state.alWidth, 82);
  EXPECT_EQ(state.elFireX1, 101 + 31);
  EXPECT_EQ(state.elFireY1, 50 - 99 + 5);

  BeginFrameRules(state);
  EXPECT_EQ(state.boss, kTrue);
  EXPECT_EQ(state.Xalien, 0);
  EXPECT_EQ(state.Yalien, 100);
  EXPECT_EQ(state.alHeight, 100);
  EXPECT_EQ(state.alWidth, 91);
  EXPECT_EQ(state.AlienY1, -99);
  EXPECT_EQ(state.GameOver, kFalse);
}

TEST(GameEnd, BossValuesAreRestoredEveryFrame) {
  GameState state = QuietBossGame();
  state.alWidth = 82;
  state.Xalien = 164;
  BeginFrameRules(state);
  EXPECT_EQ(state.alWidth, 91);
  EXPECT_EQ(state.Xalien, 0);
}

// The game is over from the start of the frame after the tenth hit, but that
// frame still plays out in full: the craft moves and can score an eleventh hit.
TEST(GameEnd, FrameAfterTheTenthBossHitRunsInFull) {
  GameState state = QuietBossGame();
  PlaceEnemy(state, 100, 100);
  state.bossKill = 9;
  AimShot(state);
  ScriptedServices services;
  services.RunFrame(state);
  EXPECT_EQ(state.bossKill, 10);
  EXPECT_EQ(state.GameOver, kFalse);

  AimShot(state);
  state.playerFireX1 = 141;
  services.Hold(vkey::kLeft);
  services.RunFrame(state);
  EXPECT_EQ(state.GameOver, kTrue);
  EXPECT_EQ(state.bossKill, 11);
  EXPECT_EQ(state.playerX1, 123);
  EXPECT_EQ(state.meDie, kFalse);
}

}  // namespace
}  // namespace kavrel::test

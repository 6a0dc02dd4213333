// SPDX-License-Identifier: MIT
// The player's shot: launch, flight, the target box and what a hit does.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/rules/rules_fixture.h"

namespace kavrel::test {
namespace {

struct FlightFrame {
  int frame;
  Flag visible;
  std::int16_t y;  // at the end of the frame
  bool launched;   // a sound was requested in this frame
};

void ExpectFlight(std::int16_t craftY, const std::vector<FlightFrame>& expected) {
  GameState state = QuietGame();
  state.playerY1 = craftY;
  ScriptedServices services;
  services.Hold(vkey::kSpace);
  int frame = 0;
  for (const FlightFrame& e : expected) {
    for (; frame <= e.frame; ++frame) {
      ApplyFrameRules(state, services);
      services.NextFrame();
    }
    SCOPED_TRACE(e.frame);
    EXPECT_EQ(state.PfireVisible, e.visible);
    EXPECT_EQ(state.playerFireY1, e.y);
    EXPECT_EQ(services.SoundRequests(e.frame).size(), e.launched ? 1u : 0u);
  }
  EXPECT_EQ(services.SoundRequests().size(), 2u) << "one launch per flight";
}

// Counting the launch frame as 0: the shot is still tested and moved in the
// frame that takes it out of flight, and a held Space fires again next frame.
TEST(PlayerShot, LifeFromTheTopEdge) {
  ExpectFlight(0, {{0, kTrue, -10, true},
                   {1, kTrue, -20, false},
                   {2, kFalse, -30, false},
                   {3, kTrue, -10, true}});
}

TEST(PlayerShot, LifeFromTheStartHeight) {
  ExpectFlight(270, {{0, kTrue, 260, true},
                     {28, kTrue, -20, false},
                     {29, kFalse, -30, false},
                     {30, kTrue, 260, true}});
}

TEST(PlayerShot, LeavesFromTheNoseOfTheMovedCraft) {
  GameState state = QuietGame();
  state.playerX1 = 101;
  state.playerY1 = 200;
  ScriptedServices services;
  services.Hold(vkey::kSpace);
  services.Hold(vkey::kLeft);
  services.Hold(vkey::kUp);
  services.SetSoundResult(4242);
  ApplyFrameRules(state, services);
  EXPECT_EQ(state.playerFireX1, 99 + 28);
  EXPECT_EQ(state.playerFireY1, 198 - 10);
  EXPECT_EQ(services.SoundRequests(), std::vector<std::string>{"\\Fire.wav"});
  EXPECT_EQ(state.snd, 4242);
}

TEST(PlayerShot, NoNewShotWhileOneIsInFlight) {
  GameState state = QuietGame();
  state.PfireVisible = kTrue;
  state.playerFireX1 = 10;
  state.playerFireY1 = 100;
  state.snd = 7;
  ScriptedServices services;
  services.Hold(vkey::kSpace);
  ApplyFrameRules(state, services);
  EXPECT_EQ(state.playerFireX1, 10);
  EXPECT_EQ(state.playerFireY1, 90);
  EXPECT_TRUE(services.SoundRequests().empty());
  EXPECT_EQ(state.snd, 7);
}

struct BoxCase {
  std::int16_t x, y;  // the shot after this frame's rise; the target starts at (100, 100)
  bool hits;
};

// Edges excluded, and 82 x 50 for the boss too.
const BoxCase kBoxCases[] = {
    {101, 101, true},  {181, 149, true},  {100, 120, false}, {182, 120, false},
    {140, 100, false}, {140, 150, false}, {101, 149, true},  {181, 101, true},
};
const BoxCase kBossOnlyBoxCases[] = {{185, 120, false}, {140, 160, false}, {190, 199, false}};

void ExpectHit(GameState base, const BoxCase& c) {
  SCOPED_TRACE(testing::Message() << "shot at " << c.x << "," << c.y);
  PlaceEnemy(base, 100, 100);
  base.PfireVisible = kTrue;
  base.playerFireX1 = c.x;
  base.playerFireY1 = static_cast<std::int16_t>(c.y + 10);
  GameState state = base;
  ScriptedServices services;
  ApplyFrameRules(state, services);
  EXPECT_EQ(state.PfireVisible, c.hits ? kFalse : kTrue);
  EXPECT_EQ(state.playerFireY1, c.hits ? -20 : c.y);
  const int kills = state.elKillCount - base.elKillCount + state.bossKill - base.bossKill;
  EXPECT_EQ(kills, c.hits ? 1 : 0);
}

TEST(PlayerShot, TargetBoxOfAnOrdinaryEnemy) {
  for (const BoxCase& c : kBoxCases) ExpectHit(QuietGame(), c);
}

TEST(PlayerShot, TargetBoxOfTheBossIsOnly82By50) {
  for (const BoxCase& c : kBoxCases) ExpectHit(QuietBossGame(), c);
  for (const BoxCase& c : kBossOnlyBoxCases) ExpectHit(QuietBossGame(), c);
}

// The next enemy comes in above the same column on the same course and
// fires at once, wherever it is.
TEST(PlayerShot, ShootingDownAnEnemy) {
  for (const std::int32_t frameBefore : {0, 164}) {
    SCOPED_TRACE(frameBefore);
    GameState state = QuietGame();
    PlaceEnemy(state, 100, 100);
    state.AlienDirection = "left";
    state.pathx = 1;
    state.Xalien = frameBefore;
    state.elKillCount = 3;
    state.elFireVisible = kTrue;
    state.elFireX1 = 7;
    state.elFireY1 = 200;
    state.PfireVisible = kTrue;
    state.playerFireX1 = 140;
    state.playerFireY1 = 130;
    ScriptedServices services;
    ApplyFrameRules(state, services);
    EXPECT_EQ(state.elKillCount, 4);
    EXPECT_EQ(state.Xalien, frameBefore == 0 ? 164 : 0);
    EXPECT_EQ(state.AlienDirection, "left");
    EXPECT_EQ(state.pathx, 1);
    EXPECT_EQ(state.AlienX1, 98);   // left path 1 moved it on from 100
    EXPECT_EQ(state.AlienY1, -99);  // -100, then the entry step
    EXPECT_EQ(state.alienLastfire, kFalse);
    EXPECT_EQ(state.elFireVisible, kTrue);
    EXPECT_EQ(state.elFireX1, 98 + 31);
    EXPECT_EQ(state.elFireY1, 50 - 99 + 5);
    EXPECT_EQ(services.RandomDraws(), 0);
  }
}

TEST(PlayerShot, HittingTheBossChangesOnlyTheCount) {
  GameState state = QuietBossGame();
  PlaceEnemy(state, 100, 100);
  state.bossKill = 4;
  state.elFireVisible = kTrue;
  state.elFireX1 = 7;
  state.elFireY1 = 200;
  state.PfireVisible = kTrue;
  state.playerFireX1 = 140;
  state.playerFireY1 = 130;
  ScriptedServices services;
  ApplyFrameRules(state, services);
  EXPECT_EQ(state.bossKill, 5);
  EXPECT_EQ(state.elKillCount, 15);
  EXPECT_EQ(state.AlienX1, 101);
  EXPECT_EQ(state.AlienY1, 100);
  EXPECT_EQ(state.elFireX1, 7);
  EXPECT_EQ(state.elFireY1, 205);
  EXPECT_EQ(state.elFireVisible, kTrue);
  EXPECT_EQ(state.PfireVisible, kFalse);
  EXPECT_EQ(state.playerFireY1, -20);
}

// A shot still in flight when the last game ended is at y -20 after the
// reset; the first frame takes it out of flight at -30 and it can still
// bring down the first enemy, at (125, -50).
TEST(PlayerShot, CarriedOverIntoTheNextGame) {
  struct Case {
    std::int16_t x;
    bool hits;
  };
  for (const Case c : {Case{125, false}, Case{126, true}, Case{206, true}, Case{207, false}}) {
    SCOPED_TRACE(c.x);
    GameState state{};
    state.PfireVisible = kTrue;
    state.playerFireX1 = c.x;
    state.playerFireY1 = 150;
    ResetPlayField(state);
    ScriptedServices services;
    BeginFrameRules(state);
    ApplyFrameRules(state, services);
    EXPECT_EQ(state.PfireVisible, kFalse);
    EXPECT_EQ(state.playerFireY1, c.hits ? -20 : -30);
    EXPECT_EQ(state.elKillCount, c.hits ? 1 : 0);
  }
}

}  // namespace
}  // namespace kavrel::test

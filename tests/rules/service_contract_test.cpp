// SPDX-License-Identifier: MIT
// What the rules ask of the frame loop's services, and when.
#include <vector>

#include <gtest/gtest.h>

#include "tests/rules/rules_fixture.h"

namespace kavrel::test {
namespace {

const std::vector<int> kQueryOrder = {vkey::kLeft, vkey::kRight, vkey::kUp,
                                      vkey::kDown, vkey::kSpace, vkey::kEscape};

// Six queries in a fixed order whatever the answers and whether or not the
// frame ends early, also when a blocked move makes the answer irrelevant.
TEST(ServiceContract, SixKeyQueriesPerFrameInOrder) {
  struct Case {
    const char* name;
    bool allHeld;
    bool enemyShotInFlight;
  };
  const Case cases[] = {{"nothing held, early end", false, false},
                        {"everything held, early end", true, false},
                        {"nothing held, full frame", false, true},
                        {"everything held, full frame", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState state = QuietGame();
    state.playerX1 = -1;  // Left is not allowed here
    state.playerY1 = 0;   // nor Up
    state.elFireVisible = c.enemyShotInFlight ? kTrue : kFalse;
    state.elFireX1 = 10;
    ScriptedServices services;
    const bool allHeld = c.allHeld;
    services.SetKeyScript([allHeld](int, int) { return allHeld; });
    ApplyFrameRules(state, services);
    EXPECT_EQ(services.KeyQueries(), kQueryOrder);
  }
}

// The start of a frame takes no services; the win it finds there does not
// cut the frame short: the main step still asks its six keys, in order, and
// sees the boss already in place.
TEST(ServiceContract, AFrameWonAtItsStartStillAsksItsKeys) {
  GameState state = QuietGame();
  state.elKillCount = 15;
  state.bossKill = 10;
  BeginFrameRules(state);
  ASSERT_EQ(state.GameOver, kTrue);
  ScriptedServices services;
  Flag boss_when_asked = kFalse;
  services.SetKeyScript([&](int, int) {
    boss_when_asked = state.boss;
    return false;
  });
  ApplyFrameRules(state, services);
  EXPECT_EQ(services.KeyQueries(), kQueryOrder);
  EXPECT_EQ(boss_when_asked, kTrue);
  EXPECT_EQ(state.GameOver, kTrue);
}

// A key is sampled when its step asks, not once per frame: the answer to a
// later key may depend on what happened before it was asked.
TEST(ServiceContract, KeysAreSampledAtTheirOwnStep) {
  GameState state = QuietGame();
  ScriptedServices services;
  services.SetKeyScript([&state](int, int key) {
    if (key == vkey::kSpace) return state.playerX1 == 123;  // after the Left move
    return key == vkey::kLeft;
  });
  ApplyFrameRules(state, services);
  EXPECT_EQ(state.PfireVisible, kTrue);
  EXPECT_EQ(state.playerFireX1, 123 + 28);
}

// The record may change under the rules between two steps (a new game can
// start while the frame waits); every step reads it afresh.
TEST(ServiceContract, FieldsAreReadAtTheStepThatUsesThem) {
  GameState state = QuietGame();
  PlaceEnemy(state, 100, 100);
  ScriptedServices services;
  services.ScriptRandom({0.9f});
  services.SetKeyScript([&state](int, int key) {
    if (key == vkey::kUp) state.playerX1 = 11;    // before the shot leaves the nose
    if (key == vkey::kEscape) state.AlienX1 = 0;  // before the side limit
    return key == vkey::kSpace;
  });
  ApplyFrameRules(state, services);
  EXPECT_EQ(state.playerFireX1, 11 + 28);
  EXPECT_EQ(state.AlienDirection, "right");
  EXPECT_EQ(state.pathx, 3);
  EXPECT_EQ(state.AlienX1, 2);
  EXPECT_EQ(services.RandomDraws(), 1);
}

TEST(ServiceContract, FireSoundOnlyOnALaunchAndItsResultKept) {
  GameState state = QuietGame();
  ScriptedServices services;
  services.Hold(vkey::kSpace);
  for (int frame = 0; frame < 40; ++frame) {
    services.SetSoundResult(1000 + frame);
    services.RunFrame(state);
  }
  EXPECT_EQ(services.SoundRequests(), (std::vector<std::string>{"\\Fire.wav", "\\Fire.wav"}));
  EXPECT_EQ(services.SoundRequests(30).size(), 1u);
  EXPECT_EQ(state.snd, 1030);
}

}  // namespace
}  // namespace kavrel::test

// SPDX-License-Identifier: MIT
// The player's craft: its moves, its frame and its collision with the enemy.
#include <cstdint>
#include <initializer_list>

#include <gtest/gtest.h>

#include "tests/rules/rules_fixture.h"

namespace kavrel::test {
namespace {

// Runs the frame rules on a prepared game state and then reads the craft's position, frame and
// death flags. The move tests set a position, hold keys in the scripted services and call
// ApplyFrameRules; the collision tests set the craft against an enemy's or boss's box. Keys stay
// held from frame to frame, so services used again must be released first.
struct MoveCase {
  const char* name;
  std::initializer_list<int> keys;
  std::int16_t x, y;
  std::int16_t expectX, expectY;
  // 60 after a step left, 120 after a step right, 0 without a sideways step, even if a key is held
  // at the limit.
  std::int32_t expectImg;
};

// The craft stands on odd x only, but the limits are checked as written for
// any value: Left needs x above 0, Right allows reaching x + 60 = 302.
TEST(CraftMoves, StopsAtTheEdgesAndShowsItsFrame) {
  using namespace vkey;
  // With both keys held Left acts first: from 241 it steps to 239, which leaves Right room to
  // return to 241 and show 120. The other order would end at 239 with 60.
  const MoveCase cases[] = {
      {"no key", {}, 125, 270, 125, 270, 0},
      {"left from 1", {kLeft}, 1, 270, -1, 270, 60},
      {"left from -1", {kLeft}, -1, 270, -1, 270, 0},
      {"left from 0", {kLeft}, 0, 270, 0, 270, 0},
      {"right from 239", {kRight}, 239, 270, 241, 270, 120},
      {"right from 241", {kRight}, 241, 270, 241, 270, 0},
      {"right from 240", {kRight}, 240, 270, 242, 270, 120},
      {"up from 2", {kUp}, 125, 2, 125, 0, 0},
      {"up from 0", {kUp}, 125, 0, 125, 0, 0},
      {"down from 278", {kDown}, 125, 278, 125, 280, 0},
      {"down from 280", {kDown}, 125, 280, 125, 280, 0},
      {"left and right", {kLeft, kRight}, 125, 270, 125, 270, 120},
      {"left and right at -1", {kLeft, kRight}, -1, 270, 1, 270, 120},
      {"left and right at 241", {kLeft, kRight}, 241, 270, 241, 270, 120},
      {"up and down", {kUp, kDown}, 125, 270, 125, 270, 0},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameState state = QuietGame();
    state.playerX1 = c.x;
    state.playerY1 = c.y;
    // Starts on the left frame, so that the cases expecting 0 prove it is reset.
    state.PlayerImgX1 = 60;
    ScriptedServices services;
    for (int key : c.keys) services.Hold(key);
    ApplyFrameRules(state, services);
    EXPECT_EQ(state.playerX1, c.expectX);
    EXPECT_EQ(state.playerY1, c.expectY);
    EXPECT_EQ(state.PlayerImgX1, c.expectImg);
  }
}

TEST(CraftMoves, HeldKeysWalkTheCraftToItsLimits) {
  GameState state = QuietGame();
  ScriptedServices services;
  services.Hold(vkey::kLeft);
  services.Hold(vkey::kUp);
  // At 2 a frame this covers 400, more than the 242 across and 280 down between the limits.
  for (int frame = 0; frame < 200; ++frame) ApplyFrameRules(state, services);
  EXPECT_EQ(state.playerX1, -1);
  EXPECT_EQ(state.playerY1, 0);
  services.ReleaseAll();
  services.Hold(vkey::kRight);
  services.Hold(vkey::kDown);
  for (int frame = 0; frame < 200; ++frame) ApplyFrameRules(state, services);
  EXPECT_EQ(state.playerX1, 241);
  EXPECT_EQ(state.playerY1, 280);
}

struct CollisionCase {
  const char* name;
  std::int16_t x, y;  // the craft; the enemy's box starts at (100, 100)
  bool collides;
};

void ExpectCollisions(GameState base, const CollisionCase* begin, const CollisionCase* end) {
  for (const CollisionCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->name);
    // A fresh copy for each case, since a collision sets flags that would spoil a later miss.
    GameState state = base;
    state.playerX1 = c->x;
    state.playerY1 = c->y;
    ScriptedServices services;
    ApplyFrameRules(state, services);
    const Flag expected = c->collides ? kTrue : kFalse;
    EXPECT_EQ(state.GameOver, expected);
    EXPECT_EQ(state.meDie, expected);
  }
}

TEST(CraftCollision, CornerOnTheEnemysEdgeCollides) {
  GameState base = QuietGame();
  PlaceEnemy(base, 100, 100);  // 82 x 50: x 100..182, y 100..150
  // The craft is 60 x 50 and touching edges count: at (40, 50) its bottom-right corner is (100,
  // 100), a hit; at x 39 its right edge is 99, a miss.
  const CollisionCase cases[] = {
      {"top-left on bottom-right", 182, 150, true}, {"top-left one right", 183, 150, false},
      {"top-left one below", 182, 151, false},      {"top-right on bottom-left", 40, 150, true},
      {"top-right one left", 39, 150, false},       {"bottom-left on top-right", 182, 50, true},
      {"bottom-left one above", 182, 49, false},    {"bottom-right on top-left", 40, 50, true},
      {"bottom-right one off", 39, 49, false},      {"overlapping", 120, 120, true},
  };
  ExpectCollisions(base, std::begin(cases), std::end(cases));
}

TEST(CraftCollision, BossBoxIsItsFull91By100) {
  GameState base = QuietBossGame();
  PlaceEnemy(base, 100, 100);  // 91 x 100: x 100..191, y 100..200
  // The first case lies beyond a plain enemy's 182 and 150, so it hits only with the boss's larger
  // box.
  const CollisionCase cases[] = {
      {"top-left on bottom-right", 191, 200, true},
      {"one right", 192, 200, false},
      {"one below", 191, 201, false},
  };
  ExpectCollisions(base, std::begin(cases), std::end(cases));
}

// The test comes before this frame's moves: the position that was drawn counts.
TEST(CraftCollision, UsesThePositionBeforeTheMove) {
  GameState state = QuietGame();
  PlaceEnemy(state, 100, 100);
  state.playerX1 = 182;
  state.playerY1 = 150;
  ScriptedServices services;
  services.Hold(vkey::kRight);
  services.Hold(vkey::kDown);
  // The craft touches at 182 and leaves for 184, yet the hit counts.
  ApplyFrameRules(state, services);
  EXPECT_EQ(state.playerX1, 184);
  EXPECT_EQ(state.meDie, kTrue);

  GameState apart = QuietGame();
  PlaceEnemy(apart, 100, 100);
  apart.playerX1 = 184;
  apart.playerY1 = 150;
  services.ReleaseAll();
  services.Hold(vkey::kLeft);
  // The step from 184 to 182 makes the boxes touch, but too late for this frame's test.
  ApplyFrameRules(apart, services);
  EXPECT_EQ(apart.playerX1, 182);
  EXPECT_EQ(apart.meDie, kFalse);
}

}  // namespace
}  // namespace kavrel::test

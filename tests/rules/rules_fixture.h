// SPDX-License-Identifier: MIT
// Start positions the rule tests build on.
#pragma once

#include "rules/frame_rules.h"
#include "rules/game_state.h"
#include "tests/support/scripted_services.h"

namespace kavrel::test {

// A game in which nothing happens unless the test makes it happen: the craft
// at its start, the enemy hiding above the field on a climbing row (the entry
// step and the climb cancel out, so it stays at y -100 and fires nothing) and
// no shot in flight.
inline GameState QuietGame() {
  GameState state{};
  ResetPlayField(state);
  state.AlienX1 = 100;
  state.AlienY1 = -100;
  state.AlienDirection = "right";
  state.pathx = 2;
  return state;
}

// The same with the boss in place, as BeginFrameRules leaves it.
inline GameState QuietBossGame() {
  GameState state = QuietGame();
  state.elKillCount = 15;
  BeginFrameRules(state);
  return state;
}

// The enemy in plain view at (x, y), moving one pixel right per frame.
inline void PlaceEnemy(GameState& state, int x, int y) {
  state.AlienX1 = x;
  state.AlienY1 = y;
  state.AlienDirection = "right";
  state.pathx = 0;
}

}  // namespace kavrel::test

// SPDX-License-Identifier: MIT
// Brings the record to the start of a game.
#include "rules/game_state.h"

namespace kavrel {

// Only the fields with a start value are set. The shots' x positions, their
// in-flight flags, the path number and the surface handles carry over from
// the previous game on purpose: a shot still in flight keeps flying.
void ResetPlayField(GameState& state) {
  state.GameOver = kFalse;
  state.BKmove = 282;
  state.playerX1 = 125;
  state.playerY1 = 270;
  state.PlayerImgX1 = 0;
  state.AlienX1 = 125;
  state.AlienY1 = -50;
  state.AlienDirection = "right";
  state.playerFireY1 = -20;
  state.elFireY1 = -31;
  state.elKillCount = 0;
  state.Xalien = 0;
  state.Yalien = 50;
  state.alHeight = 50;
  state.alWidth = 82;
  state.boss = kFalse;
  state.bossKill = 0;
  state.meDie = kFalse;
}

}  // namespace kavrel

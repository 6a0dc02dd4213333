// SPDX-License-Identifier: MIT
// The play-field record: everything a game in progress consists of.
#pragma once

#include <cstdint>
#include <string>

namespace kavrel {

using Flag = std::int16_t;  // true is -1, false is 0
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;
using Handle = std::uint32_t;  // surface or bitmap handle

struct GameState {  // every field, in this order, with these names and widths
  Handle bgDC, bgBM;
  std::int32_t moveNext;
  Flag GameOver;
  std::int32_t BKmove;
  Handle bbDC, bbBM, PlayerDC, PlayerBM, PlayermaskDC, PlayermaskBM;
  std::int16_t playerX1, playerY1;
  std::int32_t PlayerImgX1, AlienX1, AlienY1;
  std::string AlienDirection;
  std::int16_t pathx, playerFireX1, playerFireY1;
  Flag PfireVisible;
  std::int16_t elFireX1, elFireY1;
  Flag elFireVisible, alienLastfire;
  std::int16_t elKillCount;
  std::int32_t Xalien, Yalien, alHeight, alWidth;
  Flag boss;
  std::int16_t bossKill;
  Flag meDie;
  std::int32_t snd;
};  // GameState{} is the record as the window creates it: all 0, text empty

void ResetPlayField(GameState& state);

}  // namespace kavrel

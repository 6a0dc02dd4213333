// SPDX-License-Identifier: MIT
// The main step of a frame: the craft, its shot, the enemy and the enemy's shot.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "rules/frame_rules.h"
#include "rules/game_state.h"

namespace kavrel {
namespace {

constexpr std::string_view kRight = "right";
constexpr std::string_view kLeft = "left";

// Sums are formed in 64 bits so that no field value, however odd, can make
// the arithmetic undefined; in play every result fits its field.
constexpr std::int64_t Wide(std::int64_t value) { return value; }
constexpr std::int16_t To16(std::int64_t value) { return static_cast<std::int16_t>(value); }
constexpr std::int32_t To32(std::int64_t value) { return static_cast<std::int32_t>(value); }

// The game's real-to-integer conversion: nearest, an exact half to the even
// neighbour. Written out so it does not depend on the FPU's rounding mode.
double RoundHalfEven(double value) {
  const double below = std::floor(value);
  const double rest = value - below;
  if (rest < 0.5) return below;
  if (rest > 0.5) return below + 1.0;
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// A 16-bit field taken from a real value. Anything not representable (only
// a random source breaking its contract could hand us one) becomes 0 rather
// than undefined behaviour.
std::int16_t RealTo16(double value) {
  const double rounded = RoundHalfEven(value);
  constexpr double kLimit = 9.0e18;
  if (!(rounded > -kLimit && rounded < kLimit)) return 0;
  return To16(static_cast<std::int64_t>(rounded));
}

void TestCollision(GameState& s) {
  const std::int32_t cornerX[] = {s.playerX1, s.playerX1 + 60, s.playerX1, s.playerX1 + 60};
  const std::int32_t cornerY[] = {s.playerY1, s.playerY1, s.playerY1 + 50, s.playerY1 + 50};
  for (int corner = 0; corner < 4; ++corner) {
    const Flag inside =
        Within(cornerX[corner], cornerY[corner], s.AlienX1, s.AlienY1,
               To32(Wide(s.AlienX1) + s.alWidth), To32(Wide(s.AlienY1) + s.alHeight));
    if (inside == kTrue) {
      s.GameOver = kTrue;
      s.meDie = kTrue;
    }
  }
}

// Each key is asked for even when its move is not allowed, so that every
// frame makes the same six queries in the same order.
void MoveCraft(GameState& s, FrameServices& services) {
  s.PlayerImgX1 = 0;
  if (services.KeyHeld(vkey::kLeft) && s.playerX1 > 0) {
    s.PlayerImgX1 = 60;
    s.playerX1 = To16(Wide(s.playerX1) - 2);
  }
  if (services.KeyHeld(vkey::kRight) && Wide(s.playerX1) + 60 <= 300) {
    s.PlayerImgX1 = 120;
    s.playerX1 = To16(Wide(s.playerX1) + 2);
  }
  if (services.KeyHeld(vkey::kUp) && s.playerY1 > 0) {
    s.playerY1 = To16(Wide(s.playerY1) - 2);
  }
  if (services.KeyHeld(vkey::kDown) && Wide(s.playerY1) + 50 < 330) {
    s.playerY1 = To16(Wide(s.playerY1) + 2);
  }
}

void LaunchPlayerShot(GameState& s, FrameServices& services) {
  if (services.KeyHeld(vkey::kSpace) && s.PfireVisible == kFalse) {
    s.PfireVisible = kTrue;
    s.playerFireX1 = To16(Wide(s.playerX1) + 28);
    s.playerFireY1 = s.playerY1;
    s.snd = services.RequestSound("\\Fire.wav");
  }
}

void ShootDownEnemy(GameState& s) {
  s.playerFireY1 = -20;
  s.PfireVisible = kFalse;
  if (s.boss == kFalse) {
    s.elFireVisible = kFalse;
    s.AlienY1 = -100;
    s.alienLastfire = kTrue;
    s.Xalien = s.Xalien == 0 ? 164 : 0;
    s.elKillCount = To16(Wide(s.elKillCount) + 1);
  } else if (s.boss == kTrue) {
    s.bossKill = To16(Wide(s.bossKill) + 1);
  }
}

// The shot is still moved and tested in the frame that takes it out of
// flight. Its target box is 82 x 50 for the boss as well.
void MovePlayerShot(GameState& s) {
  if (s.PfireVisible != kTrue) return;
  if (Wide(s.playerFireY1) + 20 <= 0) s.PfireVisible = kFalse;
  s.playerFireY1 = To16(Wide(s.playerFireY1) - 10);
  const bool hit = s.AlienX1 < s.playerFireX1 && s.playerFireX1 < Wide(s.AlienX1) + 82 &&
                   s.AlienY1 < s.playerFireY1 && s.playerFireY1 < Wide(s.AlienY1) + 50;
  if (hit) ShootDownEnemy(s);
}

void ChoosePath(GameState& s, FrameServices& services) {
  const float r = services.RandomSource();
  const float scaled = r * 3.0f;
  s.pathx = RealTo16(scaled);
}

void TurnAtSides(GameState& s, FrameServices& services) {
  if (s.AlienX1 <= 0) {
    s.AlienDirection = kRight;
    ChoosePath(s, services);
  }
  if (Wide(s.AlienX1) + 82 >= 300) {
    s.AlienDirection = kLeft;
    ChoosePath(s, services);
  }
}

// An ordinary enemy wraps round to the top; the boss bounces off the bottom,
// overriding a turn made at the right side in the same frame.
void EnterAndLeave(GameState& s) {
  if (s.AlienY1 <= 0) s.AlienY1 = To32(Wide(s.AlienY1) + 1);
  if (s.AlienY1 >= 330) {
    if (s.elKillCount < 15) {
      s.AlienY1 = To32(-Wide(s.alHeight));
    } else {
      s.AlienDirection = kRight;
      s.pathx = 2;
    }
  }
}

struct Step {
  int dx, dy;
};
constexpr Step kRightSteps[] = {{1, 0}, {2, 0}, {2, -1}, {2, 1}};
constexpr Step kLeftSteps[] = {{-1, 0}, {-2, 0}, {-1, 2}, {-2, -1}};

void MoveEnemy(GameState& s) {
  const Step* steps = nullptr;
  if (s.AlienDirection == kRight) {
    steps = kRightSteps;
  } else if (s.AlienDirection == kLeft) {
    steps = kLeftSteps;
  }
  if (steps == nullptr || s.pathx < 0 || s.pathx > 3) return;
  s.AlienX1 = To32(Wide(s.AlienX1) + steps[s.pathx].dx);
  s.AlienY1 = To32(Wide(s.AlienY1) + steps[s.pathx].dy);
}

// A shot forced by a kill is launched wherever the new enemy is.
void LaunchEnemyShot(GameState& s) {
  const bool due =
      (Wide(s.alHeight) + s.AlienY1 > 0 && s.elFireVisible == kFalse) || s.alienLastfire == kTrue;
  if (!due) return;
  s.elFireX1 =
      RealTo16(static_cast<double>(s.alWidth) / 2.0 + static_cast<double>(s.AlienX1) - 10.0);
  s.elFireY1 = To16(Wide(s.alHeight) + s.AlienY1);
  s.elFireVisible = kTrue;
  s.alienLastfire = kFalse;
}

// A shot that has left the bottom is still tested and moved in that frame.
void MoveEnemyShot(GameState& s) {
  if (s.elFireY1 > 330) s.elFireVisible = kFalse;
  const std::int64_t bottom = Wide(s.elFireY1) + 31;
  const bool hit = s.playerX1 < s.elFireX1 && s.elFireX1 < Wide(s.playerX1) + 60 &&
                   s.playerY1 < bottom && bottom < Wide(s.playerY1) + 50;
  if (hit) {
    s.elFireVisible = kFalse;
    s.meDie = kTrue;
    s.GameOver = kTrue;
    s.elFireY1 = -31;
  }
  s.elFireY1 = To16(Wide(s.elFireY1) + 5);
}

}  // namespace

// Every step reads the record afresh: a new game can be started on it while
// the frame waits, and the frame then carries on with whatever it finds.
void ApplyFrameRules(GameState& state, FrameServices& services) {
  TestCollision(state);
  MoveCraft(state, services);
  LaunchPlayerShot(state, services);
  MovePlayerShot(state);
  if (services.KeyHeld(vkey::kEscape)) state.GameOver = kTrue;
  TurnAtSides(state, services);
  EnterAndLeave(state);
  MoveEnemy(state);
  LaunchEnemyShot(state);
  if (state.elFireVisible != kTrue) return;
  MoveEnemyShot(state);
}

}  // namespace kavrel

// SPDX-License-Identifier: MIT
#include "tools/autoplay/autopilot.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "rules/frame_rules.h"

namespace kavrel::autoplay {
namespace {

// Long enough for an enemy shot launched at the top to reach the craft.
constexpr int kHorizon = 80;
constexpr int kMoveLengths[] = {1, 2, 4, 7, 11, 16, 22, 30, 40};

// One manoeuvre: hold a direction for a while, then sit still; fire at its
// start, at its end, both or neither.
struct Plan {
  int dx = 0, dy = 0;
  int frames = 0;
  bool fire_now = false;
  bool fire_at_end = false;
};

Keys KeysAt(const Plan& plan, int frame) {
  Keys keys;
  if (frame < plan.frames) {
    keys.left = plan.dx < 0;
    keys.right = plan.dx > 0;
    keys.up = plan.dy < 0;
    keys.down = plan.dy > 0;
  }
  keys.fire = (frame == 0 && plan.fire_now) || (frame == plan.frames && plan.fire_at_end);
  return keys;
}

// The rules as the pilot imagines them. It cannot know where the enemy will
// turn next, so it guesses the middle of the random range every time and
// corrects itself on the next frame when the guess was wrong.
class ImaginedServices final : public FrameServices {
 public:
  void Hold(const Keys& keys) { keys_ = keys; }

  bool KeyHeld(int virtualKey) override { return keys_.Holds(virtualKey); }
  float RandomSource() override { return 0.5f; }
  std::int32_t RequestSound(std::string_view) override { return 1; }

 private:
  Keys keys_;
};

int Hits(const GameState& s) { return s.elKillCount + s.bossKill; }

// Living matters most, then hits, sooner being better; among equals the pilot
// likes to stand under the enemy and to keep still.
double Score(const GameState& start, const Plan& plan) {
  GameState s = start;
  ImaginedServices services;
  double score = 0.0;
  for (int frame = 0; frame < kHorizon; ++frame) {
    if (frame > 0) BeginFrameRules(s);
    if (s.bossKill >= 10) return score + 1.0e5;
    const int hits_before = Hits(s);
    services.Hold(KeysAt(plan, frame));
    ApplyFrameRules(s, services);
    if (s.meDie == kTrue) return -1.0e7 + 1.0e4 * frame;
    score += 1000.0 * (Hits(s) - hits_before) * (kHorizon - frame);
  }
  const int craft_aim = s.playerX1 + 28;
  const int enemy_middle = s.AlienX1 + 41;
  score -= 0.5 * std::abs(craft_aim - enemy_middle);
  score -= 0.01 * plan.frames + (plan.fire_now ? 0.1 : 0.0) + (plan.fire_at_end ? 0.1 : 0.0);
  return score;
}

bool LinedUp(const GameState& s) {
  const int craft_aim = s.playerX1 + 28;
  return s.AlienY1 + s.alHeight > 0 && s.AlienX1 < craft_aim && craft_aim < s.AlienX1 + 82;
}

Keys FlyIntoFire(const GameState& s) {
  Keys keys;
  if (s.elFireVisible != kTrue) return keys;
  const int craft_middle = s.playerX1 + 30;
  keys.left = craft_middle > s.elFireX1;
  keys.right = craft_middle < s.elFireX1;
  return keys;
}

}  // namespace

Keys Autopilot::Decide(const GameState& state) const {
  if (mode_ == Mode::kFlyIntoFire) return FlyIntoFire(state);
  if (mode_ == Mode::kEndGame) return Keys{.escape = true};

  Plan best_plan;
  double best = -std::numeric_limits<double>::infinity();
  const auto consider = [&](const Plan& plan) {
    const double score = Score(state, plan);
    if (score > best) {
      best = score;
      best_plan = plan;
    }
  };
  for (bool fire_now : {false, true}) {
    consider(Plan{0, 0, 0, fire_now, false});
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dy == 0) continue;
        for (int frames : kMoveLengths) {
          for (bool fire_at_end : {false, true}) {
            consider(Plan{dx, dy, frames, fire_now, fire_at_end});
          }
        }
      }
    }
  }
  Keys keys = KeysAt(best_plan, 0);
  // Like a player, fire whenever lined up under the enemy, not only when the
  // plan is sure of a hit: the sky then has shots in it most of the time.
  keys.fire = keys.fire || LinedUp(state);
  return keys;
}

}  // namespace kavrel::autoplay

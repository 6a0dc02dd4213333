// SPDX-License-Identifier: MIT
// The pilot that flies the craft for the picture maker. It sees only the
// play-field record, the way a player sees the screen, and decides the keys
// of the coming frame by trying a handful of short manoeuvres on copies of
// the record with the game's own rules and keeping the one that lives longest
// and shoots most.
#pragma once

#include "rules/frame_rules.h"
#include "rules/game_state.h"

namespace kavrel::autoplay {

struct Keys {
  bool left = false, right = false, up = false, down = false, fire = false, escape = false;

  // Whether the key of that virtual-key code is among these.
  bool Holds(int virtualKey) const {
    switch (virtualKey) {
      case vkey::kLeft:
        return left;
      case vkey::kRight:
        return right;
      case vkey::kUp:
        return up;
      case vkey::kDown:
        return down;
      case vkey::kSpace:
        return fire;
      case vkey::kEscape:
        return escape;
      default:
        return false;
    }
  }
};

class Autopilot {
 public:
  enum class Mode {
    kPlay,         // dodge, aim and fire
    kFlyIntoFire,  // steer under the enemy's shot, for the crash picture
    kEndGame,      // press Escape: a game that would not end by itself
  };

  explicit Autopilot(Mode mode) : mode_(mode) {}

  void SetMode(Mode mode) { mode_ = mode; }
  Mode mode() const { return mode_; }

  Keys Decide(const GameState& state) const;

 private:
  Mode mode_;
};

}  // namespace kavrel::autoplay

// SPDX-License-Identifier: MIT
// The start-of-frame step: the boss takes over, and the win.
#include "rules/frame_rules.h"

namespace kavrel {

// The boss values are written in every frame once the count is reached, so
// the boss is in place before the frame is drawn.
void BeginFrameRules(GameState& state) {
  if (state.elKillCount >= 15) {
    state.Xalien = 0;
    state.Yalien = 100;
    state.alHeight = 100;
    state.alWidth = 91;
    state.boss = kTrue;
  }
  // The winning frame is still drawn and played out in full before the loop stops.
  if (state.bossKill >= 10) {
    state.GameOver = kTrue;
  }
}

}  // namespace kavrel

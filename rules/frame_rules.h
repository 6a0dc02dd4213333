// SPDX-License-Identifier: MIT
// The rules applied to the play field once per frame.
#pragma once

#include <cstdint>
#include <string_view>

#include "rules/game_state.h"

namespace kavrel {

namespace vkey {  // Windows virtual-key codes, the keys' identity everywhere
inline constexpr int kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28, kSpace = 0x20,
                     kEscape = 0x1B;
}

struct FrameServices {  // what the frame loop hands to the rules
  virtual ~FrameServices() = default;
  virtual bool KeyHeld(int virtualKey) = 0;                        // down at the moment of asking
  virtual float RandomSource() = 0;                                // uniform in [0, 1)
  virtual std::int32_t RequestSound(std::string_view suffix) = 0;  // "\\Fire.wav"; returns at once
};

Flag Within(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
            std::int32_t y3);
void BeginFrameRules(GameState& state);
void ApplyFrameRules(GameState& state, FrameServices& services);

}  // namespace kavrel

// SPDX-License-Identifier: MIT
#include "tools/autoplay/autoplay_platform.h"

#include <utility>

#include "rules/frame_rules.h"

namespace kavrel::autoplay {
namespace {
constexpr win::DWORD kFramePeriod = 10;
}

AutoplayPlatform::AutoplayPlatform(const GameState& state, const Autopilot& pilot,
                                   std::string folder, std::uint32_t seed)
    : NullPlatform(std::move(folder), kFramePeriod),
      state_(state),
      pilot_(pilot),
      generator_(seed) {}

// The frame loop pumps until its deadline, so moving the clock a whole period
// here makes exactly one pump per frame: the one place to look at the drawn
// frame and to make up our mind about the keys the rules are about to ask for.
void AutoplayPlatform::PumpEvents() {
  NullPlatform::PumpEvents();
  if (on_frame_drawn) on_frame_drawn();
  keys_ = pilot_.Decide(state_);
}

bool AutoplayPlatform::KeyHeld(int virtualKey) { return keys_.Holds(virtualKey); }

// The top 24 bits of a draw fill a float's mantissa exactly, so 1.0 never
// comes out.
float AutoplayPlatform::Random() {
  return static_cast<float>(generator_() >> 8) / static_cast<float>(1u << 24);
}

void AutoplayPlatform::HoldEndPicture() {
  if (on_end_picture) on_end_picture();
}

}  // namespace kavrel::autoplay

// SPDX-License-Identifier: MIT
#include "tools/autoplay/autoplay_platform.h"

#include <utility>

#include "graphics/surfaces.h"
#include "rules/frame_rules.h"

namespace kavrel::autoplay {
namespace {
constexpr win::DWORD kFramePeriod = 10;
}

AutoplayPlatform::AutoplayPlatform(const GameState& state, const Autopilot& pilot,
                                   std::string folder, std::uint32_t seed)
    : state_(state), pilot_(pilot), folder_(std::move(folder)), generator_(seed) {
  window_dc_ = win::CreateCompatibleDC(0);
  window_bm_ = win::CreateCompatibleBitmap(window_dc_, kPlayWidth, kPlayHeight);
  win::SelectObject(window_dc_, window_bm_);
}

AutoplayPlatform::~AutoplayPlatform() {
  win::DeleteDC(window_dc_);
  win::DeleteObject(window_bm_);
}

// The frame loop pumps until its deadline, so moving the clock a whole period
// here makes exactly one pump per frame: the one place to look at the drawn
// frame and to make up our mind about the keys the rules are about to ask for.
void AutoplayPlatform::PumpEvents() {
  now_ += kFramePeriod;
  if (on_frame_drawn) on_frame_drawn();
  keys_ = pilot_.Decide(state_);
}

bool AutoplayPlatform::KeyHeld(int virtualKey) { return keys_.Holds(virtualKey); }

// The top 24 bits of a draw fill a float's mantissa exactly, so 1.0 never
// comes out.
float AutoplayPlatform::Random() {
  return static_cast<float>(generator_() >> 8) / static_cast<float>(1u << 24);
}

void AutoplayPlatform::Pause() {
  if (on_end_picture) on_end_picture();
}

}  // namespace kavrel::autoplay

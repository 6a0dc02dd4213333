// SPDX-License-Identifier: MIT
// The null platform with the autopilot at the keys: time moves one frame
// period per pump, so no frame ever waits, and the random source is a seeded
// generator, so the same run makes the same game.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "graphics/null_platform.h"
#include "rules/game_state.h"
#include "tools/autoplay/autopilot.h"

namespace kavrel::autoplay {

class AutoplayPlatform final : public NullPlatform {
 public:
  AutoplayPlatform(const GameState& state, const Autopilot& pilot, std::string folder,
                   std::uint32_t seed);

  // Run in the pump, when the frame has just reached the window.
  std::function<void()> on_frame_drawn;
  // Run in the pause, when the crash or boss-destroyed picture is on the window.
  std::function<void()> on_end_picture;

  int frames() const { return frames_; }

  void PumpEvents() override;
  bool KeyHeld(int virtualKey) override;
  float Random() override;
  void HoldEndPicture() override;
  void FrameStarted(win::DWORD) override { ++frames_; }

 private:
  const GameState& state_;
  const Autopilot& pilot_;
  std::mt19937 generator_;
  Keys keys_;
  int frames_ = 0;
};

}  // namespace kavrel::autoplay

// SPDX-License-Identifier: MIT
// A game platform that needs nobody at the keyboard and no screen: the keys
// come from the autopilot, time moves one frame period per pump so no frame
// ever waits, the random source is a seeded generator so the same run makes
// the same game, and the window is a 300 x 330 memory surface.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "graphics/game_platform.h"
#include "rules/game_state.h"
#include "tools/autoplay/autopilot.h"

namespace kavrel::autoplay {

class AutoplayPlatform final : public GamePlatform {
 public:
  AutoplayPlatform(const GameState& state, const Autopilot& pilot, std::string folder,
                   std::uint32_t seed);
  ~AutoplayPlatform() override;
  AutoplayPlatform(const AutoplayPlatform&) = delete;
  AutoplayPlatform& operator=(const AutoplayPlatform&) = delete;

  // Run in the pump, when the frame has just reached the window.
  std::function<void()> on_frame_drawn;
  // Run in the pause, when the crash or boss-destroyed picture is on the window.
  std::function<void()> on_end_picture;

  win::HDC window() const { return window_dc_; }
  int frames() const { return frames_; }

  win::DWORD Clock() override { return now_; }
  void PumpEvents() override;
  bool KeyHeld(int virtualKey) override;
  float Random() override;
  // Nobody listens to the pictures; the request is answered as played.
  std::int32_t PlaySoundFile(const std::string&) override { return 1; }
  win::HDC WindowDC() override { return window_dc_; }
  void ShowWindow() override {}
  std::string AppPath() override { return folder_; }
  void Pause() override;
  void FrameStarted(win::DWORD) override { ++frames_; }

 private:
  const GameState& state_;
  const Autopilot& pilot_;
  std::string folder_;
  std::mt19937 generator_;
  Keys keys_;
  win::DWORD now_ = 1000;
  int frames_ = 0;
  win::HDC window_dc_ = 0;
  win::HBITMAP window_bm_ = 0;
};

}  // namespace kavrel::autoplay

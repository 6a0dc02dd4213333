// SPDX-License-Identifier: MIT
// A game platform with nobody at it, beside the real one: the window is a
// 300 x 330 memory surface, the clock moves only when the pump runs, the
// pump runs no events, no key is held, the random source always gives 0,
// sounds and the end hold do nothing. Tests, benchmarks and the autopilot start
// from it and override what they need.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/game_platform.h"

namespace kavrel {

class NullPlatform : public GamePlatform {
 public:
  // Each pump moves the clock on by step milliseconds: one frame period
  // makes one pump a frame.
  explicit NullPlatform(std::string app_path, win::DWORD step = 10);
  ~NullPlatform() override;
  NullPlatform(const NullPlatform&) = delete;
  NullPlatform& operator=(const NullPlatform&) = delete;

  // The clock, open to whoever drives it.
  win::DWORD now = 1000;
  win::DWORD pump_step;

  // The memory surface standing in for the window, to read back what was drawn.
  win::HDC window() const { return window_dc_; }

  win::DWORD Clock() override { return now; }
  void PumpEvents() override { now += pump_step; }
  bool KeyHeld(int virtualKey) override;
  float Random() override { return 0.0f; }
  std::int32_t PlaySoundFile(const std::string& path) override;
  win::HDC WindowDC() override { return window_dc_; }
  void ShowWindow() override {}
  std::string AppPath() override { return app_path_; }
  void HoldEndPicture() override {}

 private:
  std::string app_path_;
  win::HDC window_dc_ = 0;
  win::HBITMAP window_bm_ = 0;
};

}  // namespace kavrel

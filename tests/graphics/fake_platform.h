// SPDX-License-Identifier: MIT
// A game platform for tests: the null platform's memory window, with a
// clock the test moves, a pump that counts and can run a handler, keys from
// a table, and sounds and end holds recorded.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/null_platform.h"

namespace kavrel::test {

class FakePlatform final : public NullPlatform {
 public:
  // Each pump lets a millisecond pass unless the test sets pump_step.
  explicit FakePlatform(std::string app_path) : NullPlatform(std::move(app_path), 1) {}

  // --- what the test sets
  // A handler run inside the pump, given the frame number (from 1).
  std::function<void(int frame)> on_pump;
  // Whether a key is held in the given frame.
  std::function<bool(int frame, int vk)> keys;
  std::function<void()> on_window_dc;
  std::function<void()> on_sound;
  std::function<void()> on_end_hold;
  bool keep_log = false;

  // --- what the test reads
  int frames = 0;  // frames started
  std::vector<win::DWORD> frame_starts;
  std::vector<int> pumps_in_frame;  // index 0 is frame 1
  int pump_depth = 0;
  int max_pump_depth = 0;
  std::vector<std::string> sounds;
  int end_holds = 0;
  int shows = 0;
  int games_started = 0;
  int games_ended = 0;
  std::vector<std::string> log;

  win::DWORD Clock() override;
  void PumpEvents() override;
  bool KeyHeld(int virtualKey) override;
  std::int32_t PlaySoundFile(const std::string& path) override;
  win::HDC WindowDC() override;
  void ShowWindow() override;
  void HoldEndPicture() override;
  void GameStarted() override { ++games_started; }
  void FrameStarted(win::DWORD start) override;
  void GameEnded() override { ++games_ended; }

 private:
  void Note(const std::string& what) {
    if (keep_log) log.push_back(what);
  }
};

}  // namespace kavrel::test

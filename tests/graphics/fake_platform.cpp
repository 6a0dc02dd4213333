// SPDX-License-Identifier: MIT
#include "tests/graphics/fake_platform.h"

#include <algorithm>

namespace kavrel::test {

win::DWORD FakePlatform::Clock() {
  Note("clock");
  return NullPlatform::Clock();
}

void FakePlatform::PumpEvents() {
  Note("pump");
  // Pumps before the first frame have no entry to count in and are left out.
  if (!pumps_in_frame.empty()) ++pumps_in_frame.back();
  ++pump_depth;
  max_pump_depth = std::max(max_pump_depth, pump_depth);
  // The depth is already raised here, so a handler that pumps again shows up as a max_pump_depth
  // of 2.
  if (on_pump) on_pump(frames);
  --pump_depth;
  NullPlatform::PumpEvents();
}

bool FakePlatform::KeyHeld(int virtualKey) {
  Note("key " + std::to_string(virtualKey));
  // With no key table set, no key is held.
  return keys && keys(frames, virtualKey);
}

std::int32_t FakePlatform::PlaySoundFile(const std::string& path) {
  Note("sound");
  sounds.push_back(path);
  if (on_sound) on_sound();
  return 1;
}

win::HDC FakePlatform::WindowDC() {
  Note("window dc");
  // Runs before the DC is returned, so a test can move the clock to make a drawing late.
  if (on_window_dc) on_window_dc();
  return NullPlatform::WindowDC();
}

void FakePlatform::ShowWindow() {
  Note("show");
  ++shows;
}

void FakePlatform::HoldEndPicture() {
  Note("end hold");
  ++end_holds;
  if (on_end_hold) on_end_hold();
}

void FakePlatform::FrameStarted(win::DWORD start) {
  Note("frame");
  ++frames;
  frame_starts.push_back(start);
  // Opens the new frame's count, which PumpEvents reaches through back().
  pumps_in_frame.push_back(0);
}

}  // namespace kavrel::test

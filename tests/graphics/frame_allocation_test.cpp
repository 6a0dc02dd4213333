// SPDX-License-Identifier: MIT
// A frame must not allocate: the game runs a hundred of them a second. This
// program counts every allocation made between the start of a game's first
// frame and its end, with the craft firing so that sound requests run too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <utility>

#include "graphics/graphics.h"
#include "graphics/null_platform.h"
#include "rules/frame_rules.h"
#include "rules/game_state.h"
#include "tests/graphics/test_sheets.h"
#include "tests/support/counting_allocator.h"

using test_support::allocations;
using test_support::counting;

namespace kavrel::test {
namespace {

// Records nothing that grows: a frame counter and a sound counter.
class QuietPlatform final : public NullPlatform {
 public:
  QuietPlatform(std::string folder, GameState& state)
      : NullPlatform(std::move(folder), 1), state_(state) {}

  int frames = 0;
  int sounds = 0;

  void PumpEvents() override {
    NullPlatform::PumpEvents();
    state_.AlienY1 = -100;  // keeps the game going until Escape
  }
  bool KeyHeld(int vk) override {
    return vk == vkey::kSpace || (vk == vkey::kEscape && frames == 300);
  }
  float Random() override { return 0.5f; }
  std::int32_t PlaySoundFile(const std::string&) override { return ++sounds; }
  void HoldEndPicture() override { counting = false; }
  void FrameStarted(win::DWORD) override {
    if (++frames == 1) counting = true;
  }

 private:
  GameState& state_;
};

TEST(FrameAllocation, FramesAllocateNothing) {
  // A long folder name, so that no short-string buffer hides a sound path.
  TempFolder folder("kavrel frames with a folder name longer than any short string");
  WriteSheets(folder.path(), Sheets{});
  GameState state{};
  QuietPlatform platform(folder.str(), state);
  NewGame(state, platform);
  counting = false;

  EXPECT_EQ(platform.frames, 300);
  EXPECT_GT(platform.sounds, 5);
  EXPECT_EQ(allocations, 0);
  ReleaseSurfaces(state);
}

}  // namespace
}  // namespace kavrel::test

// SPDX-License-Identifier: MIT
// The key state as GetAsyncKeyState reports it, and the millisecond clock.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/winapi/key_state.h"
#include "platform/winapi/winapi.h"

namespace win {
namespace {

bool Held(int key) { return GetAsyncKeyState(key) < 0; }

TEST(Keys, HeldFromDownToUpWithBit15) {
  ReleaseAllKeys();
  EXPECT_EQ(GetAsyncKeyState(VK_LEFT), 0);
  NoteKeyDown(VK_LEFT);
  EXPECT_EQ(static_cast<std::uint16_t>(GetAsyncKeyState(VK_LEFT)) & 0x8000u, 0x8000u);
  EXPECT_FALSE(Held(VK_RIGHT));
  NoteKeyDown(VK_SPACE);
  NoteKeyUp(VK_LEFT);
  EXPECT_FALSE(Held(VK_LEFT));
  EXPECT_TRUE(Held(VK_SPACE));
  ReleaseAllKeys();
}

TEST(Keys, LosingTheKeyboardReleasesEveryKey) {
  for (const int key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_SPACE, VK_ESCAPE}) NoteKeyDown(key);
  ReleaseAllKeys();
  for (const int key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_SPACE, VK_ESCAPE}) {
    EXPECT_FALSE(Held(key)) << key;
  }
}

TEST(Keys, CodesOutsideTheKeyRangeAreNeverHeld) {
  for (const int key : {-1, 0, 256, 0x10000, INT32_MIN}) {
    NoteKeyDown(key);
    EXPECT_EQ(GetAsyncKeyState(key), 0) << key;
  }
  NoteKeyDown(255);
  EXPECT_TRUE(Held(255));
  ReleaseAllKeys();
}

TEST(Clock, IsTheMonotonicClockInMilliseconds) {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  using std::chrono::steady_clock;
  const auto ms = [](steady_clock::time_point t) {
    return static_cast<DWORD>(duration_cast<milliseconds>(t.time_since_epoch()).count());
  };
  const DWORD before = ms(steady_clock::now());
  const DWORD now = timeGetTime();
  const DWORD after = ms(steady_clock::now());
  // Unsigned differences, as the frame loop takes them, so that a wrap of
  // the 32-bit count in between changes nothing.
  EXPECT_LE(static_cast<DWORD>(now - before), static_cast<DWORD>(after - before));
}

}  // namespace
}  // namespace win

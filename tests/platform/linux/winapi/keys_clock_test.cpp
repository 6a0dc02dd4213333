// SPDX-License-Identifier: MIT
// The key state as GetAsyncKeyState reports it, and the millisecond clock.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/linux/winapi/key_state.h"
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

// Whoever holds a key, the keyboard or a pad, it stays held until every one
// of them has let go; releasing one source touches no other.
TEST(Keys, HeldUntilKeyboardAndEveryPadHaveLetGo) {
  ReleaseAllKeys();
  NoteKeyDown(VK_LEFT);
  NotePadKey(0, VK_LEFT, true);
  NoteKeyUp(VK_LEFT);
  EXPECT_TRUE(Held(VK_LEFT)) << "the pad still holds it";
  NotePadKey(0, VK_LEFT, false);
  EXPECT_FALSE(Held(VK_LEFT));

  NotePadKey(0, VK_SPACE, true);
  NoteKeyDown(VK_SPACE);
  NotePadKey(0, VK_SPACE, false);
  EXPECT_TRUE(Held(VK_SPACE)) << "the key still holds it";
  NoteKeyUp(VK_SPACE);
  EXPECT_FALSE(Held(VK_SPACE));

  NotePadKey(0, VK_UP, true);
  NotePadKey(kPadSlots - 1, VK_UP, true);
  ReleasePad(0);
  EXPECT_TRUE(Held(VK_UP)) << "the other pad still holds it";
  ReleasePad(kPadSlots - 1);
  EXPECT_FALSE(Held(VK_UP));
}

TEST(Keys, LosingTheKeyboardLeavesThePadsKeysHeld) {
  NoteKeyDown(VK_RIGHT);
  NotePadKey(3, VK_DOWN, true);
  ReleaseAllKeys();
  EXPECT_FALSE(Held(VK_RIGHT));
  EXPECT_TRUE(Held(VK_DOWN));
  ReleasePad(3);
  EXPECT_FALSE(Held(VK_DOWN));
}

TEST(Keys, PadSlotsOutsideTheirRangeHoldNothing) {
  for (const int slot : {-1, kPadSlots, 64, INT32_MIN}) {
    NotePadKey(slot, VK_LEFT, true);
    EXPECT_FALSE(Held(VK_LEFT)) << slot;
    ReleasePad(slot);
  }
  NotePadKey(0, 0x10000, true);  // nor do key codes outside theirs
  EXPECT_EQ(GetAsyncKeyState(0x10000), 0);
  ReleasePad(0);
}

// The keyboard read back when the program gets it again: the keys it lists
// take the state read, as the keyboard's share only; others stay as they are.
TEST(Keys, KeyboardReadingSetsTheKeyboardsShareOfTheKeysItLists) {
  ReleaseAllKeys();
  NoteKeyDown(VK_ESCAPE);  // held, not listed below
  NoteKeyDown(VK_UP);      // held, read as up
  NotePadKey(1, VK_DOWN, true);
  const KeyReading reading[] = {
      {VK_LEFT, true}, {VK_UP, false}, {VK_DOWN, false}, {VK_SPACE, true}, {0x10000, true}};
  NoteKeyboard(reading);
  EXPECT_TRUE(Held(VK_LEFT));
  EXPECT_TRUE(Held(VK_SPACE));
  EXPECT_FALSE(Held(VK_UP));
  EXPECT_TRUE(Held(VK_DOWN)) << "the pad's share is not the keyboard's to clear";
  EXPECT_TRUE(Held(VK_ESCAPE));
  EXPECT_FALSE(Held(VK_RIGHT));
  // What was read is released by the key's own release, as a pressed key is.
  NoteKeyUp(VK_LEFT);
  EXPECT_FALSE(Held(VK_LEFT));
  ReleaseAllKeys();
  ReleasePad(1);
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

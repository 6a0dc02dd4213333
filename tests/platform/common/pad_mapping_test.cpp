// SPDX-License-Identifier: MIT
// The one mapping of a pad to the game's keys, whichever library read it.
#include "platform/common/pad_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/winapi/winapi.h"

namespace common {
namespace {

// Keeps the order in which KeysOf lists its keys, so the comparisons below check order as well as
// content: left and down together must come out as VK_LEFT, then VK_DOWN.
std::vector<int> HeldOf(const PadReading& reading) {
  std::vector<int> held;
  for (const PadKey& key : KeysOf(reading)) {
    if (key.held) held.push_back(key.virtual_key);
  }
  return held;
}

TEST(PadMapping, EachControlGivesItsKeyAndTheStickOnlyBeyondItsDeadZone) {
  struct Case {
    std::string what;
    PadReading reading;
    std::vector<int> keys;  // in the order left, right, up, down, space, escape
  };
  using namespace win;
  // The zone is exclusive: a stick at exactly -edge or edge gives nothing, one step further gives
  // the key. These cases follow the constant if it is tuned, but the fixed readings do not: -3000
  // must stay inside the zone and -30000 outside it.
  constexpr int edge = kStickDeadZone;
  // The stick's y grows downwards, so a negative y is up and a positive one is down.
  const auto stick = [](int x, int y) {
    PadReading r;
    r.stick_x = x;
    r.stick_y = y;
    return r;
  };
  // A direction held on the d-pad and the stick at once is still one key, so VK_LEFT is expected
  // once and not twice.
  const std::vector<Case> cases = {
      {"at rest", {}, {}},
      {"d-pad left", {.dpad_left = true}, {VK_LEFT}},
      {"d-pad right", {.dpad_right = true}, {VK_RIGHT}},
      {"d-pad up", {.dpad_up = true}, {VK_UP}},
      {"d-pad down", {.dpad_down = true}, {VK_DOWN}},
      {"south", {.south = true}, {VK_SPACE}},
      {"back", {.back = true}, {VK_ESCAPE}},
      {"d-pad and stick the same way", {.dpad_left = true, .stick_x = -32768}, {VK_LEFT}},
      {"stick full left", stick(-32768, 0), {VK_LEFT}},
      {"stick full right", stick(32767, 0), {VK_RIGHT}},
      {"stick full up", stick(0, -32768), {VK_UP}},
      {"stick full down", stick(0, 32767), {VK_DOWN}},
      {"stick at the dead zone's edges", stick(-edge, edge), {}},
      {"stick just beyond them", stick(-edge - 1, edge + 1), {VK_LEFT, VK_DOWN}},
      {"stick beyond on one axis only", stick(edge + 1, -edge), {VK_RIGHT}},
      {"stick up and left", stick(-30000, -30000), {VK_LEFT, VK_UP}},
      {"stick that does not centre exactly", stick(-3000, 2500), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(HeldOf(c.reading), c.keys) << c.what;
}

// A reading says what the slot holds now: what it no longer holds is let
// go, and another slot's keys stay as they are.
TEST(PadMapping, ASlotHoldsExactlyItsLastReading) {
  // Space is held by both slots at first, which lets the steps below tell a key dropped by one
  // slot from a key that nobody holds.
  PadKeyState keys;
  keys.Note(0, {.dpad_right = true, .south = true});
  keys.Note(1, {.south = true});
  EXPECT_TRUE(keys.Held(win::VK_RIGHT));
  // The new reading replaces all of slot 0: right and south are not in it, so they go without a
  // Release call, and space now rests on slot 1 alone.
  keys.Note(0, {.back = true});
  EXPECT_FALSE(keys.Held(win::VK_RIGHT));
  EXPECT_TRUE(keys.Held(win::VK_ESCAPE));
  EXPECT_TRUE(keys.Held(win::VK_SPACE)) << "slot 1 still holds it";
  keys.Release(1);
  EXPECT_FALSE(keys.Held(win::VK_SPACE));
  keys.Release(0);
  EXPECT_FALSE(keys.Held(win::VK_ESCAPE));
}

TEST(PadMapping, SlotsAndKeysOutsideTheirRangeHoldNothing) {
  PadKeyState keys;
  // kPadSlots is the first number past the last slot; a reading for such a slot must be dropped
  // and not land in a neighbouring one.
  for (const int slot : {-1, kPadSlots, 64}) {
    keys.Note(slot, {.dpad_up = true});
    EXPECT_FALSE(keys.Held(win::VK_UP)) << slot;
  }
  // Slot 0 is a valid slot, so only the key code is out of range here. Held is asked with the same
  // bad code and must answer false too.
  for (const int key : {0, -1, 256}) {
    keys.NoteKey(0, key, true);
    EXPECT_FALSE(keys.Held(key)) << key;
  }
}

}  // namespace
}  // namespace common

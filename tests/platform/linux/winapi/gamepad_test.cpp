// SPDX-License-Identifier: MIT
// Gamepads played through SDL's virtual joystick: what each control gives the
// key state, the stick's dead zone, pads coming and going, Start and rumble.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/linux/winapi/gamepads.h"
#include "platform/linux/winapi/key_state.h"
#include "platform/winapi/winapi.h"
#include "tests/platform/linux/winapi/virtual_gamepad.h"
#include "tests/platform/linux/winapi/wait_for.h"

namespace win {
namespace {

using testing::VirtualGamepad;

constexpr int kGameKeys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_SPACE, VK_ESCAPE};

// The game keys held now, in the order above.
std::vector<int> HeldKeys() {
  std::vector<int> held;
  for (const int key : kGameKeys) {
    if (GetAsyncKeyState(key) < 0) held.push_back(key);
  }
  return held;
}

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseAllKeys();
    ASSERT_TRUE(pads::Start());
    pads::Poll(nullptr);
  }
  void TearDown() override {
    pads::Stop();
    ReleaseAllKeys();
  }

  int Poll() {
    return pads::Poll([this](bool down) { starts.push_back(down); });
  }

  std::vector<bool> starts;  // Start pressed (true) and released (false), in order
};

struct MappingRow {
  std::string what;
  std::function<void(VirtualGamepad&)> lean;
  std::vector<int> keys;
};

TEST_F(GamepadTest, EachControlHoldsItsKeyWhileItIsHeld) {
  using V = VirtualGamepad;
  const auto button = [](SDL_GameControllerButton b) {
    return [b](V& pad) { pad.Button(b, true); };
  };
  const std::vector<MappingRow> rows = {
      {"d-pad left", button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), {VK_LEFT}},
      {"d-pad right", button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), {VK_RIGHT}},
      {"d-pad up", button(SDL_CONTROLLER_BUTTON_DPAD_UP), {VK_UP}},
      {"d-pad down", button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), {VK_DOWN}},
      {"stick left", [](V& pad) { pad.Stick(-32768, 0); }, {VK_LEFT}},
      {"stick right", [](V& pad) { pad.Stick(32767, 0); }, {VK_RIGHT}},
      {"stick up", [](V& pad) { pad.Stick(0, -32768); }, {VK_UP}},
      {"stick down", [](V& pad) { pad.Stick(0, 32767); }, {VK_DOWN}},
      {"stick up and left", [](V& pad) { pad.Stick(-30000, -30000); }, {VK_LEFT, VK_UP}},
      {"south button", button(SDL_CONTROLLER_BUTTON_A), {VK_SPACE}},
      {"back button", button(SDL_CONTROLLER_BUTTON_BACK), {VK_ESCAPE}},
      {"east button", button(SDL_CONTROLLER_BUTTON_B), {}},
      {"start button", button(SDL_CONTROLLER_BUTTON_START), {}},
      {"right stick", [](V& pad) { pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, -32768); }, {}},
  };
  for (const MappingRow& row : rows) {
    VirtualGamepad pad;
    ASSERT_TRUE(pad.attached());
    EXPECT_EQ(Poll(), 1) << row.what;
    EXPECT_EQ(HeldKeys(), std::vector<int>{}) << row.what << ": a pad at rest holds nothing";
    row.lean(pad);
    Poll();
    EXPECT_EQ(HeldKeys(), row.keys) << row.what;
    pad.Unplug();
    Poll();
  }
}

TEST_F(GamepadTest, LettingGoOfAControlReleasesItsKey) {
  VirtualGamepad pad;
  Poll();
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  pad.Stick(0, 32767);
  Poll();
  EXPECT_EQ(HeldKeys(), (std::vector<int>{VK_RIGHT, VK_DOWN, VK_SPACE}));
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  pad.Stick(0, 0);
  Poll();
  EXPECT_EQ(HeldKeys(), std::vector<int>{VK_RIGHT});
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  Poll();
  EXPECT_EQ(HeldKeys(), std::vector<int>{});
}

// A quarter of the stick's travel leans it no arrow; a step further does.
TEST_F(GamepadTest, TheStickSteersOnlyBeyondItsDeadZone) {
  struct Case {
    int x, y;
    std::vector<int> keys;
  };
  constexpr int edge = pads::kStickDeadZone;
  const Case cases[] = {
      {0, 0, {}},
      {-edge, 0, {}},
      {edge, 0, {}},
      {0, -edge, {}},
      {0, edge, {}},
      {-edge, edge, {}},
      {-edge - 1, 0, {VK_LEFT}},
      {edge + 1, 0, {VK_RIGHT}},
      {0, -edge - 1, {VK_UP}},
      {0, edge + 1, {VK_DOWN}},
      {edge + 1, -edge, {VK_RIGHT}},  // the other axis still at rest
      {-3000, -3000, {}},             // a stick that does not centre exactly
  };
  VirtualGamepad pad;
  Poll();
  for (const Case& c : cases) {
    pad.Stick(c.x, c.y);
    Poll();
    EXPECT_EQ(HeldKeys(), c.keys) << c.x << ", " << c.y;
  }
}

TEST_F(GamepadTest, AKeyAndAButtonHoldTogetherUntilBothAreReleased) {
  VirtualGamepad pad;
  Poll();
  NoteKeyDown(VK_LEFT);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  Poll();
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  Poll();
  EXPECT_EQ(HeldKeys(), std::vector<int>{VK_LEFT}) << "the key still holds it";
  NoteKeyUp(VK_LEFT);
  EXPECT_EQ(HeldKeys(), std::vector<int>{});

  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Poll();
  NoteKeyDown(VK_SPACE);
  NoteKeyUp(VK_SPACE);
  EXPECT_EQ(HeldKeys(), std::vector<int>{VK_SPACE}) << "the button still holds it";
  Poll();
  EXPECT_EQ(HeldKeys(), std::vector<int>{VK_SPACE}) << "and goes on holding it";
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  Poll();
  EXPECT_EQ(HeldKeys(), std::vector<int>{});
}

TEST_F(GamepadTest, PadsComeAndGoWhileTheProgramRuns) {
  EXPECT_EQ(Poll(), 0);
  VirtualGamepad first;
  EXPECT_EQ(Poll(), 1);
  first.Stick(-32768, 0);
  first.Button(SDL_CONTROLLER_BUTTON_A, true);
  VirtualGamepad second;
  EXPECT_EQ(Poll(), 2);
  second.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  second.Button(SDL_CONTROLLER_BUTTON_A, true);
  Poll();
  EXPECT_EQ(HeldKeys(), (std::vector<int>{VK_LEFT, VK_UP, VK_SPACE}));

  // Pulled out while held: what it held is let go, the other pad's is not.
  first.Unplug();
  EXPECT_EQ(Poll(), 1);
  EXPECT_EQ(HeldKeys(), (std::vector<int>{VK_UP, VK_SPACE}));
  second.Unplug();
  EXPECT_EQ(Poll(), 0);
  EXPECT_EQ(HeldKeys(), std::vector<int>{});

  // A pad plugged in again plays as before.
  VirtualGamepad again;
  EXPECT_EQ(Poll(), 1);
  again.Button(SDL_CONTROLLER_BUTTON_BACK, true);
  Poll();
  EXPECT_EQ(HeldKeys(), std::vector<int>{VK_ESCAPE});
}

// The pump starts SDL on a thread of its own and then reads the pads on its
// own thread; Stop and Start again take SDL back to the start SetUp made.
TEST_F(GamepadTest, PadsPlayAsWellAfterAStartBegunOnAThreadOfItsOwn) {
  pads::Stop();
  pads::StartAhead();
  pads::StartAhead();  // one start, however often it is asked for
  ASSERT_TRUE(pads::Start());
  ASSERT_TRUE(pads::Start());
  VirtualGamepad pad;
  EXPECT_EQ(Poll(), 1);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Poll();
  EXPECT_EQ(HeldKeys(), std::vector<int>{VK_SPACE});
  pads::Stop();
  pads::StartAhead();
  pads::Stop();  // waits for the start it was begun
  EXPECT_EQ(HeldKeys(), std::vector<int>{});
  ASSERT_TRUE(pads::Start());
}

TEST_F(GamepadTest, AKeyboardKeyOutlivesThePadThatAlsoHeldIt) {
  VirtualGamepad pad;
  Poll();
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  Poll();
  NoteKeyDown(VK_DOWN);
  pad.Unplug();
  Poll();
  EXPECT_EQ(HeldKeys(), std::vector<int>{VK_DOWN});
}

TEST_F(GamepadTest, StartIsHeardAsEachPressAndRelease) {
  VirtualGamepad pad;
  Poll();
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  Poll();
  EXPECT_EQ(starts, std::vector<bool>{true});
  Poll();
  EXPECT_EQ(starts, std::vector<bool>{true}) << "held is not pressed again";
  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
  Poll();
  EXPECT_EQ(starts, (std::vector<bool>{true, false}));
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  Poll();
  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
  Poll();
  EXPECT_EQ(starts, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(HeldKeys(), std::vector<int>{}) << "Start holds no key of its own";
  for (const auto other : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_BACK,
                           SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_B}) {
    pad.Button(other, true);
    Poll();
    pad.Button(other, false);
    Poll();
  }
  EXPECT_EQ(starts.size(), 4u) << "no other button is Start";
}

TEST_F(GamepadTest, RumbleShakesThePadsThatHaveMotors) {
  RumbleGamepads(40000, 300);  // no pad: nothing, and no harm
  VirtualGamepad with_motors(true);
  VirtualGamepad without_motors(false, "Kavrel pad without motors");
  ASSERT_EQ(Poll(), 2);
  RumbleGamepads(40000, 300);
  ASSERT_FALSE(with_motors.rumbles.empty());
  EXPECT_EQ(with_motors.rumbles.front().low, 40000);
  EXPECT_EQ(with_motors.rumbles.front().high, 40000);
  // SDL stops the motors itself once the time is up, as it looks at the pads.
  EXPECT_TRUE(testing::WaitFor([&] {
    Poll();
    const auto& last = with_motors.rumbles.back();
    return last.low == 0 && last.high == 0;
  }));
}

}  // namespace
}  // namespace win

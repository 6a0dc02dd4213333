// SPDX-License-Identifier: MIT
// The XInput pads against a fake XInput: a table of the pads' states frame
// by frame, what the slots hold and when Start goes, how often an empty
// slot is asked, and the rumble's motors.
#include "platform/win32/winapi/xinput_pads.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace win::pads {
namespace {

// What the fake's slots hold, which of them are asked, and what it was told.
struct FakeXInput {
  std::array<bool, XUSER_MAX_COUNT> connected{};
  std::array<XINPUT_GAMEPAD, XUSER_MAX_COUNT> pads{};
  std::array<int, XUSER_MAX_COUNT> asks{};
  std::vector<std::string> motors;  // "user:left,right"
};
FakeXInput g_fake;

DWORD WINAPI FakeGetState(DWORD user, XINPUT_STATE* state) {
  if (user >= XUSER_MAX_COUNT) return ERROR_BAD_ARGUMENTS;
  ++g_fake.asks[user];
  if (!g_fake.connected[user]) return ERROR_DEVICE_NOT_CONNECTED;
  *state = XINPUT_STATE{};
  state->Gamepad = g_fake.pads[user];
  return ERROR_SUCCESS;
}

DWORD WINAPI FakeSetState(DWORD user, XINPUT_VIBRATION* vibration) {
  g_fake.motors.push_back(std::to_string(user) + ":" + std::to_string(vibration->wLeftMotorSpeed) +
                          "," + std::to_string(vibration->wRightMotorSpeed));
  return g_fake.connected[user] ? ERROR_SUCCESS : ERROR_DEVICE_NOT_CONNECTED;
}

class XInputPadsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_fake = FakeXInput{}; }

  std::vector<int> Held() const {
    std::vector<int> held;
    for (const int key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_SPACE, VK_ESCAPE}) {
      if (keys.Held(key)) held.push_back(key);
    }
    return held;
  }

  int Poll(std::uint32_t now) {
    return pads.Poll(now, [this](bool down) { starts.push_back(down); });
  }

  common::PadKeyState keys;
  XInputPads pads{XInputFunctions{&FakeGetState, &FakeSetState}, keys};
  std::vector<bool> starts;
};

XINPUT_GAMEPAD Pad(WORD buttons, SHORT x = 0, SHORT y = 0) {
  XINPUT_GAMEPAD pad{};
  pad.wButtons = buttons;
  pad.sThumbLX = x;
  pad.sThumbLY = y;
  return pad;
}

// One row is one frame, 10 ms after the one before: slot 0's pad (or none),
// then the keys held and the Start presses heard since the frame before.
TEST_F(XInputPadsTest, FrameByFrameThePadHoldsWhatItsControlsSay) {
  struct Frame {
    std::string what;
    bool connected;
    XINPUT_GAMEPAD pad;
    std::vector<int> held;
    std::vector<bool> starts;
  };
  constexpr SHORT edge = common::kStickDeadZone;
  const std::vector<Frame> frames = {
      {"at rest", true, Pad(0), {}, {}},
      {"d-pad left", true, Pad(XINPUT_GAMEPAD_DPAD_LEFT), {VK_LEFT}, {}},
      {"d-pad right and up",
       true,
       Pad(XINPUT_GAMEPAD_DPAD_RIGHT | XINPUT_GAMEPAD_DPAD_UP),
       {VK_RIGHT, VK_UP},
       {}},
      {"d-pad down", true, Pad(XINPUT_GAMEPAD_DPAD_DOWN), {VK_DOWN}, {}},
      {"stick at the dead zone's edges", true, Pad(0, -edge, edge), {}, {}},
      {"stick just beyond, upwards on XInput",
       true,
       Pad(0, -edge - 1, edge + 1),
       {VK_LEFT, VK_UP},
       {}},
      {"stick full down", true, Pad(0, 0, -32768), {VK_DOWN}, {}},
      {"stick full right", true, Pad(0, 32767, 0), {VK_RIGHT}, {}},
      {"A fires", true, Pad(XINPUT_GAMEPAD_A), {VK_SPACE}, {}},
      {"Back is Escape", true, Pad(XINPUT_GAMEPAD_BACK), {VK_ESCAPE}, {}},
      {"B, X, Y, shoulders and right stick are nothing",
       true,
       [] {
         XINPUT_GAMEPAD pad = Pad(XINPUT_GAMEPAD_B | XINPUT_GAMEPAD_X | XINPUT_GAMEPAD_Y |
                                  XINPUT_GAMEPAD_LEFT_SHOULDER | XINPUT_GAMEPAD_RIGHT_SHOULDER);
         pad.sThumbRX = -32768;
         pad.bLeftTrigger = 255;
         return pad;
       }(),
       {},
       {}},
      {"Start pressed", true, Pad(XINPUT_GAMEPAD_START), {}, {true}},
      {"Start still held: no second press",
       true,
       Pad(XINPUT_GAMEPAD_START | XINPUT_GAMEPAD_A),
       {VK_SPACE},
       {}},
      {"Start let go", true, Pad(XINPUT_GAMEPAD_A), {VK_SPACE}, {false}},
      {"pulled out while steering and firing", false, Pad(0), {}, {}},
  };
  std::uint32_t now = 5000;
  for (const Frame& frame : frames) {
    g_fake.connected[0] = frame.connected;
    g_fake.pads[0] = frame.pad;
    starts.clear();
    EXPECT_EQ(Poll(now), frame.connected ? 1 : 0) << frame.what;
    EXPECT_EQ(Held(), frame.held) << frame.what;
    EXPECT_EQ(starts, frame.starts) << frame.what;
    now += 10;
  }
}

// XInput has no plug event: an empty slot is asked again about once a
// second, a connected one at every look.
TEST_F(XInputPadsTest, AnEmptySlotIsAskedOnceASecondAndFoundWhenItFills) {
  g_fake.connected[2] = true;
  std::uint32_t now = 0xFFFFF000u;  // the clock wraps on the way
  EXPECT_EQ(Poll(now), 1);
  EXPECT_EQ(g_fake.asks, (std::array<int, 4>{1, 1, 1, 1}));
  for (int frame = 1; frame < 300; ++frame) Poll(now + 10 * frame);
  EXPECT_EQ(g_fake.asks[2], 300) << "the connected slot, at every look";
  for (const int user : {0, 1, 3}) EXPECT_EQ(g_fake.asks[user], 3) << user;

  // A pad plugged into slot 1 is seen at its next ask, within a second.
  now += 3000;
  Poll(now);
  g_fake.connected[1] = true;
  g_fake.pads[1] = Pad(XINPUT_GAMEPAD_DPAD_UP);
  EXPECT_EQ(Poll(now + 10), 1) << "not asked yet";
  EXPECT_FALSE(keys.Held(VK_UP));
  EXPECT_EQ(Poll(now + XInputPads::kEmptySlotMs), 2);
  EXPECT_TRUE(keys.Held(VK_UP));

  // Pulled out, then plugged in again: found once more.
  g_fake.connected[1] = false;
  EXPECT_EQ(Poll(now + 2000), 1);
  EXPECT_FALSE(keys.Held(VK_UP));
  g_fake.connected[1] = true;
  EXPECT_EQ(Poll(now + 2000 + XInputPads::kEmptySlotMs), 2);
  EXPECT_TRUE(keys.Held(VK_UP));
}

// A wait with nothing else to wake it for sleeps until the next ask: none
// while a pad is connected, else until the first empty slot is due.
TEST_F(XInputPadsTest, TheNextAskIsDueWhenTheFirstEmptySlotIs) {
  const std::uint32_t now = 0xFFFFFF00u;  // the clock wraps on the way
  EXPECT_EQ(pads.UntilNextAsk(now), 0u) << "never asked";
  Poll(now);
  EXPECT_EQ(pads.UntilNextAsk(now), XInputPads::kEmptySlotMs);
  EXPECT_EQ(pads.UntilNextAsk(now + 400), XInputPads::kEmptySlotMs - 400);
  EXPECT_EQ(pads.UntilNextAsk(now + XInputPads::kEmptySlotMs), 0u);
  EXPECT_EQ(pads.UntilNextAsk(now + XInputPads::kEmptySlotMs + 50), 0u) << "overdue";

  // Slot 1 filled and emptied later: the others are due first.
  g_fake.connected[1] = true;
  Poll(now + XInputPads::kEmptySlotMs);
  EXPECT_EQ(pads.UntilNextAsk(now + XInputPads::kEmptySlotMs + 10), 0u) << "a pad connected";
  g_fake.connected[1] = false;
  Poll(now + XInputPads::kEmptySlotMs + 300);
  EXPECT_EQ(pads.UntilNextAsk(now + XInputPads::kEmptySlotMs + 300), 700u);
  Poll(now + 2 * XInputPads::kEmptySlotMs);
  EXPECT_EQ(pads.UntilNextAsk(now + 2 * XInputPads::kEmptySlotMs), 300u) << "slot 1's ask";
}

// Two pads hold a key together: it stays held until both have let it go,
// and pulling one out leaves the other's keys alone.
TEST_F(XInputPadsTest, APadLettingGoLeavesTheOtherPadsKeys) {
  g_fake.connected = {true, true, false, false};
  g_fake.pads[0] = Pad(XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_DPAD_LEFT);
  g_fake.pads[1] = Pad(XINPUT_GAMEPAD_A);
  Poll(100);
  g_fake.pads[1] = Pad(0);
  Poll(110);
  EXPECT_EQ(Held(), (std::vector<int>{VK_LEFT, VK_SPACE}));
  g_fake.pads[1] = Pad(XINPUT_GAMEPAD_A);
  g_fake.connected[0] = false;
  Poll(120);
  EXPECT_EQ(Held(), std::vector<int>{VK_SPACE});
}

TEST_F(XInputPadsTest, RumbleShakesEveryConnectedPadAndStopsWhenItsTimeIsOver) {
  pads.Rumble(40000, 250, 0);
  EXPECT_TRUE(g_fake.motors.empty()) << "no pad, no rumble";

  g_fake.connected = {true, false, false, true};
  Poll(1000);
  pads.Rumble(40000, 250, 1000);
  EXPECT_EQ(g_fake.motors, (std::vector<std::string>{"0:40000,40000", "3:40000,40000"}));
  Poll(1240);
  EXPECT_EQ(g_fake.motors.size(), 2u) << "still shaking";
  Poll(1250);
  EXPECT_EQ(g_fake.motors,
            (std::vector<std::string>{"0:40000,40000", "3:40000,40000", "0:0,0", "3:0,0"}));
  Poll(1260);
  EXPECT_EQ(g_fake.motors.size(), 4u) << "stopped once";

  // Pulled out while shaking: a pad plugged in later is not stopped for it.
  pads.Rumble(40000, 250, 2000);
  g_fake.connected[3] = false;
  Poll(2010);
  g_fake.motors.clear();
  pads.StopRumble();
  EXPECT_EQ(g_fake.motors, std::vector<std::string>{"0:0,0"});
}

}  // namespace
}  // namespace win::pads

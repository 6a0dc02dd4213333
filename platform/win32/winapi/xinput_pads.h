// SPDX-License-Identifier: MIT
// The gamepads through XInput, which has no events: each look asks the
// pads for their state. Asking a slot with no pad in it costs a good deal
// of time on Windows, so the connected slots are asked at every look and
// the empty ones about once a second, which finds a pad plugged in with no
// more than that delay. What a pad holds goes into a PadKeyState, which
// the key state adds to the keyboard's.
#pragma once

// Keep this order: winapi.h (through handles.h) before <windows.h>.
#include "platform/win32/winapi/handles.h"

#include <xinput.h>

#include <array>
#include <cstdint>
#include <functional>

#include "platform/common/pad_mapping.h"

namespace win::pads {

// The two functions of XInput the game uses: the real ones, or a test's.
struct XInputFunctions {
  DWORD(WINAPI* get_state)(DWORD user, XINPUT_STATE* state) = nullptr;
  DWORD(WINAPI* set_state)(DWORD user, XINPUT_VIBRATION* vibration) = nullptr;
};

// xinput1_4.dll, or else xinput9_1_0.dll, from the system folder and from
// nowhere else, so that a DLL put beside the game is never loaded. Both
// null when neither is there.
XInputFunctions LoadXInput();

// XInput's stick counts upwards; the reading counts as the screen does.
common::PadReading ReadingOf(const XINPUT_GAMEPAD& pad);

class XInputPads {
 public:
  static constexpr std::uint32_t kEmptySlotMs = 1000;

  XInputPads(XInputFunctions xinput, common::PadKeyState& keys);

  // Asks the slots that are due; now is a millisecond clock, read as
  // signed differences so that its wrap does no harm. on_start hears each
  // press (true) and release (false) of a pad's Start button. Gives the
  // number of pads connected.
  int Poll(std::uint32_t now, const std::function<void(bool down)>& on_start);

  // How long after now a Poll next has something to ask: 0 while a pad is
  // connected (it is asked at every look), else until the first empty slot
  // is due, so that a caller with nothing else to wake it for can sleep
  // that long.
  std::uint32_t UntilNextAsk(std::uint32_t now) const;

  // Both motors of every connected pad at the strength given, until the
  // first look after the milliseconds are over.
  void Rumble(std::uint16_t strength, std::uint32_t milliseconds, std::uint32_t now);

  // Stops every motor still running.
  void StopRumble();

 private:
  struct Slot {
    bool connected = false;
    bool start = false;
    bool rumbling = false;
    bool asked = false;  // the first look asks every slot
    std::uint32_t next_ask = 0;
    std::uint32_t rumble_until = 0;
  };

  void Look(DWORD user, std::uint32_t now, const std::function<void(bool down)>& on_start);
  void SetMotors(DWORD user, std::uint16_t strength);

  XInputFunctions xinput_;
  common::PadKeyState& keys_;
  std::array<Slot, XUSER_MAX_COUNT> slots_{};
};

}  // namespace win::pads

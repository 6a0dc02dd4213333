// SPDX-License-Identifier: MIT
#include "platform/win32/winapi/xinput_pads.h"

#include <algorithm>

namespace win::pads {
namespace {

// Asks the XInput slots for their state and turns it into key readings in the shared PadKeyState.
// Poll runs Look on each slot; Look notes whether a pad is there, reports changes of Start and
// ends a rumble whose time is over, so what Rumble starts runs on until a later Poll or
// StopRumble. Times are compared by the sign of their wrapped difference: now 5 against when
// 0xFFFFFFFB gives 10, so it is due.
bool Due(std::uint32_t now, std::uint32_t when) {
  return static_cast<std::int32_t>(now - when) >= 0;
}

template <class Function>
Function Entry(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

XInputFunctions LoadXInput() {
  for (const wchar_t* name : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
    HMODULE module = ::LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) continue;
    XInputFunctions functions;
    functions.get_state = Entry<decltype(functions.get_state)>(module, "XInputGetState");
    functions.set_state = Entry<decltype(functions.set_state)>(module, "XInputSetState");
    // A library lacking either function is freed and the next one tried; the one chosen stays
    // loaded, since the pointers lead into it.
    if (functions.get_state != nullptr && functions.set_state != nullptr) return functions;
    ::FreeLibrary(module);
  }
  return {};
}

common::PadReading ReadingOf(const XINPUT_GAMEPAD& pad) {
  const auto held = [&](WORD button) { return (pad.wButtons & button) != 0; };
  common::PadReading reading;
  reading.dpad_left = held(XINPUT_GAMEPAD_DPAD_LEFT);
  reading.dpad_right = held(XINPUT_GAMEPAD_DPAD_RIGHT);
  reading.dpad_up = held(XINPUT_GAMEPAD_DPAD_UP);
  reading.dpad_down = held(XINPUT_GAMEPAD_DPAD_DOWN);
  reading.south = held(XINPUT_GAMEPAD_A);
  reading.back = held(XINPUT_GAMEPAD_BACK);
  reading.stick_x = pad.sThumbLX;
  // Negated as an int: -32768 becomes 32768, which 16 bits cannot hold.
  reading.stick_y = -static_cast<int>(pad.sThumbLY);
  return reading;
}

XInputPads::XInputPads(XInputFunctions xinput, common::PadKeyState& keys)
    : xinput_(xinput), keys_(keys) {}

int XInputPads::Poll(std::uint32_t now, const std::function<void(bool down)>& on_start) {
  int connected = 0;
  for (DWORD user = 0; user < slots_.size(); ++user) {
    Look(user, now, on_start);
    if (slots_[user].connected) ++connected;
  }
  return connected;
}

std::uint32_t XInputPads::UntilNextAsk(std::uint32_t now) const {
  std::uint32_t until = kEmptySlotMs;
  for (const Slot& slot : slots_) {
    if (slot.connected || !slot.asked || Due(now, slot.next_ask)) return 0;
    // Not due yet, so the difference is positive even across the wrap: now 5000 and next_ask 5400
    // leave 400.
    until = std::min(until, slot.next_ask - now);
  }
  return until;
}

void XInputPads::Look(DWORD user, std::uint32_t now,
                      const std::function<void(bool down)>& on_start) {
  Slot& slot = slots_[user];
  // Without asked, a first look at a clock past 2^31 would take the initial next_ask of 0 as still
  // to come.
  if (!slot.connected && slot.asked && !Due(now, slot.next_ask)) return;
  slot.asked = true;
  XINPUT_STATE state{};
  const int key_slot = static_cast<int>(user);
  if (xinput_.get_state(user, &state) != ERROR_SUCCESS) {
    if (slot.connected) keys_.Release(key_slot);  // pulled out: nothing stays held
    slot = Slot{};
    // The reset cleared this too; left false, the empty slot would be asked at every look.
    slot.asked = true;
    slot.next_ask = now + kEmptySlotMs;
    return;
  }
  slot.connected = true;
  keys_.Note(key_slot, ReadingOf(state.Gamepad));
  const bool start = (state.Gamepad.wButtons & XINPUT_GAMEPAD_START) != 0;
  if (start != slot.start) {
    slot.start = start;
    if (on_start) on_start(start);
  }
  if (slot.rumbling && Due(now, slot.rumble_until)) {
    SetMotors(user, 0);
    slot.rumbling = false;
  }
}

void XInputPads::SetMotors(DWORD user, std::uint16_t strength) {
  XINPUT_VIBRATION vibration{};
  vibration.wLeftMotorSpeed = strength;
  vibration.wRightMotorSpeed = strength;
  xinput_.set_state(user, &vibration);
}

void XInputPads::Rumble(std::uint16_t strength, std::uint32_t milliseconds, std::uint32_t now) {
  for (DWORD user = 0; user < slots_.size(); ++user) {
    Slot& slot = slots_[user];
    if (!slot.connected) continue;
    SetMotors(user, strength);
    slot.rumbling = true;
    // Replaces the deadline of a rumble still running. Beyond 2^31 milliseconds, Due would take it
    // as already past.
    slot.rumble_until = now + milliseconds;
  }
}

void XInputPads::StopRumble() {
  for (DWORD user = 0; user < slots_.size(); ++user) {
    // No check of connected is needed: Look clears rumbling when a pad is gone.
    if (!slots_[user].rumbling) continue;
    SetMotors(user, 0);
    slots_[user].rumbling = false;
  }
}

}  // namespace win::pads

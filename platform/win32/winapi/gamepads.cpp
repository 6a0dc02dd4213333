// SPDX-License-Identifier: MIT
#include "platform/win32/winapi/gamepads.h"

// Keep this order: <windows.h>, through xinput_pads.h, before <mmsystem.h>.
#include "platform/win32/winapi/xinput_pads.h"

#include <mmsystem.h>

#include <cstdlib>

namespace win::pads {
namespace {

common::PadKeyState& Keys() {
  static auto* keys = new common::PadKeyState;
  return *keys;
}

XInputPads* g_pads = nullptr;

// A motor left running would go on shaking after the game has gone.
void StopMotorsAtExit() {
  if (g_pads != nullptr) g_pads->StopRumble();
}

}  // namespace

bool Start() {
  if (g_pads != nullptr) return true;
  const XInputFunctions xinput = LoadXInput();
  if (xinput.get_state == nullptr) return false;
  g_pads = new XInputPads(xinput, Keys());
  std::atexit(StopMotorsAtExit);
  return true;
}

int Poll(const std::function<void(bool down)>& on_start) {
  return g_pads != nullptr ? g_pads->Poll(::timeGetTime(), on_start) : 0;
}

std::uint32_t UntilNextAsk() {
  return g_pads != nullptr ? g_pads->UntilNextAsk(::timeGetTime()) : 0;
}

const common::PadKeyState& HeldKeys() { return Keys(); }

}  // namespace win::pads

namespace win {

void RumbleGamepads(std::uint16_t strength, std::uint32_t milliseconds) {
  if (pads::g_pads != nullptr) pads::g_pads->Rumble(strength, milliseconds, ::timeGetTime());
}

}  // namespace win

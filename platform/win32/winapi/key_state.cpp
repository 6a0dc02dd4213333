// SPDX-License-Identifier: MIT
// Windows keeps the keyboard's state itself: GetAsyncKeyState is the real
// one, with what the gamepads hold added, so that a key and a button held
// together count as held until both are let go.
#include "platform/win32/winapi/handles.h"

#include "platform/win32/winapi/gamepads.h"

namespace win {

std::int16_t GetAsyncKeyState(int vKey) {
  const SHORT keyboard = ::GetAsyncKeyState(vKey);
  if (!pads::HeldKeys().Held(vKey)) return keyboard;
  return static_cast<std::int16_t>(keyboard | INT16_MIN);  // bit 15: down now
}

}  // namespace win

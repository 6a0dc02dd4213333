// SPDX-License-Identifier: MIT
// The gamepads looked at from the message loop.
#pragma once

#include "platform/win32/forms/native.h"

namespace forms::internal {

// Loads the gamepads and looks at the ones plugged in already; without
// XInput, nothing, and the functions below do nothing.
void StartGamepadPump();

// A look at the pads now, by a wait that looks at them itself: the frame
// loop's, once a frame, and the one without a deadline, whenever the time
// it is given runs out. No timer looks at them meanwhile, so none wakes
// that wait. Gives the milliseconds until the pads want another look,
// INFINITE without XInput.
DWORD LookAtGamepads();

// The pads looked at on a thread timer from now on, for the message loops
// that know nothing of them (Run's, a menu's, a message box's), until the
// next LookAtGamepads.
void LookAtGamepadsOnTimer();

}  // namespace forms::internal

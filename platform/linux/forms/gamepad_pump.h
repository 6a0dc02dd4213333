// SPDX-License-Identifier: MIT
// Where the gamepads meet the event loop.
#pragma once

namespace forms::internal {

// Starts the gamepads and looks at them from the event loop from now on:
// about every 4 ms while a pad is connected, and not at all while none is,
// beyond hearing of devices plugged in. A pad's Start reaches the focused
// window as the Pause key. Once per application; later calls do nothing.
void StartGamepadPump();

// The same once the program's first window is on screen: SDL, which the
// pads are read through, is then loaded while the window is already shown
// rather than before it.
void StartGamepadPumpAfterFirstWindow();

}  // namespace forms::internal

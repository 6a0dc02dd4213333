// SPDX-License-Identifier: MIT
// The gamepads looked at from the message loop.
#pragma once

namespace forms::internal {

// Loads the gamepads and looks at them from then on while the program
// waits for messages; without XInput, nothing.
void StartGamepadPump();

// A look at the pads now: the frame loop's wait calls it every frame.
void PollGamepads();

}  // namespace forms::internal

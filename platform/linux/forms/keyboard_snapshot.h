// SPDX-License-Identifier: MIT
// The keyboard read back from the X server when the program gets it again.
#pragma once

namespace forms::internal {

// Keys that were pressed while another program had the keyboard, and are
// still held, send the program nothing but auto-repeats, which count for
// nothing: the game's keys are taken as the X server has them instead. Does
// nothing where the program does not run on X.
void TakeKeyboardState();

}  // namespace forms::internal

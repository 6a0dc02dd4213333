// SPDX-License-Identifier: MIT
// A second copy of the game hands the player over to the first: the first
// one's window comes to the front, as a click on its task bar button would
// bring it.
#pragma once

#include <sys/types.h>

namespace forms::internal {

// Asks the window manager to activate the topmost window of the program
// with process id pid. False where that cannot be asked: not on X11, no
// window manager that takes the request, or no window of that program.
bool BringProgramForward(pid_t pid);

}  // namespace forms::internal

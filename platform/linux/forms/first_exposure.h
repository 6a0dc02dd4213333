// SPDX-License-Identifier: MIT
// Work that waits for the program's first window to be on screen, so that
// it costs the start nothing: loading the pads, sending the window icons.
#pragma once

#include <functional>

namespace forms::internal {

// Runs THEN from the event loop once the application's first window has
// been exposed and has painted itself; at once when that has happened.
void WhenFirstWindowExposed(std::function<void()> then);

}  // namespace forms::internal

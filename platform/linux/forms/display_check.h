// SPDX-License-Identifier: MIT
// Whether a window can be opened at all. Qt aborts the program when it
// cannot reach a display; we would rather say how to play in one line.
#pragma once

#include <string>

namespace forms::display {

// An empty text when a display looks reachable, otherwise why not.
// Reads DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR and QT_QPA_PLATFORM.
std::string WhyNoDisplay();

// Whether an X server answers at the address of a DISPLAY value such as
// ":0", ":1.0", "unix:2" or "host:0".
bool XServerReachable(const std::string& display);

}  // namespace forms::display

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

enum class WaylandAnswer { kUnreachable, kAnswers, kHangsUp, kSilent };

// What a Wayland compositor listening at socket_path does with a client's
// first request: answer it, hang up, or say nothing within timeout_ms.
// Qt's Wayland plugin, when the compositor hangs up before it announced a
// thing, makes a stand-in screen and dies drawing the first window on it.
WaylandAnswer AskWaylandCompositor(const std::string& socket_path, int timeout_ms);

}  // namespace forms::display

// SPDX-License-Identifier: MIT
// How the program meets the desktop it starts on: quietly when the session
// lacks a runtime folder, in one line when Qt has no platform plugin that can
// open a window there, and under one name and one icon for every window.
#pragma once

#include <string>
#include <string_view>

namespace forms::internal {

// Before the application is made. Gives the program a private runtime folder
// when the session names none (Qt would warn about it and make the same one),
// and turns Qt's abort, should no platform plugin start, into one line on
// stderr and exit status 2.
void PrepareDesktopSession(std::string_view app_title, const char* program);

// Once the application is made: the messages Qt gave while it started go out
// as they would have, every window carries the program's icon, and windows
// name the desktop entry they belong to (Wayland's application id).
void JoinDesktop();

// TMPDIR where it names a folder the program can write in, else /tmp: a
// missing one would leave Qt to make its runtime folder at the root.
std::string TemporaryFolder();

// The runtime folder to use when XDG_RUNTIME_DIR is not set: the session's
// own /run/user/UID where there is one, else a private folder of the user's
// under the temporary folder, made if need be. Empty when neither will do.
std::string FallbackRuntimeFolder();

// The line printed when no platform plugin can start on the display named.
std::string NoPlatformPluginLine(std::string_view app_title, const std::string& display,
                                 const char* program);

}  // namespace forms::internal

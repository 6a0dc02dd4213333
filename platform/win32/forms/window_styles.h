// SPDX-License-Identifier: MIT
// What a window's description makes of its frame on Windows: the window
// styles, and whether it stays off the task bar.
#pragma once

#include "platform/win32/forms/native.h"

namespace forms::styles {

struct WindowStyles {
  DWORD style = 0;
  DWORD ex_style = 0;
  // Off the task bar: owned by the program's hidden window, as the task bar
  // leaves owned windows out. A tool window would be left out too, but with
  // a small caption, which none of our windows has.
  bool owned = false;
};

WindowStyles For(const FormProps& props);

// Whether the window has a title bar at all: a dialog frame with no caption
// and no control box has none.
bool HasTitleBar(const FormProps& props);

}  // namespace forms::styles

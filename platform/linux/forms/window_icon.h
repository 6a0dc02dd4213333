// SPDX-License-Identifier: MIT
// The windows' icons: every size of the program's icon set, decoded once
// for all windows and off the path to the first window.
#pragma once

#include <string_view>

class QIcon;
class QWidget;

namespace forms::internal {

// The icon of a window whose icon is the picture PICTURE_NAME stored with
// the windows: the same artwork in every size of the program's icon set,
// compiled in under ":/icons/PICTURE_NAME/", so that docks and task bars
// pick a sharp one at any scale; the picture alone where there is no set
// (a RuntimeError when there is neither).
// Made once per picture and shared by every window that carries it. The
// sizes are decoded on a worker from the first call on, while the program
// builds its first window, and waited for when a window first needs them.
QIcon WindowIcon(std::string_view picture_name);

// WindowIcon(picture_name) for the application's windows that carry none of
// their own, and for one window. Both are made at once, so that the sizes
// are decoded meanwhile, but they reach the windows only once the program's
// first window is on screen: converted and sent with it, the eight sizes
// cost its start milliseconds, in the program and the window manager, for
// a picture nobody has looked at yet.
void GiveApplicationIcon(std::string_view picture_name);
void GiveWindowIcon(QWidget& window, std::string_view picture_name);

}  // namespace forms::internal

// SPDX-License-Identifier: MIT
// The X connection Qt's xcb platform opened, for what Qt has no words for:
// frame extents, the keyboard as it is, the shared-memory present, the
// other copy's window brought forward. Null on any other platform, and
// before the application exists.
#pragma once

struct xcb_connection_t;
struct _XDisplay;
typedef struct _XDisplay Display;

namespace forms::internal {

Display* X11Display();
xcb_connection_t* X11Connection();

}  // namespace forms::internal

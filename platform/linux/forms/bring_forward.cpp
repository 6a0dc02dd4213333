// SPDX-License-Identifier: MIT
#include "platform/linux/forms/bring_forward.h"

#include <vector>

#include "platform/linux/forms/x11_session.h"

// Last: Xlib's macros (True, None, Status, ...) would clash with the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace forms::internal {
namespace {

// The 32-bit items of a property of window, as Xlib hands them: longs.
std::vector<unsigned long> Property(Display* display, Window window, Atom name, Atom type) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(display, window, name, 0, 4096, False, type, &actual, &format, &count,
                         &left, &data) == Success &&
      data && format == 32) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

}  // namespace

bool BringProgramForward(pid_t pid) {
  Display* display = X11Display();
  if (!display || pid <= 0) return false;
  const Window root = DefaultRootWindow(display);
  const Atom stacking = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  const Atom activate = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  // Bottom to top: the last window of the program is the one it shows on top.
  Window chosen = 0;
  for (const unsigned long window : Property(display, root, stacking, XA_WINDOW)) {
    const std::vector<unsigned long> owner = Property(display, window, pid_atom, XA_CARDINAL);
    if (!owner.empty() && owner[0] == static_cast<unsigned long>(pid)) chosen = window;
  }
  if (chosen == 0) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = chosen;
  event.xclient.message_type = activate;
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // asked for by the user, as a task bar asks
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(display, root, False,
                               SubstructureRedirectMask | SubstructureNotifyMask, &event) != 0;
  XFlush(display);
  return sent;
}

}  // namespace forms::internal

// SPDX-License-Identifier: MIT
#include "platform/linux/forms/x11_session.h"

#include <QGuiApplication>

namespace forms::internal {
namespace {

// Both getters ask Qt afresh on each call and cache nothing, so a null from before the application
// exists does not stick.
QNativeInterface::QX11Application* X11() {
  return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

}  // namespace

// Qt owns what is returned, so callers must not close it.
Display* X11Display() {
  auto* x11 = X11();
  return x11 ? x11->display() : nullptr;
}

xcb_connection_t* X11Connection() {
  auto* x11 = X11();
  return x11 ? x11->connection() : nullptr;
}

}  // namespace forms::internal

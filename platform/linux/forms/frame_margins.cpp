// SPDX-License-Identifier: MIT
// How wide the window manager's frame round a window will be, asked before
// the window is first shown, so that a centred window is centred as the user
// sees it, frame and all, from its first appearance.
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/linux/forms/forms_internal.h"
#include "platform/linux/forms/x11_session.h"

namespace forms::internal {
namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A window's note that the window manager was asked about its frame and is
// yet to be heard: the atom its answer comes under, none if it will not.
constexpr char kAskedProperty[] = "kavrel_frame_extents_asked";

xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* connection, const char* name) {
  return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
}

xcb_atom_t AtomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                             &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

Reply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                         xcb_atom_t name, xcb_atom_t type, std::uint32_t words) {
  return {xcb_get_property_reply(
              connection, xcb_get_property(connection, 0, window, name, type, 0, words), nullptr),
          &std::free};
}

bool WindowManagerAnswers(xcb_connection_t* connection, xcb_window_t root,
                          xcb_atom_t supported_atom, xcb_atom_t request) {
  const auto supported = Property(connection, root, supported_atom, XCB_ATOM_ATOM, 4096);
  if (!supported || supported->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
  const int count = xcb_get_property_value_length(supported.get()) / 4;
  return std::find(atoms, atoms + count, request) != atoms + count;
}

// Asks the window manager about the window's frame and gives the atom its
// answer will come under, or none where no window manager will answer.
xcb_atom_t SendFrameRequest(xcb_connection_t* connection, QWidget& window) {
  // The names go out together and are answered while the window is made.
  const auto supported_cookie = AskAtom(connection, "_NET_SUPPORTED");
  const auto request_cookie = AskAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  const auto extents_cookie = AskAtom(connection, "_NET_FRAME_EXTENTS");
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t supported = AtomOf(connection, supported_cookie);
  const xcb_atom_t request = AtomOf(connection, request_cookie);
  const xcb_atom_t extents = AtomOf(connection, extents_cookie);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  if (request == static_cast<xcb_atom_t>(XCB_ATOM_NONE) ||
      !WindowManagerAnswers(connection, root, supported, request))
    return XCB_ATOM_NONE;

  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = request;
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
  return extents;
}

QMargins AwaitFrameMargins(xcb_connection_t* connection, QWidget& window, xcb_atom_t extents) {
  const auto id = static_cast<xcb_window_t>(window.winId());
  // The window manager answers by setting a property on the window; a busy
  // one is given a moment, never more. An idle one takes a millisecond or
  // two, so the first looks come quickly and a late answer is waited for in
  // longer steps.
  const qreal ratio = window.windowHandle() ? window.windowHandle()->devicePixelRatio() : 1.0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  auto pause = std::chrono::microseconds(100);
  while (true) {
    const auto reply = Property(connection, id, extents, XCB_ATOM_CARDINAL, 4);
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
      const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
      // Left, right, top, bottom, in the screen's pixels.
      const auto logical = [ratio](std::uint32_t pixels) {
        return static_cast<int>(static_cast<qreal>(pixels) / ratio + 0.5);
      };
      return {logical(sides[0]), logical(sides[2]), logical(sides[1]), logical(sides[3])};
    }
    if (std::chrono::steady_clock::now() >= deadline) return {};
    std::this_thread::sleep_for(pause);
    pause = std::min(2 * pause, std::chrono::microseconds(2000));
  }
}

}  // namespace

void AskFrameMargins(QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  if (connection) window.setProperty(kAskedProperty, SendFrameRequest(connection, window));
}

QMargins ExpectedFrameMargins(QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return {};
  const QVariant asked = window.property(kAskedProperty);
  window.setProperty(kAskedProperty, QVariant());
  const xcb_atom_t extents =
      asked.isValid() ? asked.value<xcb_atom_t>() : SendFrameRequest(connection, window);
  if (extents == static_cast<xcb_atom_t>(XCB_ATOM_NONE)) return {};
  return AwaitFrameMargins(connection, window, extents);
}

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  const QMargins frame = ExpectedFrameMargins(window);
  const QSize outer = window.size().grownBy(frame);
  const QPoint corner(available.x() + (available.width() - outer.width()) / 2,
                      available.y() + (available.height() - outer.height()) / 2);
  // The window exists now, so a move places its client area, not its frame.
  window.move(corner + QPoint(frame.left(), frame.top()));
}

}  // namespace forms::internal

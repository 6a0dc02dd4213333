// SPDX-License-Identifier: MIT
#include "platform/linux/forms/display_check.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace forms::display {
namespace {

// Finds out whether a display would accept a client by connecting to it before Qt tries.
// WhyNoDisplay reads the environment and chooses the order: X first, unless a Wayland platform was
// asked for. An X server counts as reachable once a socket connects, while a Wayland compositor
// must also react to a request. Every socket is closed again before the answer is returned.
constexpr int kWaylandAnswerMs = 2000;

// The fallback stands in only for an unset variable; one set to nothing comes back empty.
std::string EnvOr(const char* name, const char* fallback = "") {
  const char* value = std::getenv(name);
  return value ? value : fallback;
}

// A connected socket, or -1.
int OpenUnix(const std::string& path, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // An abstract socket name starts with a zero byte. The address is zeroed, so copying the path
  // one place further on leaves that byte in front.
  const std::size_t offset = abstract ? 1 : 0;
  // Using >= keeps one byte free for a file path's terminating zero.
  if (path.size() + offset >= sizeof(address.sun_path)) return -1;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // Counts only the bytes used, since in an abstract name trailing zeros would be part of the
  // name. For "/tmp/.X11-unix/X0" that is 2 + 1 + 17 = 20.
  const auto length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool ConnectUnix(const std::string& path, bool abstract) {
  const int fd = OpenUnix(path, abstract);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

bool ConnectTcp(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
  bool ok = false;
  // A host may have several addresses, IPv4 and IPv6; the first that connects ends the search.
  for (addrinfo* at = found; at && !ok; at = at->ai_next) {
    const int fd = ::socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
    if (fd < 0) continue;
    ok = ::connect(fd, at->ai_addr, at->ai_addrlen) == 0;
    ::close(fd);
  }
  ::freeaddrinfo(found);
  return ok;
}

}  // namespace

bool XServerReachable(const std::string& display) {
  // The last colon is the one that counts, as the host part may contain colons itself.
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos) return false;
  const std::string host = display.substr(0, colon);
  // Whatever follows the display number (".0", the screen) does not matter.
  const std::string rest = display.substr(colon + 1);
  std::size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  // Five digits at most keep stoi within the range of an int.
  if (digits == 0 || digits > 5) return false;
  const int number = std::stoi(rest.substr(0, digits));
  if (!host.empty() && host[0] == '/') return ConnectUnix(display, false);  // a socket path
  if (host.empty() || host == "unix") {
    const std::string socket_path = "/tmp/.X11-unix/X" + std::to_string(number);
    // The socket file is tried first, then the abstract socket of the same name.
    return ConnectUnix(socket_path, false) || ConnectUnix(socket_path, true);
  }
  // X display N listens on TCP port 6000 + N, so "host:1" means port 6001.
  return ConnectTcp(host, 6000 + number);
}

WaylandAnswer AskWaylandCompositor(const std::string& socket_path, int timeout_ms) {
  const int fd = OpenUnix(socket_path, false);
  if (fd < 0) return WaylandAnswer::kUnreachable;
  // wl_display.sync (object 1, opcode 0, a message of 12 bytes) asking for
  // callback object 2; the wire is in the machine's own byte order. Any
  // compositor answers it with that callback's done event.
  const std::uint32_t sync[3] = {1, 12u << 16 | 0u, 2};
  // Stands unless something below changes it: when the send fails, or when the socket turns
  // readable but yields no bytes because the other end closed it.
  WaylandAnswer answer = WaylandAnswer::kHangsUp;
  // Without MSG_NOSIGNAL, writing to a closed socket would raise SIGPIPE and could end the
  // program.
  if (::send(fd, sync, sizeof sync, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof sync)) {
    pollfd wait{fd, POLLIN, 0};
    int ready;
    do {
      ready = ::poll(&wait, 1, timeout_ms);
    } while (ready < 0 && errno == EINTR);
    // A timeout gives 0; a poll that fails for a reason other than an interruption counts as
    // silence too.
    if (ready <= 0) {
      answer = WaylandAnswer::kSilent;
    } else {
      char reply[64];
      ssize_t got;
      do {
        got = ::recv(fd, reply, sizeof reply, MSG_DONTWAIT);
      } while (got < 0 && errno == EINTR);
      if (got > 0) answer = WaylandAnswer::kAnswers;
    }
  }
  ::close(fd);
  return answer;
}

std::string WhyNoDisplay() {
  const std::string platform = EnvOr("QT_QPA_PLATFORM");
  // A platform chosen on purpose, offscreen for instance, needs no display.
  if (!platform.empty() && platform.rfind("xcb", 0) != 0 && platform.rfind("wayland", 0) != 0) {
    return {};
  }
  const std::string x_display = EnvOr("DISPLAY");
  const std::string wayland = EnvOr("WAYLAND_DISPLAY");
  const bool wayland_chosen = platform.rfind("wayland", 0) == 0;
  if (!wayland_chosen && !x_display.empty() && XServerReachable(x_display)) return {};
  if (!wayland.empty() && platform.rfind("xcb", 0) != 0) {
    // An absolute name is used as it is; "wayland-0" with the runtime folder "/run/user/1000"
    // becomes "/run/user/1000/wayland-0".
    const std::string socket_path =
        wayland[0] == '/' ? wayland : EnvOr("XDG_RUNTIME_DIR", "/run/user") + "/" + wayland;
    // A compositor slow to answer is left to Qt, which waits for it anyway.
    switch (AskWaylandCompositor(socket_path, kWaylandAnswerMs)) {
      case WaylandAnswer::kAnswers:
      case WaylandAnswer::kSilent:
        return {};
      case WaylandAnswer::kHangsUp:
        return "the Wayland compositor at " + wayland + " hangs up at once";
      case WaylandAnswer::kUnreachable:
        // Nobody listens there, so the checks below decide.
        break;
    }
  }
  // With Wayland asked for, X was passed over above and gets its turn only now.
  if (wayland_chosen && !x_display.empty() && XServerReachable(x_display)) return {};
  if (x_display.empty() && wayland.empty()) return "no graphical display is set";
  return "the display " + (x_display.empty() ? wayland : x_display) + " cannot be reached";
}

}  // namespace forms::display

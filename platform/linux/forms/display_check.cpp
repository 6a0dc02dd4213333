// SPDX-License-Identifier: MIT
#include "platform/linux/forms/display_check.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace forms::display {
namespace {

std::string EnvOr(const char* name, const char* fallback = "") {
  const char* value = std::getenv(name);
  return value ? value : fallback;
}

bool ConnectUnix(const std::string& path, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t offset = abstract ? 1 : 0;
  if (path.size() + offset >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const auto length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  ::close(fd);
  return ok;
}

bool ConnectTcp(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
  bool ok = false;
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
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos) return false;
  const std::string host = display.substr(0, colon);
  // Whatever follows the display number (".0", the screen) does not matter.
  const std::string rest = display.substr(colon + 1);
  std::size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  if (digits == 0 || digits > 5) return false;
  const int number = std::stoi(rest.substr(0, digits));
  if (!host.empty() && host[0] == '/') return ConnectUnix(display, false);  // a socket path
  if (host.empty() || host == "unix") {
    const std::string socket_path = "/tmp/.X11-unix/X" + std::to_string(number);
    return ConnectUnix(socket_path, false) || ConnectUnix(socket_path, true);
  }
  return ConnectTcp(host, 6000 + number);
}

std::string WhyNoDisplay() {
  const std::string platform = EnvOr("QT_QPA_PLATFORM");
  // A platform chosen on purpose, offscreen for instance, needs no display.
  if (!platform.empty() && platform.rfind("xcb", 0) != 0 && platform.rfind("wayland", 0) != 0) {
    return {};
  }
  const std::string x_display = EnvOr("DISPLAY");
  const std::string wayland = EnvOr("WAYLAND_DISPLAY");
  if (!x_display.empty() && XServerReachable(x_display)) return {};
  if (!wayland.empty() && platform.rfind("xcb", 0) != 0) {
    const std::string socket_path =
        wayland[0] == '/' ? wayland : EnvOr("XDG_RUNTIME_DIR", "/run/user") + "/" + wayland;
    if (ConnectUnix(socket_path, false)) return {};
  }
  if (x_display.empty() && wayland.empty()) return "no graphical display is set";
  return "the display " + (x_display.empty() ? wayland : x_display) + " cannot be reached";
}

}  // namespace forms::display

// SPDX-License-Identifier: MIT
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/linux/forms/display_check.h"
#include "tests/support/env_guard.h"
#include "tests/support/temp_folder.h"

namespace {

using forms::display::WhyNoDisplay;
using forms::display::XServerReachable;

// A listening socket that stands for a display server.
class FakeServer {
 public:
  explicit FakeServer(const std::string& path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(::listen(fd_, 4), 0);
  }
  ~FakeServer() { ::close(fd_); }
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

 private:
  int fd_ = -1;
};

using test_support::EnvGuard;

TEST(DisplayCheckTest, UnreachableOrMalformedDisplays) {
  const char* cases[] = {
      "", "0", ":", ":x", ":99999999", "nosuchhost.invalid:0", "/nonexistent/socket:0"};
  for (const char* display : cases) EXPECT_FALSE(XServerReachable(display)) << display;
}

TEST(DisplayCheckTest, AServerListeningOnASocketPathIsReachable) {
  test_support::TempFolder folder;
  const std::string path = folder / "x11:0";
  FakeServer server(path);
  EXPECT_TRUE(XServerReachable(path));
}

TEST(DisplayCheckTest, NoDisplaySetSaysSo) {
  EnvGuard platform("QT_QPA_PLATFORM", nullptr);
  EnvGuard x("DISPLAY", nullptr);
  EnvGuard wayland("WAYLAND_DISPLAY", nullptr);
  EXPECT_EQ(WhyNoDisplay(), "no graphical display is set");
}

TEST(DisplayCheckTest, ADeadDisplayIsNamed) {
  EnvGuard platform("QT_QPA_PLATFORM", nullptr);
  EnvGuard x("DISPLAY", ":4242");
  EnvGuard wayland("WAYLAND_DISPLAY", nullptr);
  EXPECT_EQ(WhyNoDisplay(), "the display :4242 cannot be reached");
}

TEST(DisplayCheckTest, APlatformWithoutDisplayNeedsNone) {
  EnvGuard platform("QT_QPA_PLATFORM", "offscreen");
  EnvGuard x("DISPLAY", nullptr);
  EnvGuard wayland("WAYLAND_DISPLAY", nullptr);
  EXPECT_EQ(WhyNoDisplay(), "");
}

TEST(DisplayCheckTest, AWaylandSocketCounts) {
  test_support::TempFolder folder;
  FakeServer server(folder / "wayland-7");
  EnvGuard platform("QT_QPA_PLATFORM", nullptr);
  EnvGuard x("DISPLAY", nullptr);
  EnvGuard runtime("XDG_RUNTIME_DIR", folder.path().c_str());
  EnvGuard wayland("WAYLAND_DISPLAY", "wayland-7");
  EXPECT_EQ(WhyNoDisplay(), "");
}

}  // namespace

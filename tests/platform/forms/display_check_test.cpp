// SPDX-License-Identifier: MIT
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/forms/display_check.h"
#include "tests/support/temp_folder.h"

namespace {

using forms::display::WhyNoDisplay;
using forms::display::XServerReachable;

// A listening socket that stands for a display server.
class FakeServer {
 public:
  // Nothing ever accepts: a client's connect to a listening Unix socket succeeds as soon as it is
  // queued. The path must fit in sun_path with its terminator. EXPECT is used because ASSERT
  // returns from the function, which a constructor does not allow.
  explicit FakeServer(const std::string& path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(::listen(fd_, 4), 0);
  }
  // Closing leaves the socket's file behind, which is why the tests create it inside a TempFolder.
  ~FakeServer() { ::close(fd_); }
  // A copy would close the same descriptor a second time.
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

 private:
  int fd_ = -1;
};

// Sets or clears environment variables for one test.
class Env {
 public:
  Env(const char* name, const char* value) : name_(name) {
    // The old value is copied, since the pointer from getenv may no longer be valid after the
    // setenv below. A null value clears the variable.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // A variable that was unset before is unset again rather than left empty, a difference the
  // optional keeps.
  ~Env() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DisplayCheckTest, UnreachableOrMalformedDisplays) {
  // Names without a colon or a number, a number far too large, a host under the reserved domain
  // .invalid, which does not resolve, and a socket path that does not exist.
  const char* cases[] = {"", "0", ":", ":x", ":99999999", "nosuchhost.invalid:0",
                         "/nonexistent/socket:0"};
  for (const char* display : cases) EXPECT_FALSE(XServerReachable(display)) << display;
}

TEST(DisplayCheckTest, AServerListeningOnASocketPathIsReachable) {
  test_support::TempFolder folder;
  // The colon and the number belong to the socket's file name here, so the display string is the
  // whole path.
  const std::string path = folder / "x11:0";
  FakeServer server(path);
  EXPECT_TRUE(XServerReachable(path));
}

TEST(DisplayCheckTest, NoDisplaySetSaysSo) {
  // All three variables are cleared so that the desktop on which the tests run cannot influence
  // the answer.
  Env platform("QT_QPA_PLATFORM", nullptr);
  Env x("DISPLAY", nullptr);
  Env wayland("WAYLAND_DISPLAY", nullptr);
  EXPECT_EQ(WhyNoDisplay(), "no graphical display is set");
}

TEST(DisplayCheckTest, ADeadDisplayIsNamed) {
  Env platform("QT_QPA_PLATFORM", nullptr);
  Env x("DISPLAY", ":4242");
  Env wayland("WAYLAND_DISPLAY", nullptr);
  EXPECT_EQ(WhyNoDisplay(), "the display :4242 cannot be reached");
}

TEST(DisplayCheckTest, APlatformWithoutDisplayNeedsNone) {
  // Both displays are unset, as in the test that expects a complaint; the platform name alone
  // makes the difference. An empty answer means there is no obstacle.
  Env platform("QT_QPA_PLATFORM", "offscreen");
  Env x("DISPLAY", nullptr);
  Env wayland("WAYLAND_DISPLAY", nullptr);
  EXPECT_EQ(WhyNoDisplay(), "");
}

TEST(DisplayCheckTest, AWaylandSocketCounts) {
  test_support::TempFolder folder;
  FakeServer server(folder / "wayland-7");
  Env platform("QT_QPA_PLATFORM", nullptr);
  Env x("DISPLAY", nullptr);
  // WAYLAND_DISPLAY holds a bare name that is looked up in this folder. With DISPLAY unset, only
  // the Wayland socket can produce the empty answer.
  Env runtime("XDG_RUNTIME_DIR", folder.path().c_str());
  Env wayland("WAYLAND_DISPLAY", "wayland-7");
  EXPECT_EQ(WhyNoDisplay(), "");
}

}  // namespace

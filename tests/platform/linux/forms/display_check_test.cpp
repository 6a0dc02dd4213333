// SPDX-License-Identifier: MIT
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/linux/forms/display_check.h"
#include "tests/support/env_guard.h"
#include "tests/support/temp_folder.h"

namespace {

using forms::display::AskWaylandCompositor;
using forms::display::WaylandAnswer;
using forms::display::WhyNoDisplay;
using forms::display::XServerReachable;

// What a stand-in compositor does with its first client.
enum class Manner { kListensOnly, kAnswers, kHangsUp, kKeepsSilent };

// A listening socket that stands for a display server; all but kListensOnly
// take the first client on a thread of their own.
class FakeServer {
 public:
  // The socket is bound and listening before the constructor returns, so a client can connect at
  // once; the kernel queues it until Serve accepts. With kListensOnly nobody accepts, yet
  // connecting still succeeds.
  explicit FakeServer(const std::string& path, Manner manner = Manner::kListensOnly) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(::listen(fd_, 4), 0);
    if (manner != Manner::kListensOnly) server_ = std::thread([this, manner] { Serve(manner); });
  }
  // The shutdown wakes a Serve still waiting in accept, which the join would otherwise wait on
  // forever. The descriptor is closed only after the thread has ended, so its number cannot be
  // reused under it.
  ~FakeServer() {
    ::shutdown(fd_, SHUT_RDWR);
    if (server_.joinable()) server_.join();
    ::close(fd_);
  }
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  // The first message the client sent, as 32-bit words.
  std::vector<std::uint32_t> Heard() const { return heard_; }

 private:
  // Takes one client and ends; a second connection would sit in the queue unanswered.
  void Serve(Manner manner) {
    const int client = ::accept(fd_, nullptr, nullptr);
    if (client < 0) return;
    std::uint32_t words[3] = {};
    // MSG_WAITALL gathers the full 12 bytes, three words, even if they arrive in pieces; anything
    // shorter leaves heard_ empty.
    if (manner != Manner::kHangsUp && ::recv(client, words, sizeof words, MSG_WAITALL) == 12) {
      heard_.assign(words, words + 3);
    }
    // The second word carries the message size, 12 bytes, in its upper half and opcode 0 in its
    // lower half, 0xC0000 together.
    if (manner == Manner::kAnswers) {
      // wl_callback 2's done event, serial 1.
      const std::uint32_t done[3] = {2, 12u << 16 | 0u, 1};
      ::send(client, done, sizeof done, MSG_NOSIGNAL);
    }
    // The destructor's shutdown does not reach this accepted socket, so the join returns only once
    // the client has closed its end.
    if (manner == Manner::kKeepsSilent) {
      char rest;
      ::recv(client, &rest, 1, 0);  // until the client hangs up
    }
    ::close(client);
  }

  int fd_ = -1;
  std::thread server_;
  std::vector<std::uint32_t> heard_;
};

using test_support::EnvGuard;

TEST(DisplayCheckTest, UnreachableOrMalformedDisplays) {
  // Names under .invalid are reserved and never resolve, so that case needs no particular network.
  const char* cases[] = {
      "", "0", ":", ":x", ":99999999", "nosuchhost.invalid:0", "/nonexistent/socket:0"};
  for (const char* display : cases) EXPECT_FALSE(XServerReachable(display)) << display;
}

TEST(DisplayCheckTest, AServerListeningOnASocketPathIsReachable) {
  test_support::TempFolder folder;
  // The ":0" is part of the socket's file name here, and the same string serves as the display.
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
  // Rests on no X server running as display 4242.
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

TEST(DisplayCheckTest, AWaylandCompositorIsAskedForOneRoundTrip) {
  struct Case {
    Manner manner;
    WaylandAnswer answer;
  };
  const Case cases[] = {
      {Manner::kAnswers, WaylandAnswer::kAnswers},
      {Manner::kHangsUp, WaylandAnswer::kHangsUp},
      {Manner::kKeepsSilent, WaylandAnswer::kSilent},
  };
  // Each case gets a new folder because bind fails on a path that exists, and FakeServer leaves
  // its socket file behind.
  for (const Case& c : cases) {
    test_support::TempFolder folder;
    std::vector<std::uint32_t> heard;
    {
      FakeServer server(folder / "wayland-0", c.manner);
      EXPECT_EQ(AskWaylandCompositor(folder / "wayland-0", 100), c.answer)
          << static_cast<int>(c.manner);
      // Copied out because the server ends with this scope.
      heard = server.Heard();
    }
    // A server that hangs up never reads, so it has heard nothing.
    if (c.manner != Manner::kHangsUp) {
      // wl_display.sync asking for callback 2.
      EXPECT_EQ(heard, (std::vector<std::uint32_t>{1, 12u << 16, 2}));
    }
  }
  // No socket file exists here, which must be told apart from a server that accepts and then hangs
  // up.
  test_support::TempFolder empty;
  EXPECT_EQ(AskWaylandCompositor(empty / "wayland-0", 100), WaylandAnswer::kUnreachable);
}

TEST(DisplayCheckTest, AWaylandCompositorThatHangsUpIsNamedEvenBesideAnXServer) {
  test_support::TempFolder folder;
  FakeServer x_server(folder / "x11:0");
  FakeServer compositor(folder / "wayland-7", Manner::kHangsUp);
  EnvGuard platform("QT_QPA_PLATFORM", "wayland");
  EnvGuard x("DISPLAY", (folder / "x11:0").c_str());
  // WAYLAND_DISPLAY holds a bare name, which is looked up in this folder.
  EnvGuard runtime("XDG_RUNTIME_DIR", folder.path().c_str());
  EnvGuard wayland("WAYLAND_DISPLAY", "wayland-7");
  // The message gives the name as set in WAYLAND_DISPLAY, not the socket's full path.
  EXPECT_EQ(WhyNoDisplay(), "the Wayland compositor at wayland-7 hangs up at once");
}

TEST(DisplayCheckTest, AWaylandCompositorThatAnswersCounts) {
  test_support::TempFolder folder;
  // Only the first connection is answered, so WhyNoDisplay has to reach its verdict from that one.
  FakeServer server(folder / "wayland-7", Manner::kAnswers);
  EnvGuard platform("QT_QPA_PLATFORM", nullptr);
  EnvGuard x("DISPLAY", nullptr);
  EnvGuard runtime("XDG_RUNTIME_DIR", folder.path().c_str());
  EnvGuard wayland("WAYLAND_DISPLAY", "wayland-7");
  EXPECT_EQ(WhyNoDisplay(), "");
}

}  // namespace

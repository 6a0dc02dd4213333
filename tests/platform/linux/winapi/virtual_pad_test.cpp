// SPDX-License-Identifier: MIT
// The pad made of text lines: what a line means, and the pad it plays.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/linux/winapi/gamepads.h"
#include "platform/linux/winapi/key_state.h"
#include "platform/linux/winapi/virtual_pad.h"
#include "platform/winapi/winapi.h"

namespace win::pads {

// How gtest shows a command that differs from the one expected.
void PrintTo(const PadCommand& c, std::ostream* out) {
  *out << "kind " << static_cast<int>(c.kind) << " button " << static_cast<int>(c.button) << " at "
       << c.x << ", " << c.y;
}

namespace {

using Kind = PadCommand::Kind;

// The rows fix the grammar: lower-case words, an exact word count for each event, blanks and a
// closing carriage return ignored, and decimal stick values from -32768 to 32767, so 32767 passes
// and 32768 gives no command.
TEST(PadCommandTest, EachLineMeansOneEventOrNone) {
  struct Case {
    std::string line;
    std::optional<PadCommand> command;
  };
  // The last row passes its length, 10, because a plain literal would end at the zero byte and
  // test only "press".
  const Case cases[] = {
      {"connect", PadCommand{Kind::kConnect}},
      {"disconnect", PadCommand{Kind::kDisconnect}},
      {"press south", PadCommand{Kind::kPress, PadButton::kSouth}},
      {"release back", PadCommand{Kind::kRelease, PadButton::kBack}},
      {"press start", PadCommand{Kind::kPress, PadButton::kStart}},
      {"press up", PadCommand{Kind::kPress, PadButton::kUp}},
      {"press down", PadCommand{Kind::kPress, PadButton::kDown}},
      {"press left", PadCommand{Kind::kPress, PadButton::kLeft}},
      {"release right", PadCommand{Kind::kRelease, PadButton::kRight}},
      {"stick -32768 32767", PadCommand{Kind::kStick, PadButton::kSouth, -32768, 32767}},
      {"stick 0 0", PadCommand{Kind::kStick}},
      {"  \tpress   left \r", PadCommand{Kind::kPress, PadButton::kLeft}},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"press", std::nullopt},
      {"press north", std::nullopt},
      {"press Left", std::nullopt},
      {"press left now", std::nullopt},
      {"connect 2", std::nullopt},
      {"stick 10", std::nullopt},
      {"stick 10 20 30", std::nullopt},
      {"stick 32768 0", std::nullopt},
      {"stick 0 -32769", std::nullopt},
      {"stick 0x10 0", std::nullopt},
      {"stick 1e3 0", std::nullopt},
      {"stick 99999999999999999999 0", std::nullopt},
      {"rm -rf /", std::nullopt},
      {std::string("press\0left", 10), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePadCommand(c.line), c.command) << '"' << c.line << '"';
}

// Drives a feed and the real pad polling together, judging the result by the key state that the
// pads produce.
class VirtualPadFeedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Key state outlives a single test, so a key left held by an earlier one would spoil the Held
    // checks.
    ReleaseAllKeys();
    ASSERT_TRUE(Start());
  }
  void TearDown() override { Stop(); }

  // Lines in, then a look at the pads, as the forms runtime does.
  int Feed(VirtualPadFeed& feed, std::string_view bytes) {
    // Take gets this callback to poll while it works through the bytes; start presses and releases
    // are recorded only here, as the closing Poll has no handler. That last Poll supplies the pad
    // count returned.
    const auto look = [this] { Poll([this](bool down) { starts.push_back(down); }); };
    feed.Take(bytes, look);
    return Poll(nullptr);
  }
  std::vector<bool> starts;
  // The top bit of the 16-bit result means the key is down, which makes the value negative.
  static bool Held(int key) { return GetAsyncKeyState(key) < 0; }
};

// Follows one pad through its life: a press before any connect is lost, stick x at -20000 counts
// as the left arrow, south as space and back as escape, and unplugging lets go of what was held.
TEST_F(VirtualPadFeedTest, LinesPlugInSteerAndPullOutAPad) {
  VirtualPadFeed feed;
  EXPECT_EQ(Feed(feed, "press left\n"), 0) << "no pad to press on yet";
  EXPECT_EQ(Feed(feed, "connect\nconnect\n"), 1) << "one pad, however often connected";
  Feed(feed, "stick -20000 0\npress south\n");
  EXPECT_TRUE(Held(VK_LEFT));
  EXPECT_TRUE(Held(VK_SPACE));
  Feed(feed, "release south\nstick 0 0\npress back\n");
  EXPECT_FALSE(Held(VK_LEFT));
  EXPECT_FALSE(Held(VK_SPACE));
  EXPECT_TRUE(Held(VK_ESCAPE));
  EXPECT_EQ(Feed(feed, "disconnect\n"), 0);
  EXPECT_FALSE(Held(VK_ESCAPE)) << "what the pad held goes with it";
  EXPECT_EQ(Feed(feed, "connect\n"), 1) << "and it can come back";
}

// The feed has to keep an unfinished line between reads: "press ri", "ght" and the newline arrive
// in three calls and act as one "press right".
TEST_F(VirtualPadFeedTest, ALineActsOnlyOnceItIsWhole) {
  VirtualPadFeed feed;
  Feed(feed, "connect\npress ri");
  EXPECT_FALSE(Held(VK_RIGHT));
  Feed(feed, "ght");
  EXPECT_FALSE(Held(VK_RIGHT));
  Feed(feed, "\n");
  EXPECT_TRUE(Held(VK_RIGHT));
}

// Both changes reach the handler only if the pads are polled between the lines. Applied in one go,
// press and release would cancel out and starts would stay empty.
TEST_F(VirtualPadFeedTest, APressAndItsReleaseInOneReadAreBothHeard) {
  VirtualPadFeed feed;
  Feed(feed, "connect\npress start\nrelease start\npress south\nrelease south\n");
  EXPECT_EQ(starts, (std::vector<bool>{true, false}));
  EXPECT_FALSE(Held(VK_SPACE));
}

// Leading blanks are ignored by the parser, so the 100000 spaces before "press up" would still
// yield a press if length alone didn't rule the line out.
TEST_F(VirtualPadFeedTest, NonsenseAndOverlongLinesArePassedOver) {
  VirtualPadFeed feed;
  Feed(feed, "connect\n");
  // A line too long to be one of ours is dropped whole, even where it ends
  // in something that would mean an event.
  Feed(feed, std::string(100000, ' ') + "press up\n");
  EXPECT_FALSE(Held(VK_UP));
  Feed(feed, "press\nstick up\n\n\x01\xff\npress down\n");
  EXPECT_TRUE(Held(VK_DOWN)) << "the lines after it still play";
}

// The inner block ends the feed's life before the last Poll, which must then count no pads and
// find the up key released without any "disconnect" line.
TEST_F(VirtualPadFeedTest, ThePadGoesWithTheFeed) {
  {
    VirtualPadFeed feed;
    EXPECT_EQ(Feed(feed, "connect\npress up\n"), 1);
    EXPECT_TRUE(Held(VK_UP));
  }
  EXPECT_EQ(Poll(nullptr), 0);
  EXPECT_FALSE(Held(VK_UP));
}

}  // namespace
}  // namespace win::pads

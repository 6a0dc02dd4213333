// SPDX-License-Identifier: MIT
// A pad made of text, for trying the whole game without one in hand: the
// forms runtime reads lines from the FIFO that KAVREL_VIRTUAL_PAD names and
// hands them here, and they play SDL's virtual joystick, which the game then
// sees like any pad. One line is one event:
//
//   connect             a pad is plugged in
//   disconnect          and pulled out again
//   press BUTTON        BUTTON: south, back, start, up, down, left, right
//   release BUTTON      (up, down, left and right are the d-pad)
//   stick X Y           the left stick, each from -32768 to 32767, 0 at rest
//
// Words are separated by blanks; a line that is none of these is passed over.
// The lines can only ever move this one pad.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace win::pads {

enum class PadButton { kSouth, kBack, kStart, kUp, kDown, kLeft, kRight };

struct PadCommand {
  enum class Kind { kConnect, kDisconnect, kPress, kRelease, kStick };
  Kind kind;
  PadButton button = PadButton::kSouth;  // press and release
  std::int16_t x = 0;                    // stick
  std::int16_t y = 0;

  friend bool operator==(const PadCommand&, const PadCommand&) = default;
};

std::optional<PadCommand> ParsePadCommand(std::string_view line);

class VirtualPadFeed final {
 public:
  VirtualPadFeed() = default;
  VirtualPadFeed(const VirtualPadFeed&) = delete;
  VirtualPadFeed& operator=(const VirtualPadFeed&) = delete;
  ~VirtualPadFeed();

  // Plays every complete line of what was read so far; the rest waits for
  // its end of line. played runs after each event, so that a press and its
  // release in one read are both seen: SDL reads a virtual pad's state only
  // when it is looked at.
  void Take(std::string_view bytes, const std::function<void()>& played = {});

 private:
  void Apply(const PadCommand& command);
  void Disconnect();

  std::string partial_;
  bool overlong_ = false;  // the line under way is too long to be one of ours
  int joystick_id_ = -1;   // SDL's instance id while connected
};

}  // namespace win::pads

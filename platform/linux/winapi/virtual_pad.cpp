// SPDX-License-Identifier: MIT
#include "platform/linux/winapi/virtual_pad.h"

#include <SDL.h>

#include <array>
#include <charconv>
#include <limits>
#include <utility>

namespace win::pads {
namespace {

// Bytes of one line that are kept, newline not counted: a line of 64 is still parsed, and a 65th
// byte makes Take drop the whole line. This bounds partial_ when no newline ever comes.
constexpr std::size_t kLongestLine = 64;

constexpr std::pair<std::string_view, PadButton> kButtonNames[] = {
    {"south", PadButton::kSouth}, {"back", PadButton::kBack}, {"start", PadButton::kStart},
    {"up", PadButton::kUp},       {"down", PadButton::kDown}, {"left", PadButton::kLeft},
    {"right", PadButton::kRight},
};

// The virtual pad describes itself as a game controller with SDL's own
// button and axis order, and SDL maps it so.
SDL_GameControllerButton SdlButton(PadButton button) {
  switch (button) {
    case PadButton::kSouth:
      return SDL_CONTROLLER_BUTTON_A;
    case PadButton::kBack:
      return SDL_CONTROLLER_BUTTON_BACK;
    case PadButton::kStart:
      return SDL_CONTROLLER_BUTTON_START;
    case PadButton::kUp:
      return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadButton::kDown:
      return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case PadButton::kLeft:
      return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadButton::kRight:
      return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  }
  return SDL_CONTROLLER_BUTTON_INVALID;
}

// '\r' counts as blank because Take splits at '\n' alone, so a line ending in "\r\n" parses like
// one ending in "\n".
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits off the next word; empty when the line has no more.
std::string_view NextWord(std::string_view& rest) {
  std::size_t start = 0;
  while (start < rest.size() && IsBlank(rest[start])) ++start;
  std::size_t end = start;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  const std::string_view word = rest.substr(start, end - start);
  // Cuts through the word's end, leaving the blank after it for the next call: "press south"
  // yields "press" and leaves " south".
  rest.remove_prefix(end);
  return word;
}

// The whole word must be a decimal number: "12x", "+5" and the empty word of a missing argument
// give nothing. Parsing into an int first lets 32768 be read and then refused by the range check,
// while -32768 passes.
std::optional<std::int16_t> StickValue(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(value);
}

// Looked up by id at each use instead of keeping a pointer, so a joystick that is no longer open
// comes back as null. A negative id means no pad is attached.
SDL_Joystick* JoystickOf(int id) { return id < 0 ? nullptr : SDL_JoystickFromInstanceID(id); }

// Device indices shift as devices come and go while the instance id stays, so the index is
// searched for when it is needed.
int DeviceIndexOf(int id) {
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == id) return index;
  }
  return -1;
}

}  // namespace

std::optional<PadCommand> ParsePadCommand(std::string_view line) {
  const std::string_view verb = NextWord(line);
  std::optional<PadCommand> command;
  if (verb == "connect" || verb == "disconnect") {
    command =
        PadCommand{verb == "connect" ? PadCommand::Kind::kConnect : PadCommand::Kind::kDisconnect};
  } else if (verb == "press" || verb == "release") {
    const std::string_view name = NextWord(line);
    for (const auto& [button_name, button] : kButtonNames) {
      if (name == button_name) {
        command = PadCommand{
            verb == "press" ? PadCommand::Kind::kPress : PadCommand::Kind::kRelease, button};
      }
    }
  } else if (verb == "stick") {
    const std::optional<std::int16_t> x = StickValue(NextWord(line));
    const std::optional<std::int16_t> y = StickValue(NextWord(line));
    // Both numbers must be valid. kSouth only fills the button's place, which Apply does not read
    // for a stick.
    if (x && y) command = PadCommand{PadCommand::Kind::kStick, PadButton::kSouth, *x, *y};
  }
  // "press south now" is refused here although its first two words made a command.
  if (!NextWord(line).empty()) return std::nullopt;  // words left over: not one of ours
  return command;
}

VirtualPadFeed::~VirtualPadFeed() { Disconnect(); }

// Input may be cut anywhere: "pre" followed by "ss south\n" in a later call is one command, as
// partial_ carries over. `played` runs after each line that parses, even when Apply had no pad to
// act on.
void VirtualPadFeed::Take(std::string_view bytes, const std::function<void()>& played) {
  for (const char c : bytes) {
    if (c != '\n') {
      if (partial_.size() < kLongestLine) {
        partial_.push_back(c);
      } else {
        // Remembered so that the first 64 bytes of a longer line are not taken for a command.
        overlong_ = true;
      }
      continue;
    }
    if (!overlong_) {
      if (const std::optional<PadCommand> command = ParsePadCommand(partial_)) {
        Apply(*command);
        if (played) played();
      }
    }
    partial_.clear();
    overlong_ = false;
  }
}

void VirtualPadFeed::Apply(const PadCommand& command) {
  if (command.kind == PadCommand::Kind::kConnect) {
    if (JoystickOf(joystick_id_) != nullptr) return;
    // Axis and button counts are SDL's own enum sizes, so its enum values serve directly as
    // indices below. No hats are needed, since the directions are buttons.
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) return;
    // Its state is set through a joystick of its own, which the game's
    // controller shares.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    joystick_id_ = joystick ? SDL_JoystickInstanceID(joystick) : -1;
    // A pad that cannot be opened is detached again, and with the id at -1 a later connect can
    // retry.
    if (joystick == nullptr) SDL_JoystickDetachVirtual(index);
    return;
  }
  if (command.kind == PadCommand::Kind::kDisconnect) {
    Disconnect();
    return;
  }
  SDL_Joystick* joystick = JoystickOf(joystick_id_);
  if (joystick == nullptr) return;
  if (command.kind == PadCommand::Kind::kStick) {
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, command.x);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, command.y);
  } else {
    SDL_JoystickSetVirtualButton(joystick, SdlButton(command.button),
                                 command.kind == PadCommand::Kind::kPress ? 1 : 0);
  }
}

// Does nothing without an open pad, so the destructor may follow an explicit disconnect.
void VirtualPadFeed::Disconnect() {
  SDL_Joystick* joystick = JoystickOf(joystick_id_);
  if (joystick == nullptr) return;
  const int index = DeviceIndexOf(joystick_id_);
  SDL_JoystickClose(joystick);
  if (index >= 0) SDL_JoystickDetachVirtual(index);
  joystick_id_ = -1;
}

}  // namespace win::pads

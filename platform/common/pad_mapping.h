// SPDX-License-Identifier: MIT
// What a gamepad means to the game, whichever library reads it (SDL on
// Linux, XInput on Windows): the d-pad and the left stick are the arrows,
// the south button fires, Back is Escape. The backends turn their own
// readings into a PadReading and leave the rest to this file.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace common {

// How far the left stick must lean, of its 32767, before it counts as an
// arrow: about a quarter of its travel, so a stick at rest never steers.
inline constexpr int kStickDeadZone = 8192;

// Each connected pad has a slot of its own, so that letting one go releases
// neither another pad's keys nor the keyboard's.
inline constexpr int kPadSlots = 31;

// One pad's controls at one moment.
struct PadReading {
  bool dpad_left = false;
  bool dpad_right = false;
  bool dpad_up = false;
  bool dpad_down = false;
  bool south = false;  // A, Cross
  bool back = false;   // Back, Select
  int stick_x = 0;     // the left stick, -32768 (left) to 32767 (right)
  int stick_y = 0;     // -32768 (up) to 32767 (down), as the screen counts
};

// A key of the game (a Windows virtual-key code) and whether a pad holds it.
struct PadKey {
  int virtual_key;
  bool held;
};

// Every key a pad can give, with what the reading holds of it.
std::array<PadKey, 6> KeysOf(const PadReading& reading);

// Which keys each pad slot holds. A key counts as held while any slot holds
// it; the backend's key state adds the keyboard. Atomics let it be asked
// from any thread while the pads' thread notes what they hold.
class PadKeyState {
 public:
  // The slot now holds exactly what the reading gives.
  void Note(int slot, const PadReading& reading);
  void NoteKey(int slot, int virtual_key, bool down);
  void Release(int slot);  // the pad went: it holds nothing
  bool Held(int virtual_key) const;

 private:
  static constexpr int kKeyCount = 256;
  static_assert(kPadSlots <= 32, "every slot needs a bit of its own");
  std::array<std::atomic<std::uint32_t>, kKeyCount> holders_{};
};

}  // namespace common

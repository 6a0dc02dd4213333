// SPDX-License-Identifier: MIT
#include "platform/common/pad_mapping.h"

namespace common {
namespace {

// Windows' virtual-key codes, the keys' identity in the whole game.
constexpr int kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28, kSpace = 0x20, kEscape = 0x1B;

// A slot out of range gives 0, which the callers take as nothing to do; slot 2, in range, gives 4.
std::uint32_t SlotBit(int slot) {
  return slot >= 0 && slot < kPadSlots ? std::uint32_t{1} << slot : 0;
}

}  // namespace

// A stick exactly at the dead zone presses nothing. Left on the pad and right on the stick hold
// both keys.
std::array<PadKey, 6> KeysOf(const PadReading& reading) {
  return {{
      {kLeft, reading.dpad_left || reading.stick_x < -kStickDeadZone},
      {kRight, reading.dpad_right || reading.stick_x > kStickDeadZone},
      {kUp, reading.dpad_up || reading.stick_y < -kStickDeadZone},
      {kDown, reading.dpad_down || reading.stick_y > kStickDeadZone},
      {kSpace, reading.south},
      {kEscape, reading.back},
  }};
}

// Keys not held are noted too, which clears what an earlier reading set.
void PadKeyState::Note(int slot, const PadReading& reading) {
  for (const PadKey& key : KeysOf(reading)) NoteKey(slot, key.virtual_key, key.held);
}

void PadKeyState::NoteKey(int slot, int virtual_key, bool down) {
  const std::uint32_t bit = SlotBit(slot);
  if (bit == 0 || virtual_key <= 0 || virtual_key >= kKeyCount) return;
  // Atomic changes of the slot's own bit, so slots noted at the same moment keep each other's.
  if (down) {
    holders_[virtual_key].fetch_or(bit, std::memory_order_relaxed);
  } else {
    holders_[virtual_key].fetch_and(~bit, std::memory_order_relaxed);
  }
}

void PadKeyState::Release(int slot) {
  const std::uint32_t bit = SlotBit(slot);
  if (bit == 0) return;
  for (auto& key : holders_) key.fetch_and(~bit, std::memory_order_relaxed);
}

bool PadKeyState::Held(int virtual_key) const {
  if (virtual_key <= 0 || virtual_key >= kKeyCount) return false;
  // Slots 0 and 1 holding a key give 3; slot 0 letting go leaves 2, still held.
  return holders_[virtual_key].load(std::memory_order_relaxed) != 0;
}

}  // namespace common

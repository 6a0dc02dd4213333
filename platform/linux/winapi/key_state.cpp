// SPDX-License-Identifier: MIT
// The key state that GetAsyncKeyState answers from. The forms runtime and the
// gamepads set it; atomics let it be asked from any thread.
#include "platform/linux/winapi/key_state.h"

#include <array>
#include <atomic>

#include "platform/winapi/winapi.h"

namespace win {
namespace {

constexpr int kKeyCount = 256;

std::array<std::atomic<bool>, kKeyCount>& Keyboard() {
  static std::array<std::atomic<bool>, kKeyCount> keys{};
  return keys;
}

common::PadKeyState& Pads() {
  static auto* pads = new common::PadKeyState;
  return *pads;
}

bool IsKeyCode(int virtualKey) { return virtualKey > 0 && virtualKey < kKeyCount; }

void HoldOnKeyboard(int virtualKey, bool down) {
  if (IsKeyCode(virtualKey)) Keyboard()[virtualKey].store(down, std::memory_order_relaxed);
}

}  // namespace

void NoteKeyDown(int virtualKey) { HoldOnKeyboard(virtualKey, true); }

void NoteKeyUp(int virtualKey) { HoldOnKeyboard(virtualKey, false); }

void ReleaseAllKeys() {
  for (auto& key : Keyboard()) key.store(false, std::memory_order_relaxed);
}

void NoteKeyboard(std::span<const KeyReading> keys) {
  for (const KeyReading& key : keys) HoldOnKeyboard(key.virtualKey, key.down);
}

void NotePad(int slot, const common::PadReading& reading) { Pads().Note(slot, reading); }

void NotePadKey(int slot, int virtualKey, bool down) { Pads().NoteKey(slot, virtualKey, down); }

void ReleasePad(int slot) { Pads().Release(slot); }

std::int16_t GetAsyncKeyState(int vKey) {
  if (!IsKeyCode(vKey)) return 0;
  if (!Keyboard()[vKey].load(std::memory_order_relaxed) && !Pads().Held(vKey)) return 0;
  return INT16_MIN;  // bit 15: down now
}

}  // namespace win
